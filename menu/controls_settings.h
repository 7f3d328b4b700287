#pragma once
// ControlsSettings: the settings' controls panel. Each driving action (throttle, brake, steer
// left, steer right, handbrake) shows its key; pressing its button waits for the next key,
// which becomes the action's (Escape cancels the wait, or closes the panel when nothing waits).
// Reset puts every key back to its default. The keys live in the profile by their names
// ("KeyThrottle" = "I"), so they hold over a restart; how they are read back and applied is
// settings/stored_keys.h. The panel also holds the track map's toggle (the profile's "Minimap").
#include <array>

#include "core/fields.h"
#include "core/input.h"
#include "engine/component.h"
#include "engine/ui_types.h"
#include "settings/stored_keys.h"

namespace cs {

class Text;
class Toggle;

class ControlsSettings : public Component {
    CS_COMPONENT(ControlsSettings)
public:
    enum class Action { Throttle, Brake, Left, Right, Handbrake, Count };
    static constexpr int kActions = static_cast<int>(Action::Count);
    static_assert(static_cast<size_t>(kActions) == kDriveKeyRows.size(), "one stored key a driving action");

    Ref<GameObject> controls_panel;
    Ref<Text> throttle_key_txt, brake_key_txt, left_key_txt, right_key_txt, handbrake_key_txt;
    Ref<Toggle> minimapToggle;
    CS_FIELDS(controls_panel, throttle_key_txt, brake_key_txt, left_key_txt, right_key_txt, handbrake_key_txt,
              minimapToggle)

    void Start() override;
    void Update() override;

    void ShowControls();
    void CloseControls();
    // Waits for the key of action `action` (an index outside the actions does nothing).
    void Listen(int action);
    void ResetKeys();
    void UpdateMinimap();

    // The action waiting for its key, or -1.
    int listening() const { return listening_; }

private:
    void Refresh();

    int listening_ = -1;
};

}  // namespace cs
