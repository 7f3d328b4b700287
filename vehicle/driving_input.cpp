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

constexpr float kAssistFromSpeed = 3;  // m/s over the ground where the counter-steer starts
constexpr float kAssistFullSpeed = 6;  // m/s where it is whole
constexpr float kAssistFadeDeg = 5;    // rear slide past the dead zone over which it grows in
constexpr float kAssistMaxDeg = 70;    // a wider front travel angle gets no more counter-steer
constexpr float kFullSlideDeg = 30;    // rear slide at which a counter-steer key is trimmed the most
}  // namespace

void DrivingInput::Awake() {
    if (!vehicle) vehicle = gameObject().Get<VehicleController>();
    if (!autopilot) autopilot = gameObject().Get<Autopilot>();
}

DrivingInput::Wish DrivingInput::ReadPlayer() const {
    const Input& in = input();
    Wish w;
    const DriveKeys& k = in.driveKeys();
    const bool up = in.GetKey(k.throttle) || in.GetKey(k.throttleAlt);
    const bool down = in.GetKey(k.brake) || in.GetKey(k.brakeAlt);
    const bool left = in.GetKey(k.left) || in.GetKey(k.leftAlt);
    const bool right = in.GetKey(k.right) || in.GetKey(k.rightAlt);
    w.throttle = (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f);
    w.steer = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    w.handbrake = in.GetKey(k.handbrake) ? 1.0f : 0.0f;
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

float DrivingInput::CounterSteerDeg(ControllerType device, float throttle) const {
    const VehicleController* car = vehicle.get();
    if (!car || car->currentSpeed() < 0) return 0;  // reversing or rolling backwards
    const float speed = car->groundSpeedKmh() / 3.6f;
    const float moving = Clamp01((speed - kAssistFromSpeed) / (kAssistFullSpeed - kAssistFromSpeed));
    const VehicleSettings& settings = VehicleSettings::Instance();
    const VehicleSettings::Preset& p = settings.preset();
    // Only a sliding tail calls for it: nothing in a grip corner, all of it once the rear
    // axle slides kAssistFadeDeg past the dead zone.
    const float sliding = Clamp01((std::fabs(car->rearSlipAngleDeg()) - p.assistDeadZoneDeg) / kAssistFadeDeg);
    if (moving == 0 || sliding == 0) return 0;
    // The wheels follow the front axle's travel, as a wheel let go trails it, short of it by
    // the hold slip while the throttle is down: power holds the slide, lifting lets it end.
    const float front = Clamp(car->frontSlipAngleDeg(), -kAssistMaxDeg, kAssistMaxDeg);
    const float hold = p.holdSlipDeg * Clamp01(throttle);
    const float aligned = std::fabs(front) > hold ? front - std::copysign(hold, front) : 0;
    // A slide that swings wider gets a little more, one that closes a little less.
    const float damping = p.assistDampingSeconds * car->rearSlipRateDeg();
    return moving * sliding * (settings.counterSteerGain(device) * aligned + damping);
}

void DrivingInput::ApplyShaped(const Wish& wish) {
    if (wish.steered) device_ = wish.device;
    VehicleController& car = *vehicle;
    const VehicleSettings::Preset& p = VehicleSettings::Instance().preset();
    const float lock = car.definition.steerLockDeg;
    const float speed = car.groundSpeedKmh() / 3.6f;
    const float fade = speed / std::max(steerFadeSpeed, 1.0f);
    const float most = std::min(maxSteerDeg, lock);
    float range = std::max(std::min(minSteerDeg, most), most / (1 + fade * fade));
    // In a slide a counter-steer key only trims the counter-steer the car already gets: a key
    // is all or nothing, and the whole range on top would snap the car straight.
    const float slip = car.rearSlipAngleDeg();
    const float slide = car.currentSpeed() > 0 ? Clamp01(std::fabs(slip) / kFullSlideDeg) : 0.0f;
    if (wish.steer * slip > 0) range *= LerpF(1, p.counterKeyShare, slide);
    const float angle = Clamp(wish.steer, -1, 1) * range + CounterSteerDeg(device_, wish.throttle);
    car.throttleInput = Clamp(wish.throttle, -1, 1);
    car.steerInput = Clamp(angle / lock, -1, 1);
    car.handbrakeInput = Clamp01(wish.handbrake);
}

void DrivingInput::FixedUpdate() {
    if (!vehicle) return;
    const DriveCommand& drive = input().drive;
    if (drive.autopilot && autopilot) {
        autopilot->Drive(*vehicle, *this);
        return;
    }
    if (drive.active) {
        ApplyShaped({drive.throttle, drive.steer, drive.handbrake, drive.device, true});
        return;
    }
    ApplyShaped(ReadPlayer());
}

}  // namespace cs
