#pragma once
// UpgradeSystem: the garage's upgrade panel. Four kinds (engine torque, engine rpm, top
// speed, brakes) of levels 0..maxUpgradeLevel per car, stored under the kind's word and the
// car chosen in the garage ("Speed2"); a purchase takes the step's price from "TotalMoney"
// and raises the level by one. Levels only; the car's upgrade loader turns them into
// vehicle figures, in the garage and on the tracks.
//
// Texts, in the player's language: the level as "2 / 5", the next step's price as "1,500 $",
// "Completed" at the top level. A stored level
// below 0 counts as 0; one at or above the top shows "Completed" and buys nothing. A car the
// player does not own is never upgraded.
#include <string>
#include <vector>

#include "core/fields.h"
#include "engine/audio.h"
#include "engine/component.h"
#include "engine/ui_types.h"

namespace cs {

class Text;

class UpgradeSystem : public Component {
    CS_COMPONENT(UpgradeSystem)
public:
    int tSpeed = 0;
    int tBrake = 0;
    int tEnginetorque = 0;
    int tEnginerpm = 0;
    int maxUpgradeLevel = 5;
    Ref<Text> SpeedTXT, BrakeTXT, EnginetorqueTXT, EngineRPMTXT;
    std::vector<int> speedPrice, brakePrice, enginetorquePrice, enginerpmPrice;  // entry k: level k to k + 1
    Ref<Text> speedPriceText, brakePriceText, enginetorquePriceText, enginerpmPriceText;
    Ref<AudioSource> boxSound;
    Ref<GameObject> upgradeMenu;
    CS_FIELDS(SpeedTXT, BrakeTXT, EnginetorqueTXT, EngineRPMTXT, speedPriceText, brakePriceText, enginetorquePriceText,
              enginerpmPriceText, boxSound, upgradeMenu)

    void Start() override { LoadUpgrade(); }
    void Update() override { LoadUpgrade(); }

    void LoadUpgrade();
    void EngineTorqueUpgrade();
    void EngineRPMUpgrade();
    void SpeedUpgrade();
    void BrakeUpgrade();
    // Flips the panel's visibility, then refreshes it.
    void OpenUpgrade();

    // The four kinds, in the order the panel refreshes them.
    enum class Upgrade { EngineTorque, EngineRPM, Speed, Brake };
    // Why the next step of a kind would be refused now (the profile as it stands), or None.
    enum class Refusal { None, TopLevel, NotOwned, MoneyShort };
    Refusal WhyNot(Upgrade upgrade) const;
    // The stored level of the garage's car, 0 below; the price of its next step, -1 none.
    int LevelOf(Upgrade upgrade) const;
    int NextPrice(Upgrade upgrade) const;
    // Buys the next step, as the kind's purchase operation does; whether it was bought.
    bool BuyStep(Upgrade upgrade);

    struct Kind;  // one row of the four kinds (upgrade_system.cpp)

private:
    bool Buy(const Kind& kind);
    void ShowPrice(const Kind& kind);
    std::string LevelText(int level) const;
};

}  // namespace cs
