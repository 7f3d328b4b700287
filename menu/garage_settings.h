#pragma once
// GarageSettings: the garage's settings screen, opened over whichever screen asked for it and
// closed back to it. One switch for the whole application's sound ("Audio"), the six
// graphics levels ("QualitySettings"), the one in force marked, and on the desktop the way
// out of the game (a browser's page is closed, not quit).
#include <vector>

#include "core/fields.h"
#include "engine/ui.h"
#include "menu/menu_part.h"

namespace cs {

class GarageSettings : public MenuPart {
    CS_COMPONENT(GarageSettings)
public:
    Ref<Toggle> audioToggle;
    Ref<GameObject> options_panel;
    Ref<GameObject> setting_btn;
    Ref<GameObject> back_setting_btn;
    std::vector<Ref<GameObject>> quality_mark;  // the Graphics tab's marks, by level
    CS_FIELDS(audioToggle, options_panel, setting_btn, back_setting_btn, quality_mark)

    // The menu's start: the stored sound and level.
    void Begin();

    void Options();
    void BackOptions();
    void UpdateAudio();
    // quality: 1..6 for levels 0..5.
    void SelectQualityGame(int quality);
    void ShowQualityChosen();
    // Ends the game as closing its window does: the loop stops and the profile is closed,
    // every write already in its file.
    void QuitGame();
};

}  // namespace cs
