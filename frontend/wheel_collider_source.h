#pragma once
// WheelColliderSource: the tires of every car in the scenes, read from the vehicle's
// WheelColliders (their state is written each physics step by the VehicleController).
#include "frontend/tire_effects.h"

namespace cs {

class WheelColliderSource final : public TireContactSource {
public:
    void Collect(const std::vector<Scene*>& scenes, std::vector<TireContact>& out) override;
};

}  // namespace cs
