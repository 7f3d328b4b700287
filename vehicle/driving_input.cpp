#include "vehicle/driving_input.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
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

constexpr float kAssistFromSpeed = 3;   // m/s over the ground where the counter-steer starts
constexpr float kAssistFullSpeed = 6;   // m/s where it is whole
constexpr float kAssistMaxSlipDeg = 60; // a wider slide gets no more counter-steer than this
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
    w.steered = w.steer != 0;
    if (VehicleSettings::Instance().controllerType != ControllerType::Mobile) return w;
    // The keyboard keeps working beside the buttons (a desktop player in a touch layout).
    const float gas = (Held(gasButton) ? 1.0f : 0.0f) - (Held(brakeButton) ? 1.0f : 0.0f);
    float steer = (Held(rightButton) ? 1.0f : 0.0f) - (Held(leftButton) ? 1.0f : 0.0f);
    if (const Slider* wheel = steeringWheel.get(); wheel && wheel->isActiveAndEnabled())
        steer = Strongest(steer, Clamp(wheel->value, -1, 1));
    w.throttle = Strongest(w.throttle, gas);
    if (std::fabs(steer) > std::fabs(w.steer)) {
        w.steer = steer;
        w.device = ControllerType::Mobile;
        w.steered = true;
    }
    if (Held(handbrakeButton)) w.handbrake = 1;
    return w;
}

float DrivingInput::CounterSteerDeg(ControllerType device) const {
    const VehicleController* car = vehicle.get();
    if (!car || car->currentSpeed() < 0) return 0;  // reversing or rolling backwards
    const float speed = car->groundSpeedKmh() / 3.6f;
    const float on = Clamp01((speed - kAssistFromSpeed) / (kAssistFullSpeed - kAssistFromSpeed));
    const VehicleSettings& settings = VehicleSettings::Instance();
    const float slip = car->rearSlipAngleDeg();
    const float beyond = std::max(0.0f, std::fabs(slip) - settings.preset().assistDeadZoneDeg);
    return (slip < 0 ? -1.0f : 1.0f) * on * settings.counterSteerGain(device) * std::min(beyond, kAssistMaxSlipDeg);
}

void DrivingInput::ApplyShaped(const Wish& wish) {
    if (wish.steered) device_ = wish.device;
    VehicleController& car = *vehicle;
    const float lock = car.definition.steerLockDeg;
    const float speed = car.groundSpeedKmh() / 3.6f;
    const float fade = speed / std::max(steerFadeSpeed, 1.0f);
    const float most = std::min(maxSteerDeg, lock);
    const float range = std::max(std::min(minSteerDeg, most), most / (1 + fade * fade));
    const float angle = Clamp(wish.steer, -1, 1) * range + CounterSteerDeg(device_);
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
        ApplyShaped({drive.throttle, drive.steer, drive.handbrake, drive.device, true});
        return;
    }
    ApplyShaped(ReadPlayer());
}

}  // namespace cs
