#pragma once
// The pieces of the menu scene's builder (garage/menu_*.cpp): the garage set
// (menu_scene.cpp), the screens of the garage, the modes and the tracks
// (menu_screens.cpp), the panels over them (menu_panels.cpp), the settings
// (menu_settings.cpp), the table of which screen shows what (menu_screen_table.cpp) and
// the two-language texts (menu_texts.cpp). They share one MenuBuild while the scene is
// assembled.
//
// Objects carry the names of the fields they fill; buttons no field names carry the name
// of their operation ("_<n>" for an argument).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/ui_kit.h"
#include "engine/scene.h"
#include "localization/language_script.h"
#include "localization/texts.h"
#include "menu/menu_script.h"

namespace cs {

class CarCarousel;
class GarageSettings;
class GarageShop;
class ModeScreen;
class TrackList;
class InGame;
class Quest_Manager;
class options;

struct MenuBuild {
    Scene& scene;
    GameObject* canvas = nullptr;
    MenuScript* menu = nullptr;
    // The screens' controllers, on the menu's object.
    CarCarousel* carousel = nullptr;
    GarageShop* shop = nullptr;
    ModeScreen* modes = nullptr;
    TrackList* trackList = nullptr;
    GarageSettings* settings = nullptr;
    LanguageScript* language = nullptr;
    InGame* inGame = nullptr;
    Quest_Manager* quest = nullptr;
    options* tabs = nullptr;
    GameObject* stats = nullptr;       // the stat bars' card, shown by the garage's screens
    GameObject* nameplate = nullptr;   // the car's name and character, shown by the car screens
    GameObject* leftColumn = nullptr;  // over the bottom bar's left: the stat bars, the quick race links
    GameObject* heading = nullptr;
    GameObject* underBar = nullptr;      // the row under the top bar: the heading, the achievements button           //
                                         // under the top bar, however tall it grows: the title and nameplate
    GameObject* customizeBar = nullptr;  // customising's buttons in the bottom bar
    GameObject* customizeWindows = nullptr;  // the paint palettes and the upgrade panel
    GameObject* tuning = nullptr;            // the tuning screen
    GameObject* quickRaceLinks = nullptr;    // the quick race and power-up buttons, on the car screens
    GameObject* hint = nullptr;              // the getting-started hint and its OK
    GameObject* hintOk = nullptr;

    // A text that follows the language by its own LocalizedText (titles, hints, names).
    Text& Localized(const std::string& name, GameObject& parent, UiRect rect, LanguageTexts texts, float fontSize = 24,
                    TextAlign align = TextAlign::MiddleCenter);
    // A button whose label follows the language by its own LocalizedText.
    template <class T, class Method, class... Argument>
    Button& LocalizedButton(GameObject& parent, UiRect rect, const Operation<T, Method>& op, LanguageTexts texts,
                            ui::ButtonStyle look, Argument... argument) {
        Button& button = ui::OpButton(scene, parent, rect, op, argument..., "", look);
        Localize(ui::LabelOf(button), std::move(texts));
        return button;
    }
    void Localize(Text& text, LanguageTexts texts);
};

// What a screen built in a file of its own hands MenuScript's stack: the objects it shows, its
// steps, and its ways in (objects it adds to other screens, such as the button that opens it).
struct MenuScreenParts {
    std::vector<Ref<GameObject>> shows;
    ScreenSteps steps;
    std::vector<std::pair<MenuScript::Screen, Ref<GameObject>>> waysIn;
};
// A screen built in a file of its own: its place on the stack (-1: the next one free, past
// MenuScript::Screen's) and its builder, run once among the garage's panels with the place.
// A new screen is its file and its line in ListedMenuScreens.
struct MenuScreen {
    int id = -1;
    std::function<MenuScreenParts(MenuBuild& b, int id)> build;
};
// The garage's screens built in files of their own (menu_screen_list.cpp).
std::vector<MenuScreen> ListedMenuScreens();

// Prices, power figures, bar ranges and store links of the garage.
void FillMenuValues(MenuBuild& b);
// Every text of LanguageScript's table in both languages, and the two fonts.
void FillMenuTexts(LanguageScript& language);

void BuildGarageSet(MenuBuild& b);
void BuildGarageUi(MenuBuild& b);
void BuildModeScreen(MenuBuild& b);
void BuildTrackScreen(MenuBuild& b);
void BuildBuyPanels(MenuBuild& b);
void BuildSettings(MenuBuild& b);
// The controls panel (keys, the track map) and its button on the settings' `page`.
void BuildControlsSettings(MenuBuild& b, GameObject& page);
// The pad panel and the row of the controls panel's `controlsBox` that opens it (menu_pad.cpp).
void BuildPadSettings(MenuBuild& b, GameObject& controlsRows);
// The display panel (text size, palette, vertical sync, frame cap) and its button on `page`.
void BuildDisplaySettings(MenuBuild& b, GameObject& page);
void BuildFirstStart(MenuBuild& b);
void BuildMenuLoadingScreen(MenuBuild& b);
// The advertising facade and its countdown, the rewards tab and the promo links (menu_ads.cpp).
void BuildMenuAds(MenuBuild& b);
// Customising an owned car (paint, upgrades) and the tuning screen (menu_tuning*.cpp).
void BuildCustomizeWindows(MenuBuild& b);
void BuildTuningScreen(MenuBuild& b);
// The buttons into the quick race and the power-up store (menu_quick_race.cpp).
void BuildQuickRaceLinks(MenuBuild& b);
// Which objects each of MenuScript's screens shows and how it goes back; called once every
// object exists, then the listed screens' parts join the stack.
void FillMenuScreens(MenuBuild& b);
void PlaceMenuScreen(MenuBuild& b, int id, const MenuScreenParts& parts);

// The ids of the shown texts (data/texts/).
namespace menu_texts {
extern const texts::Id kSettings, kNotEnoughMoney, kOk, kModeFree, kModeFreeHint, kModeTime, kModeTimeHint,
    kChooseTrack, kTabGeneral, kTabGraphics, kTabLanguage, kWelcomeTitle, kWelcomeBody, kHintTitle, kHintBody,
    kTestDriveTitle, kTestDriveBody, kLoading, kStats, kLanguageTitle, kLanguageName;
// By car index: each car's name and its character in one line.
std::vector<LanguageTexts> CarNames();
std::vector<LanguageTexts> CarLines();
}  // namespace menu_texts

}  // namespace cs
