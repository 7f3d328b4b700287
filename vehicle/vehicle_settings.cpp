#include "vehicle/vehicle_settings.h"

namespace cs {

namespace {
constexpr VehicleSettings::Preset kGrip{1.04f, 0.9f, 0.25f, 0.45f, 25, 8};
constexpr VehicleSettings::Preset kDrift{1.0f, 0.85f, 0.6f, 0.8f, 38, 6};
}  // namespace

VehicleSettings& VehicleSettings::Instance() {
    static VehicleSettings settings;
    return settings;
}

const VehicleSettings::Preset& VehicleSettings::preset() const {
    return behavior == Behavior::Drift ? kDrift : kGrip;
}

void VehicleSettings::Reset() {
    *this = VehicleSettings{};
}

}  // namespace cs
