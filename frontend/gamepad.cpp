/*
 * Keeps one controller open and passes its events on to Input, after checking that they carry that
 * controller's instance id. Once a frame, Feed maps the collected pad state to a drive command.
 * The driving_ flag records that the active command is the pad's own, which decides whether Feed
 * may overwrite it or hand it back.
 */
#include "frontend/gamepad.h"

#include <SDL.h>

namespace cs {

namespace {
// SDL's button numbers follow PadButton's order up to the d-pad; the buttons past it (misc,
// paddles, touchpad) are not the game's.
static_assert(static_cast<int>(PadButton::A) == SDL_CONTROLLER_BUTTON_A);
// Checks further points of the order, since OnButton casts SDL's number straight to PadButton.
static_assert(static_cast<int>(PadButton::LeftShoulder) == SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
static_assert(static_cast<int>(PadButton::DPadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
}  // namespace

void Gamepad::Release(Input& input) {
    input.drive.active = false;
    input.drive.device = ControllerType::Keyboard;
    driving_ = false;
}

Gamepad::~Gamepad() {
    if (pad_) SDL_GameControllerClose(pad_);
}

// `index` is SDL's device index, not the instance id that later events carry. While a pad is open,
// further ones are ignored.
void Gamepad::OnDeviceAdded(int index) {
    if (pad_ || !SDL_IsGameController(index)) return;
    pad_ = SDL_GameControllerOpen(index);
}

bool Gamepad::Owns(int instanceId) const {
    return pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == instanceId;
}

void Gamepad::OnDeviceRemoved(int instanceId, Input& input) {
    if (!Owns(instanceId)) return;
    SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    // Buttons held at the moment of unplugging get no release event, so the pad state is cleared
    // here. The drive command is left to the next Feed.
    input.ReleasePad();
}

void Gamepad::OnButton(int instanceId, int button, bool pressed, Input& input) const {
    // The range check keeps SDL's extra buttons from being cast to a PadButton that doesn't exist.
    if (!Owns(instanceId) || button < 0 || button >= kPadButtons) return;
    input.PadButtonEvent(static_cast<PadButton>(button), pressed);
}

void Gamepad::OnAxis(int instanceId, int axis, int value, Input& input) const {
    if (!Owns(instanceId)) return;
    // SDL's range is -32768 to 32767, so full left divides to just under -1 and is clamped.
    const float v = Clamp(static_cast<float>(value) / 32767.0f, -1, 1);
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: input.PadAxisEvent(PadAxis::LeftX, v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: input.PadAxisEvent(PadAxis::LeftTrigger, v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: input.PadAxisEvent(PadAxis::RightTrigger, v); break;
        default: break;
    }
}

void Gamepad::Feed(Input& input) {
    const PadDrive pad = pad_ ? MapPad(input.pad(), input.padControls()) : PadDrive{};
    if (!pad.inUse) {
        // Idle: give the car back, but never take over a script's or autopilot's command.
        if (driving_) Release(input);
        return;
    }
    // An active command without driving_ came from someone else, so the pad leaves it alone.
    if (input.drive.active && !driving_) return;
    // Marks the command as the pad's, so that the next call may update it and an idle pad may
    // release it.
    driving_ = true;
    input.drive.active = true;
    input.drive.steer = pad.steer;
    input.drive.throttle = pad.throttle;
    input.drive.handbrake = pad.handbrake;
    input.drive.device = ControllerType::Pad;
}

}  // namespace cs
