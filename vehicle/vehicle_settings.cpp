#include "vehicle/vehicle_settings.h"

namespace cs {

namespace {
constexpr VehicleSettings::Preset kGrip{.rearGripScale = 1.04f,
                                        .handbrakeGripScale = 0.9f,
                                        .counterSteerKeyboard = 0.25f,
                                        .counterSteerTouch = 0.45f,
                                        .counterSteerPad = 0.2f,
                                        .assistDeadZoneDeg = 5,
                                        .spinGuardDeg = 40,
                                        .spinGuardRate = 8,
                                        .driveGripShare = 0.9f};
constexpr VehicleSettings::Preset kDrift{.rearGripScale = 1.0f,
                                         .handbrakeGripScale = 0.85f,
                                         .counterSteerKeyboard = 0.6f,
                                         .counterSteerTouch = 0.8f,
                                         .counterSteerPad = 0.4f,
                                         .assistDeadZoneDeg = 4,
                                         .spinGuardDeg = 55,
                                         .spinGuardRate = 6,
                                         .driveGripShare = 0.8f};
}  // namespace

VehicleSettings& VehicleSettings::Instance() {
    static VehicleSettings settings;
    return settings;
}

const VehicleSettings::Preset& VehicleSettings::preset() const {
    return behavior == Behavior::Drift ? kDrift : kGrip;
}

float VehicleSettings::counterSteerGain(ControllerType device) const {
    const Preset& p = preset();
    switch (device) {
        case ControllerType::Keyboard: return p.counterSteerKeyboard;
        case ControllerType::Mobile: return p.counterSteerTouch;
        case ControllerType::Pad: return p.counterSteerPad;
    }
    return p.counterSteerKeyboard;
}

void VehicleSettings::Reset() {
    *this = VehicleSettings{};
}

}  // namespace cs
