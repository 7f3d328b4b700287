#pragma once
// Setting_panel: the in-race control-scheme panel that the pause menu opens: arrow buttons,
// the on-screen steering wheel, or tilting the device (where it has an accelerometer; the
// tilt button is hidden elsewhere). Choosing stops the world (time scale 0) until the pause
// menu resumes or restarts the run. The scheme in use is marked from the panel's first
// showing: the HUD's, whichever the run started with (the arrows) or was switched to.
#include "core/fields.h"
#include "engine/component.h"

namespace cs {

class controls;

class Setting_panel : public Component {
    CS_COMPONENT(Setting_panel)
public:
    Ref<GameObject> arrow_on, arrow_off, steer_on, steer_off;
    Ref<GameObject> left, right;  // the HUD's arrow steering buttons
    Ref<GameObject> steering;     // the HUD's steering wheel
    Ref<GameObject> tilt_on, tilt_off;
    Ref<GameObject> tilt_scheme;  // the tilt's button, shown only with an accelerometer
    Ref<controls> driving;        // steers by the tilt while that scheme is in use
    CS_FIELDS(arrow_on, arrow_off, steer_on, steer_off, left, right, steering, tilt_on, tilt_off, tilt_scheme, driving)

    void Awake() override;
    void Arrow_btn();
    void Steer_btn();
    void Tilt_btn();

    enum class Scheme { Arrows, Wheel, Tilt };
    // The scheme the HUD drives with now.
    Scheme InUse() const;

private:
    void Mark(Scheme scheme);
    // Puts the HUD on the scheme and stores it; false when it was already in use.
    bool Use(Scheme scheme);
};

}  // namespace cs
