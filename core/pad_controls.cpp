/*
 * Turns one pad reading into driving input, keeping nothing between calls. Each axis is made
 * finite, clamped and freed of its dead zone, then MapPad joins the two pedals into one signed
 * throttle.
 */
#include "core/pad_controls.h"

#include <algorithm>
#include <cmath>

#include "core/vec.h"

namespace cs {

namespace {
// A trigger at rest can read a little above zero on a worn pad.
constexpr float kTriggerDeadZone = 0.15f;

float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

float Trigger(float raw) {
    const float v = Clamp01(Finite(raw));
    // Starts again from 0 at the edge of the dead zone, so there is no jump: 0.575 gives 0.425 /
    // 0.85 = 0.5.
    return v <= kTriggerDeadZone ? 0.0f : (v - kTriggerDeadZone) / (1 - kTriggerDeadZone);
}
}  // namespace

PadButton PadControls::button(PadAction action) const {
    const auto i = static_cast<size_t>(action);
    return i < buttons.size() ? buttons[i] : PadButton::None;
}

float PadSteer(float leftX, int deadZonePercent, int sensitivityPercent) {
    const float v = Clamp(Finite(leftX), -1, 1);
    const float dead =
        static_cast<float>(std::clamp(deadZonePercent, PadControls::kDeadZoneMin, PadControls::kDeadZoneMax)) / 100.0f;
    const float sensitivity =
        static_cast<float>(std::clamp(sensitivityPercent, PadControls::kSensitivityMin, PadControls::kSensitivityMax)) /
        100.0f;
    const float past = std::fabs(v) - dead;
    if (past <= 0) return 0;
    const float travel = Clamp01(past / (1 - dead));
    // At half travel, sensitivity 200 gives 0.5^0.5 = 0.71 and 50 gives 0.5^2 = 0.25; copysign
    // restores the side.
    return std::copysign(std::pow(travel, 1 / sensitivity), v);
}

PadDrive MapPad(const PadReading& pad, const PadControls& controls) {
    PadDrive d;
    d.steer = PadSteer(pad.leftX, controls.deadZonePercent, controls.sensitivityPercent);
    float gas = 0, brake = 0;
    if (controls.throttleOnButtons) {
        gas = pad.Held(controls.button(PadAction::Throttle)) ? 1.0f : 0.0f;
        brake = pad.Held(controls.button(PadAction::Brake)) ? 1.0f : 0.0f;
    } else {
        gas = Trigger(pad.rightTrigger);
        brake = Trigger(pad.leftTrigger);
    }
    d.throttle = Clamp(gas - brake, -1, 1);
    const bool handbrake = pad.Held(controls.button(PadAction::Handbrake)) || pad.Held(controls.handbrakeAlt);
    d.handbrake = handbrake ? 1.0f : 0.0f;
    // Tests gas and brake apart, since equal presses cancel to throttle 0 while the pad is still
    // in use.
    d.inUse = d.steer != 0 || gas > 0 || brake > 0 || handbrake;
    return d;
}

}  // namespace cs
