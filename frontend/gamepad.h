#pragma once
// Gamepad: the first SDL game controller plugged in. Its button and axis events become the
// engine's pad state (Input), which the menus read to rebind a button and the race reads for
// the nitrous and the pause. While its stick, triggers or driving buttons are in use it
// fills the engine's drive command (the same channel a script uses) from that state and the
// player's pad settings (MapPad), marked as the pad's, so the car shapes it as a stick's
// steering; when the pad goes idle it hands the car back to the keyboard and touch controls.
#include "core/input.h"

struct _SDL_GameController;

namespace cs {

class Gamepad {
public:
    ~Gamepad();
    void OnDeviceAdded(int joystickIndex);
    void OnDeviceRemoved(int instanceId, Input& input);
    // An SDL_GameControllerButton, or an SDL_GameControllerAxis with SDL's raw value, of the
    // joystick `instanceId`; only the open pad's reach the input.
    void OnButton(int instanceId, int button, bool pressed, Input& input) const;
    void OnAxis(int instanceId, int axis, int value, Input& input) const;
    // Writes input.drive while the pad is in use; call once before each frame.
    void Feed(Input& input);
    bool connected() const { return pad_ != nullptr; }

private:
    bool Owns(int instanceId) const;
    void Release(Input& input);

    _SDL_GameController* pad_ = nullptr;
    bool driving_ = false;
};

}  // namespace cs
