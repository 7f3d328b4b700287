#pragma once
// PauseMenu: behind the pause button. Pausing shows the panel, slows the world to a
// hundredth, freezes the chase camera and raises "Pause", which stops drift scoring. The
// control panel, opened from it, takes the place of its box until Back.
#include "core/fields.h"
#include "engine/component.h"

namespace cs {

class ChaseCamera;
class PlayManager;

class PauseMenu : public Component {
    CS_COMPONENT(PauseMenu)
public:
    Ref<GameObject> pause_panel;
    Ref<GameObject> options_panel;
    Ref<GameObject> pause_box;  // the pause panel's buttons, hidden under the control panel
    Ref<ChaseCamera> cam;
    Ref<PlayManager> man;  // the scene's run, set by the track builder: no pausing over its result panel
    CS_FIELDS(pause_panel, options_panel, cam, man)

    static constexpr float kPausedTimeScale = 0.01f;

    void Start() override;
    void Update() override;

    void ShowMenu();
    void Continue();
    void Restart();
    void LevelMenu();
    void OptionsPanel();
    void Back();
};

}  // namespace cs
