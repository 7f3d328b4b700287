#pragma once
// PadControls: how a player has set up a game pad (which button does what, the stick's dead
// zone and steering sensitivity, throttle on the triggers or on buttons), and MapPad, the
// pure function that turns what the pad reads now into driving input under those settings.
// Nothing here knows SDL: the front end fills a PadReading, tests build one.
#include <array>

#include "core/pad_button.h"

namespace cs {

// What the pad's buttons can be bound to. Throttle and Brake are read only when the throttle
// is on buttons; the pad's Back cancels a rebinding and Guide belongs to the system, so
// neither can be bound.
enum class PadAction { Throttle, Brake, Handbrake, Nitrous, Pause, Count };
inline constexpr int kPadActions = static_cast<int>(PadAction::Count);

struct PadControls {
    // Ranges and steps of the player's settings, in percent.
    static constexpr int kDeadZoneMin = 0, kDeadZoneMax = 50, kDeadZoneStep = 5, kDeadZoneDefault = 15;
    static constexpr int kSensitivityMin = 50, kSensitivityMax = 200, kSensitivityStep = 10, kSensitivityDefault = 100;

    // One button per action, by PadAction; None: the action has no button.
    std::array<PadButton, kPadActions> buttons{PadButton::RightShoulder, PadButton::LeftShoulder, PadButton::A,
                                               PadButton::X, PadButton::Start};
    // A second handbrake, dropped where a rebinding put another action on it.
    PadButton handbrakeAlt = PadButton::B;
    int deadZonePercent = kDeadZoneDefault;  // of the stick's travel that reads as centred
    // 100 steers in proportion to the stick; more turns further for a small push (the curve
    // |x|^(100/s)), less steers finer around the centre. Full lock stays full lock.
    int sensitivityPercent = kSensitivityDefault;
    bool throttleOnButtons = false;  // false: the right trigger drives, the left brakes

    PadButton button(PadAction action) const;
    // Whether `button` is reserved: it cancels a rebinding (Back) or is the system's (Guide).
    static bool Reserved(PadButton button) { return button == PadButton::Back || button == PadButton::Guide; }
};

enum class PadAxis { LeftX, LeftTrigger, RightTrigger };

// The pad's state this frame: the left stick's x and the two triggers, as the pad reports
// them (stick -1..1, triggers 0..1, anything else is clamped; NaN reads as rest), and the
// buttons held.
struct PadReading {
    float leftX = 0;
    float leftTrigger = 0, rightTrigger = 0;
    std::array<bool, kPadButtons> held{};

    bool Held(PadButton b) const { return static_cast<size_t>(b) < held.size() && held[static_cast<size_t>(b)]; }
};

// Driving input from the pad, in the drive command's units.
struct PadDrive {
    float throttle = 0;   // -1..1, negative brakes and reverses
    float steer = 0;      // -1 (left)..1 (right)
    float handbrake = 0;  // 0 or 1
    bool inUse = false;   // the stick, a trigger or a driving button is touched
};

// The stick's x after the dead zone, rescaled so the travel past it still spans 0..1, and
// shaped by the sensitivity curve. Settings out of range are clamped to their ranges.
float PadSteer(float leftX, int deadZonePercent, int sensitivityPercent);
PadDrive MapPad(const PadReading& pad, const PadControls& controls);

}  // namespace cs
