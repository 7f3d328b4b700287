#pragma once
// Menu: the alternate main menu (the quick race): play (on to the car screen), options with
// the sound toggle and the quality stepper, the power-up store, more (the account panel),
// the way back to the garage, and exit. It holds the quick race's screen stack, which every
// screen of the scene (CarSelect, TrackSelect, levelSelection, Store, UpgradeAccount) opens
// and leaves its screens on; the dimmed background behind the main menu is switched by the
// operations themselves. Sound is applied as the garage applies it ("Audio");
// the stepper keeps its own level in "Quality". With no "Quality" stored yet the level the
// garage applied stays (rather than dropping to the lowest on the first visit).
#include <string>

#include "core/fields.h"
#include "engine/component.h"
#include "engine/screen_table.h"
#include "engine/ui.h"
#include "engine/ui_types.h"
#include "localization/language_pick.h"

namespace cs {

class Text;
class Toggle;

class CameraMove;

class Menu : public Component {
    CS_COMPONENT(Menu)
public:
    // The quick race's screens, rows of `screens`.
    enum class Screen {
        Main,           // the main menu
        Options,        // the sound and the quality
        Account,        // "More"
        Store,          // the power-up store's 3D set
        Cars,           // the car screen
        CarPurchase,    // "Buy this car?" in place of the car screen
        Modes,          // the three modes
        Tracks,         // the track card
        TrackPurchase,  // "Buy this track?" over the track card
        Levels,         // the three places of the named levels
    };
    ScreenStack screens;

    Ref<GameObject> panel_menu, car_panel_select, options_panel, background;
    Ref<CameraMove> camera;
    Ref<Toggle> audioToggle;
    Ref<Text> qualityText;
    LanguageTexts qualityTextPrefix;  // before the level's name, by language
    Ref<GameObject> Storemenu;        // the power-up store, opened by StoreButton
    Ref<GameObject> Updgrade_panel;   // UpgradeAccount's panel, opened by MoreButton
    CS_FIELDS(panel_menu, car_panel_select, options_panel, background, camera, audioToggle, qualityText, Storemenu,
              Updgrade_panel)

    void Start() override;

    void PlayButton();
    void Options();
    void BackButtonMenu();
    void ExitButton();
    void MoreButton();
    void StoreButton();
    void GarageButton();
    void UpdateAudio();
    void QualityUp();
    void QualityDown();

    // Opens a screen over the current one; back to one under it (or in place of the top).
    void Open(Screen screen) { screens.Push(static_cast<int>(screen)); }
    void Return(Screen screen) { screens.ReturnTo(static_cast<int>(screen)); }

private:
    void ShowQuality();
    void SetOrbit(float distance);
};

}  // namespace cs
