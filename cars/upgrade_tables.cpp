/*
 * Fills an UpgradeLoader with one car's catalogue figures, each spread into a ladder of
 * kUpgradeLevels entries that replaces the list held before.
 */
#include "cars/upgrade_tables.h"

#include <vector>

#include "cars/car_catalog.h"
#include "race/upgrade_loader.h"

namespace cs {

namespace {
// Stock figure, then +share of it per level.
std::vector<float> Ladder(float stock, float sharePerLevel) {
    std::vector<float> levels;
    // The share is taken from stock and does not compound: 200 at 0.04 gives 200, 208, 216 and
    // ends at 240.
    for (int level = 0; level < kUpgradeLevels; ++level)
        levels.push_back(stock * (1 + sharePerLevel * static_cast<float>(level)));
    return levels;
}
}  // namespace

void ApplyUpgradeTables(UpgradeLoader& loader, int carIndex) {
    const CarDefinition& car = CarCatalog(carIndex);
    loader.carIndex = carIndex;
    loader.maxSpeed = Ladder(car.topSpeedKmh, 0.04f);
    loader.engine = Ladder(car.engineTorqueNm, 0.06f);
    loader.maxEngineRPM = Ladder(car.maxEngineRpm, 0.05f);
    loader.brakeUpgrade = Ladder(car.brakeTorqueNm, 0.08f);
}

}  // namespace cs
