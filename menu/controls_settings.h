#pragma once
// ControlsSettings: the settings' controls panel. Each driving action (throttle, brake, steer
// left, steer right, handbrake) shows its key; pressing its button waits for the next key,
// which becomes the action's (Escape cancels the wait, or closes the panel when nothing waits).
// Reset puts every key back to its default. The keys live in the profile by their names
// ("KeyThrottle" = "I"), so they hold over a restart;
// a name the game does not know, or a key another action already took, reads as the default.
// The panel also holds the track map's toggle (the profile's "Minimap").
#include <array>

#include "core/fields.h"
#include "core/input.h"
#include "engine/component.h"
#include "engine/ui_types.h"

namespace cs {

class Text;
class Toggle;

class ProfileStore;

class ControlsSettings : public Component {
    CS_COMPONENT(ControlsSettings)
public:
    enum class Action { Throttle, Brake, Left, Right, Handbrake, Count };
    static constexpr int kActions = static_cast<int>(Action::Count);

    Ref<GameObject> controls_panel;
    Ref<Text> throttle_key_txt, brake_key_txt, left_key_txt, right_key_txt, handbrake_key_txt;
    Ref<Toggle> minimapToggle;
    CS_FIELDS(controls_panel, throttle_key_txt, brake_key_txt, left_key_txt, right_key_txt, handbrake_key_txt,
              minimapToggle)

    // The driving keys the profile holds, with the rules above.
    static DriveKeys ReadKeys(const ProfileStore& profile);
    // Sets the engine's input to the profile's keys.
    static void Apply(const ProfileStore& profile, Input& input);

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
