#include "vehicle/driving_input.h"

#include <algorithm>
#include <cmath>

#include "core/input.h"
#include "core/time.h"
#include "engine/game_object.h"
#include "engine/ui.h"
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

constexpr float kAssistFromSpeed = 3;       // m/s over the ground where the slide steering starts
constexpr float kAssistFullSpeed = 6;       // m/s where it is whole
constexpr float kAssistFadeDeg = 5;         // rear slide past the dead zone over which it grows in
constexpr float kAssistMaxDeg = 70;         // a wider front travel angle gets no more of it
constexpr float kLeftAloneSteer = 0.05f;    // less steering than this ...
constexpr float kLeftAloneSeconds = 0.5f;   // ... for this long leaves a slide to itself
constexpr float kSlideRampSeconds = 0.12f;  // a key's ramp while sliding: a slide needs quick hands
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
    bool analog = false;
    if (const Slider* wheel = steeringWheel.get(); wheel && wheel->isActiveAndEnabled()) {
        const float turned = Clamp(wheel->value, -1, 1);
        analog = std::fabs(turned) > std::fabs(steer);
        steer = Strongest(steer, turned);
    }
    w.throttle = Strongest(w.throttle, gas);
    if (std::fabs(steer) > std::fabs(w.steer)) {
        w.steer = steer;
        w.device = ControllerType::Mobile;
        w.steered = true;
        w.analog = analog;
    }
    if (Held(handbrakeButton)) w.handbrake = 1;
    return w;
}

float DrivingInput::SlideShare() const {
    const VehicleController* car = vehicle.get();
    if (!car || car->currentSpeed() < 0) return 0;  // reversing or rolling backwards
    const float speed = car->groundSpeedKmh() / 3.6f;
    const float moving = Clamp01((speed - kAssistFromSpeed) / (kAssistFullSpeed - kAssistFromSpeed));
    const float release = VehicleSettings::Instance().preset().slideReleaseDeg;
    return sliding_ ? moving * Clamp01((std::fabs(car->rearSlipAngleDeg()) - release) / kAssistFadeDeg) : 0.0f;
}

float DrivingInput::SlideSteerDeg(ControllerType device, float steer, float throttle) const {
    const VehicleController* car = vehicle.get();
    if (!car || SlideShare() == 0) return 0;
    const VehicleSettings& settings = VehicleSettings::Instance();
    const VehicleSettings::Preset& p = settings.preset();
    const CarDefinition& d = car->definition;
    const float slip = car->rearSlipAngleDeg();
    const float side = slip < 0 ? -1.0f : 1.0f;
    const float wide = std::fabs(slip);
    const float travel = std::min(std::fabs(car->frontSlipAngleDeg()), kAssistMaxDeg);
    // How fast the slide should open (+) or close (-), degrees per second: toward what the
    // throttle asks for at the car's pace, and closing under a counter-steer, opening under a
    // key toward the corner.
    const float power = Clamp01((Clamp01(throttle) - p.slideThrottleFrom) / (1 - p.slideThrottleFrom));
    const float asked = power * d.slideSpanDeg;
    const float counter = Clamp(steer, -1, 1) * side * settings.keyShare(device);
    // A slide left to itself opens faster the wider it is, so a power slide nobody catches
    // spins; it closes no faster than it could stop at straight.
    const bool leftAlone = unsteeredSeconds_ >= kLeftAloneSeconds;
    const float pace = d.slideRateDeg * (0.5f + wide / (leftAlone ? p.leftAloneQuickensDeg : p.slideQuickensDeg));
    float wanted = pace * Clamp((asked - wide) / p.slideBandDeg, -1, 1);
    // A full counter-steer stops the slide opening and closes it at its own pace; a turn
    // toward the corner opens it further.
    wanted -= counter > 0 ? counter * (p.counterRateDeg + std::max(wanted, 0.0f)) : counter * p.turnInRateDeg;
    const float closeRate = netted_ ? p.netCloseRateDeg : p.closeRateDeg;
    if (netted_) wanted = -closeRate;
    wanted = std::max(wanted, -std::min(closeRate, wide / p.closeSeconds));
    // The wheels follow the front axle's travel, the nose pulled in (+) or let out (-) by as
    // much as the slide's pace falls short of that.
    const float opening = side * car->rearSlipRateDeg();
    const float pull = Clamp(p.slideGain * (wanted - opening), -p.slidePullDeg, p.slidePullDeg);
    return side * (travel - pull);
}

