#pragma once
// Gamepad: the first SDL game controller plugged in drives the car. While its sticks,
// triggers or buttons are in use it fills the engine's drive command (the same channel a
// script uses), marked as the pad's, so the car shapes it as a stick's steering; when the pad
// goes idle it hands the car back to the keyboard and touch controls.
#include "platform/input.h"

struct _SDL_GameController;

namespace cs {

class Gamepad {
public:
    ~Gamepad();
    void OnDeviceAdded(int joystickIndex);
    void OnDeviceRemoved(int instanceId);
    // Writes input.drive while the pad is in use; call once before each frame.
    void Feed(Input& input);
    bool connected() const { return pad_ != nullptr; }

private:
    void Release(Input& input);

    _SDL_GameController* pad_ = nullptr;
    bool driving_ = false;
    bool boostHeld_ = false;  // X, the nitrous button
};

}  // namespace cs
