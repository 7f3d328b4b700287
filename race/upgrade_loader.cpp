/*
 * Copies the profile's upgrade levels into the controller on the same object, and does so again
 * each frame, so a level stored during a run reaches the car on the next update.
 */
#include "race/upgrade_loader.h"

#include <string>

#include "common/profile_keys.h"
#include "engine/game_object.h"
#include "store/profile_store.h"
#include "vehicle/vehicle_controller.h"

namespace cs {

void UpgradeLoader::Start() { Apply(); }
void UpgradeLoader::Update() { Apply(); }

// An empty table returns `current`, leaving the car's own figure alone. With four entries, level 3
// reads the last, while levels 4 and -1 read entry 0.
float UpgradeLoader::Level(const std::vector<float>& table, std::string (*key)(int car), float current) const {
    if (table.empty()) return current;
    const int level = profile().ReadInt(key(carIndex), 0);
    const size_t index = level >= 0 && level < static_cast<int>(table.size()) ? static_cast<size_t>(level) : 0;
    return table[index];
}

void UpgradeLoader::Apply() {
    car = gameObject().Get<VehicleController>();
    if (!car) return;
    car->brakeTorque = Level(brakeUpgrade, &keys::Brake, car->brakeTorque);
    car->maxEngineRPM = Level(maxEngineRPM, &keys::EngineRPM, car->maxEngineRPM);
    car->engineTorque = Level(engine, &keys::EngineTorque, car->engineTorque);
    car->maxSpeed = Level(maxSpeed, &keys::Speed, car->maxSpeed);
}

}  // namespace cs
