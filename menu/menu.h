#pragma once
// Menu: the alternate main menu (the quick race): play (on to the car screen), options with
// the sound toggle and the quality stepper, the power-up store, more (the account panel),
// the way back to the garage, and exit. Sound is applied as the garage applies it ("Audio");
// the stepper keeps its own level in "Quality". With no "Quality" stored yet the level the
// garage applied stays (rather than dropping to the lowest on the first visit).
#include <string>

#include "core/fields.h"
#include "engine/component.h"
#include "engine/ui_types.h"
#include "localization/language_pick.h"

namespace cs {

class Text;
class Toggle;

class CameraMove;

class Menu : public Component {
    CS_COMPONENT(Menu)
public:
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

private:
    void ShowQuality();
    void SetOrbit(float distance);
};

}  // namespace cs
