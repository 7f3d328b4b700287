#pragma once
// The per-level figures of the performance upgrades, per car: entry 0 is the car's stock
// figure, each level above adds a fixed share of it.
namespace cs {

class UpgradeLoader;

constexpr int kUpgradeLevels = 6;  // levels 0..5

void ApplyUpgradeTables(UpgradeLoader& loader, int carIndex);

}  // namespace cs
