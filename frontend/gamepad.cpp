#include "frontend/gamepad.h"

#include <SDL.h>

#include <cmath>

namespace cs {

namespace {
constexpr float kDeadZone = 0.15f;
float Axis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    const float v = static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
    if (std::abs(v) < kDeadZone) return 0;
    return Clamp((v - std::copysign(kDeadZone, v)) / (1 - kDeadZone), -1, 1);
}
}  // namespace

void Gamepad::Release(Input& input) {
    input.drive.active = false;
    input.drive.device = ControllerType::Keyboard;
    driving_ = false;
}

Gamepad::~Gamepad() {
    if (pad_) SDL_GameControllerClose(pad_);
}

void Gamepad::OnDeviceAdded(int index) {
    if (pad_ || !SDL_IsGameController(index)) return;
    pad_ = SDL_GameControllerOpen(index);
}

void Gamepad::OnDeviceRemoved(int instanceId) {
    if (!pad_ || SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) != instanceId) return;
    SDL_GameControllerClose(pad_);
    pad_ = nullptr;
}

void Gamepad::Feed(Input& input) {
    if (!pad_) {
        if (driving_) Release(input);
        return;
    }
    // X fires the nitrous as the N key does, told to the input only when it changes, so the
    // keyboard's own N is left alone.
    const bool boost = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_X) != 0;
    if (boost != boostHeld_) input.KeyEvent(Key::N, boost);
    boostHeld_ = boost;
    const float steer = Axis(pad_, SDL_CONTROLLER_AXIS_LEFTX);
    const float gas = Axis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    const float brake = Axis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    const bool a = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_A) != 0;
    const bool b = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_B) != 0;
    const bool inUse = steer != 0 || gas > 0 || brake > 0 || a || b;
    if (!inUse) {
        // Idle: give the car back, but never take over a script's or autopilot's command.
        if (driving_) Release(input);
        return;
    }
    if (input.drive.active && !driving_) return;
    driving_ = true;
    input.drive.active = true;
    input.drive.steer = steer;
    input.drive.throttle = Clamp(gas - brake, -1, 1);
    input.drive.handbrake = a || b ? 1.0f : 0.0f;
    input.drive.device = ControllerType::Pad;
}

}  // namespace cs
