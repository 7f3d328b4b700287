#include "vehicle/driving_input.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "vehicle/autopilot.h"
#include "vehicle/vehicle_controller.h"
#include "vehicle/vehicle_settings.h"

namespace cs {

namespace {
bool Held(const Ref<Button>& b) {
    const Button* button = b.get();
    return button && button->pressed && button->isActiveAndEnabled();
}
float Strongest(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }
}  // namespace

void DrivingInput::Awake() {
    if (!vehicle) vehicle = gameObject().Get<VehicleController>();
    if (!autopilot) autopilot = gameObject().Get<Autopilot>();
}

DrivingInput::Wish DrivingInput::ReadPlayer() const {
    const Input& in = input();
    Wish w;
    const bool up = in.GetKey(Key::Up) || in.GetKey(Key::W);
    const bool down = in.GetKey(Key::Down) || in.GetKey(Key::S);
    const bool left = in.GetKey(Key::Left) || in.GetKey(Key::A);
    const bool right = in.GetKey(Key::Right) || in.GetKey(Key::D);
    w.throttle = (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f);
    w.steer = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    w.handbrake = in.GetKey(Key::Space) ? 1.0f : 0.0f;
    if (VehicleSettings::Instance().controllerType != VehicleSettings::ControllerType::Mobile) return w;
    // The keyboard keeps working beside the buttons (a desktop player in a touch layout).
    const float gas = (Held(gasButton) ? 1.0f : 0.0f) - (Held(brakeButton) ? 1.0f : 0.0f);
    float steer = (Held(rightButton) ? 1.0f : 0.0f) - (Held(leftButton) ? 1.0f : 0.0f);
    if (const Slider* wheel = steeringWheel.get(); wheel && wheel->isActiveAndEnabled())
        steer = Strongest(steer, Clamp(wheel->value, -1, 1));
    w.throttle = Strongest(w.throttle, gas);
    w.steer = Strongest(w.steer, steer);
    if (Held(handbrakeButton)) w.handbrake = 1;
    return w;
}

void DrivingInput::ApplyShaped(const Wish& wish, bool touch) {
    VehicleController& car = *vehicle;
    const float lock = car.definition.steerLockDeg;
    const float speed = std::fabs(car.currentSpeed()) / 3.6f;
    const float fade = speed / std::max(steerFadeSpeed, 1.0f);
    const float range = std::max(std::min(minSteerDeg, lock), lock / (1 + fade * fade));
    float angle = Clamp(wish.steer, -1, 1) * range;
    // Counter-steer: turn toward the travel while sliding, on top of the player's steering.
    if (speed > 4) {
        const VehicleSettings::Preset& p = VehicleSettings::Instance().preset();
        const float gain = touch ? p.counterSteerTouch : p.counterSteerKeyboard;
        angle += gain * Clamp(car.driftAngleDeg(), -45, 45);
    }
    car.throttleInput = Clamp(wish.throttle, -1, 1);
    car.steerInput = Clamp(angle / lock, -1, 1);
    car.handbrakeInput = Clamp01(wish.handbrake);
}

void DrivingInput::FixedUpdate() {
    if (!vehicle) return;
    const DriveCommand& drive = input().drive;
    if (drive.autopilot && autopilot) {
        autopilot->Drive(*vehicle);
        return;
    }
    if (drive.active) {
        ApplyShaped({drive.throttle, drive.steer, drive.handbrake}, false);
        return;
    }
    const bool touch = VehicleSettings::Instance().controllerType == VehicleSettings::ControllerType::Mobile;
    ApplyShaped(ReadPlayer(), touch);
}

}  // namespace cs
