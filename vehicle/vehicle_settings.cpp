/*
 * Keeps two constant tuning tables and the single settings object whose behavior field chooses
 * between them. The choice is made afresh on each call to preset(), so a switch needs no further
 * step to take effect, and the counter-steer gain goes through the same choice before it looks at
 * the device.
 */
#include "vehicle/vehicle_settings.h"

namespace cs {

namespace {
// Designated initialisers must follow the order in which Preset declares its fields, and a field
// left out compiles as 0, so a new field needs a value in both tables.
constexpr VehicleSettings::Preset kGrip{.rearGripScale = 1.04f,
                                        .handbrakeGripScale = 0.9f,
                                        .driveGripShare = 0.95f,
                                        .driveGripShareStraight = 0.75f,
                                        .counterSteerKeyboard = 0.5f,
                                        .counterSteerTouch = 0.5f,
                                        .counterSteerPad = 0.3f,
                                        .assistDeadZoneDeg = 6,
                                        .holdSlipDeg = 4,
                                        .assistDampingSeconds = 0.05f,
                                        .counterKeyShare = 0.5f,
                                        .spinGuardDeg = 40,
                                        .spinGuardRate = 8,
                                        .spinGuardDamping = 2};
// Tuned with countersteer_drift_feel (README): every car held by keyboard drivers after a
// handbrake entry, straight again about a second after the keys are let go.
constexpr VehicleSettings::Preset kDrift{.rearGripScale = 1.0f,
                                         .handbrakeGripScale = 0.85f,
                                         .driveGripShare = 0.9f,
                                         .driveGripShareStraight = 0.75f,
                                         .counterSteerKeyboard = 1.0f,
                                         .counterSteerTouch = 1.0f,
                                         .counterSteerPad = 0.7f,
                                         .assistDeadZoneDeg = 4,
                                         .holdSlipDeg = 6,
                                         .assistDampingSeconds = 0.1f,
                                         .counterKeyShare = 0.2f,
                                         .spinGuardDeg = 55,
                                         .spinGuardRate = 6,
                                         .spinGuardDamping = 2};
}  // namespace

// Built on the first call and returned by reference, so a write by one caller is seen by the
// others.
VehicleSettings& VehicleSettings::Instance() {
    static VehicleSettings settings;
    return settings;
}

// Any behavior other than Drift gets the grip table. A reference kept from here stays valid but
// does not follow a later switch.
const VehicleSettings::Preset& VehicleSettings::preset() const { return behavior == Behavior::Drift ? kDrift : kGrip; }

float VehicleSettings::counterSteerGain(ControllerType device) const {
    const Preset& p = preset();
    switch (device) {
        case ControllerType::Keyboard: return p.counterSteerKeyboard;
        case ControllerType::Mobile: return p.counterSteerTouch;
        case ControllerType::Pad: return p.counterSteerPad;
    }
    // Reached only by a value outside the three cases, which then gets the keyboard gain.
    return p.counterSteerKeyboard;
}

// Assigns defaults over the existing object, so references from Instance() stay valid and read
// Drift and Keyboard again.
void VehicleSettings::Reset() { *this = VehicleSettings{}; }

}  // namespace cs
