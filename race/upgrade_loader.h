#pragma once
// UpgradeLoader: writes the stored upgrade levels of its own car (carIndex: each car has its
// own "Speed<car>", "Brake<car>", ... keys) into the car's controller, at start-up and every
// frame, from per-level tables (entry 0 is the stock figure). A stored level outside a table
// uses entry 0.
#include <vector>

#include "core/fields.h"
#include "engine/component.h"

namespace cs {

class VehicleController;

class UpgradeLoader : public Component {
    CS_COMPONENT(UpgradeLoader)
public:
    std::vector<float> brakeUpgrade;  // brake torque per level, N·m
    std::vector<float> maxSpeed;      // top speed per level, km/h
    std::vector<float> engine;        // engine torque per level, N·m
    std::vector<float> maxEngineRPM;  // rev limit per level, rpm
    int carIndex = 0;                 // whose upgrade keys it reads
    Ref<VehicleController> car;
    CS_FIELDS(car)

    void Start() override;
    void Update() override;
    // Writes the stored levels into the car now (also for a car that is not awake).
    void Apply();

private:
    float Level(const std::vector<float>& table, std::string (*key)(int car), float current) const;
};

}  // namespace cs
