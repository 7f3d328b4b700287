#pragma once
// The pieces of the menu scene's builder (content/menu_*.cpp): the garage set, the screens
// and the two-language texts. They share one MenuBuild while the scene is assembled.
#include <string>
#include <vector>

#include "localization/language_script.h"
#include "menu/menu_script.h"
#include "platform/scene.h"

namespace cs {

class InGame;
class Quest_Manager;
class options;

struct MenuBuild {
    Scene& scene;
    GameObject* canvas = nullptr;
    MenuScript* menu = nullptr;
    LanguageScript* language = nullptr;
    InGame* inGame = nullptr;
    Quest_Manager* quest = nullptr;
    options* tabs = nullptr;

    // A label that follows the language through LanguageScript's further texts.
    Text& Localized(const std::string& name, GameObject& parent, UiRect rect, LanguageTexts texts, float fontSize = 24,
                    TextAlign align = TextAlign::MiddleCenter);
};

// Prices, power figures, bar ranges and store links of the garage.
void FillMenuValues(MenuScript& menu);
// Every text of LanguageScript's table in both languages, and the two fonts.
void FillMenuTexts(LanguageScript& language);

void BuildGarageSet(MenuBuild& b);
void BuildGarageUi(MenuBuild& b);
void BuildModeScreen(MenuBuild& b);
void BuildTrackScreen(MenuBuild& b);
void BuildBuyPanels(MenuBuild& b);
void BuildSettings(MenuBuild& b);
void BuildFirstStart(MenuBuild& b);
void BuildLoadingScreen(MenuBuild& b);
// Labels of the screens that come with the customize windows; kept hidden until then.
void BuildCustomizeLabels(MenuBuild& b);

// Names of the shown texts, in both languages.
namespace menu_texts {
extern const LanguageTexts kSettings, kNotEnoughMoney, kOk, kModeFree, kModeFreeHint, kModeTime, kModeTimeHint,
    kChooseTrack, kTabGeneral, kTabGraphics, kTabLanguage, kWelcomeTitle, kWelcomeBody, kHintTitle, kHintBody,
    kTestDriveTitle, kTestDriveBody, kLoading, kCarName, kStats, kOwned;
}  // namespace menu_texts

}  // namespace cs
