#pragma once
// PadSettings: the settings' pad panel, opened from the controls panel. Each pad action
// (throttle, brake, handbrake, nitrous, pause) shows its button; pressing its row waits for
// the next pad button, which becomes the action's (a button another action had swaps with
// it; the pad's Back or the Escape key cancels, and Escape then closes the panel). Two steppers set the stick's dead
// zone and steering sensitivity, a toggle puts the throttle on buttons instead of the triggers, and Reset puts all of
// it back. Everything lives in the profile ("PadNitrous" = "Y", "PadDeadZone" = 20), so it holds over a restart; how it
// is read back and applied is settings/stored_pad.h.
#include "core/fields.h"
#include "core/input.h"
#include "engine/component.h"
#include "engine/ui_types.h"

namespace cs {

class Text;
class Toggle;
class ProfileStore;
class PadSettings : public Component {
    CS_COMPONENT(PadSettings)
public:
    Ref<GameObject> pad_panel;
    Ref<Text> pad_throttle_txt, pad_brake_txt, pad_handbrake_txt, pad_nitrous_txt, pad_pause_txt;
    Ref<Text> dead_zone_txt, sensitivity_txt;
    Ref<Toggle> throttleButtonsToggle;
    CS_FIELDS(pad_panel, pad_throttle_txt, pad_brake_txt, pad_handbrake_txt, pad_nitrous_txt, pad_pause_txt,
              dead_zone_txt, sensitivity_txt, throttleButtonsToggle)

    void Start() override;
    void Update() override;

    void ShowPad();
    void ClosePad();
    // Waits for the button of PadAction `action` (an index outside the actions does nothing).
    void ListenPad(int action);
    void ResetPad();
    void DeadZoneDown();
    void DeadZoneUp();
    void SensitivityDown();
    void SensitivityUp();
    void UpdateThrottleButtons();

    // The action waiting for its button, or -1.
    int listening() const { return listening_; }

private:
    void Bind(PadAction action, PadButton button);
    void Step(const char* key, int fallback, int step, int lo, int hi);
    void Changed();
    void Refresh();

    int listening_ = -1;
};

}  // namespace cs
