#pragma once
// Setting_panel: the in-race control-scheme panel that the pause menu opens: arrow buttons
// or the on-screen steering wheel. Choosing stops the world (time scale 0) until the pause
// menu resumes or restarts the run.
#include "core/fields.h"
#include "engine/component.h"

namespace cs {

class Setting_panel : public Component {
    CS_COMPONENT(Setting_panel)
public:
    Ref<GameObject> arrow_on, arrow_off, steer_on, steer_off;
    Ref<GameObject> left, right;  // the HUD's arrow steering buttons
    Ref<GameObject> steering;     // the HUD's steering wheel
    CS_FIELDS(arrow_on, arrow_off, steer_on, steer_off, left, right, steering)

    void Awake() override;
    void Arrow_btn();
    void Steer_btn();

private:
    void ShowArrowsSelected(bool arrows);
};

}  // namespace cs