float DrivingInput::RampedSteer(const Wish& wish, float sliding) {
    if (wish.analog || device_ == ControllerType::Pad) return keySteer_ = Clamp(wish.steer, -1, 1);
    const float speed = vehicle->groundSpeedKmh() / 3.6f;
    const float grip = keySteerSeconds + keySteerPerSpeed * speed;
    const float target = Clamp(wish.steer, -1, 1);
    // A handbrake pull throws the car: the wheel turns in at the slide's pace.
    const float rise = wish.handbrake > 0 ? kSlideRampSeconds : LerpF(grip, kSlideRampSeconds, sliding);
    const bool returning = std::fabs(target) < std::fabs(keySteer_) || target * keySteer_ < 0;
    const float dt = time().fixedDeltaTime();
    keySteer_ = MoveTowards(keySteer_, target, dt / std::max(returning ? keyReturnSeconds : rise, dt));
    return keySteer_;
}

void DrivingInput::ApplyShaped(const Wish& wish) {
    if (wish.steered) device_ = wish.device;
    VehicleController& car = *vehicle;
    const float lock = car.definition.steerLockDeg;
    const float speed = car.groundSpeedKmh() / 3.6f;
    const float fade = speed / std::max(steerFadeSpeed, 1.0f);
    const float most = std::min(maxSteerDeg, lock);
    const float range = std::max(std::min(minSteerDeg, most), most / (1 + fade * fade));
    const float sliding = SlideShare();
    const float steer = RampedSteer(wish, sliding);
    const bool catching = Catching(steer, wish.throttle);
    const float throttle = Netted(catching) ? 0.0f : wish.throttle;
    unsteeredSeconds_ = std::fabs(steer) < kLeftAloneSteer ? unsteeredSeconds_ + time().fixedDeltaTime() : 0.0f;
    // Gripping again after a slide, the wheels still lean against the swing, so the car stops
    // at straight instead of swinging through into a slide the other way.
    const float settle = car.currentSpeed() > 0 ? car.definition.settleSeconds * car.rearSlipRateDeg() : 0.0f;
    const float angle = LerpF(steer * range + settle, SlideSteerDeg(device_, steer, throttle), sliding);
    car.throttleInput = Clamp(throttle, -1, 1);
    car.steerInput = Clamp(angle / lock, -1, 1);
    car.handbrakeInput = Clamp01(wish.handbrake);
    car.catchInput = netted_ || catching;
}

bool DrivingInput::Catching(float steer, float throttle) const {
    // A counter-steer, or the throttle mostly lifted.
    const float slip = vehicle->rearSlipAngleDeg();
    return steer * slip > 0.3f * std::fabs(slip) || throttle < 0.5f;
}

bool DrivingInput::Netted(bool catching) {
    const float slip = std::fabs(vehicle->rearSlipAngleDeg());
    const float net = VehicleSettings::Instance().preset().slideNetDeg;
    netted_ = sliding_ && !catching && (netted_ || slip > net);
    return netted_;
}

void DrivingInput::TrackSlide() {
    // A slide starts past the engage angle and goes on until it has all but closed, so the
    // grip of a hard corner never calls for slide steering and a slide at a small angle keeps it.
    const VehicleSettings::Preset& p = VehicleSettings::Instance().preset();
    const float slip = std::fabs(vehicle->rearSlipAngleDeg());
    if (vehicle->currentSpeed() < 0) sliding_ = false;
    else if (slip > p.slideEngageDeg) sliding_ = true;
    else if (slip < p.slideReleaseDeg) sliding_ = false;
}

void DrivingInput::FixedUpdate() {
    if (!vehicle) return;
    TrackSlide();
    const DriveCommand& drive = input().drive;
    if (drive.autopilot && autopilot) {
        netted_ = false;
        unsteeredSeconds_ = 0;
        autopilot->Drive(*vehicle, *this);
        return;
    }
    if (drive.active) {
        ApplyShaped(
            {drive.throttle, drive.steer, drive.handbrake, drive.device, true, drive.device == ControllerType::Pad});
        return;
    }
    ApplyShaped(ReadPlayer());
}

}  // namespace cs
