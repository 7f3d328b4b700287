/*
 * Shows and sells per-car upgrades from one table, in which a row joins a profile key function to
 * the members holding that kind's level, prices and texts. LoadUpgrade copies the chosen car's
 * levels from the profile into the fields, and ShowPrice and the private Buy work from those
 * copies, so it has to run before them. LevelOf, NextPrice and WhyNot read the profile directly
 * and change nothing. Purchases by button and by BuyStep end in the same Buy.
 */
#include "tuning/upgrade_system.h"

#include <iterator>
#include <string>

#include "common/car_ownership.h"
#include "common/profile_keys.h"
#include "core/number_format.h"
#include "core/table_index.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "localization/texts.h"
#include "profile/shop.h"
#include "store/profile_store.h"

namespace cs {

// Holds pointers to members rather than to objects, so one constant table serves any instance
// through this->*.
struct UpgradeSystem::Kind {
    std::string (*key)(int car);
    int UpgradeSystem::*level;
    std::vector<int> UpgradeSystem::*prices;
    Ref<Text> UpgradeSystem::*levelText;
    Ref<Text> UpgradeSystem::*priceText;
};

namespace {

// In the order the panel refreshes them.
const UpgradeSystem::Kind kKinds[] = {
    {&keys::EngineTorque, &UpgradeSystem::tEnginetorque, &UpgradeSystem::enginetorquePrice,
     &UpgradeSystem::EnginetorqueTXT, &UpgradeSystem::enginetorquePriceText},
    {&keys::EngineRPM, &UpgradeSystem::tEnginerpm, &UpgradeSystem::enginerpmPrice, &UpgradeSystem::EngineRPMTXT,
     &UpgradeSystem::enginerpmPriceText},
    {&keys::Speed, &UpgradeSystem::tSpeed, &UpgradeSystem::speedPrice, &UpgradeSystem::SpeedTXT,
     &UpgradeSystem::speedPriceText},
    {&keys::Brake, &UpgradeSystem::tBrake, &UpgradeSystem::brakePrice, &UpgradeSystem::BrakeTXT,
     &UpgradeSystem::brakePriceText},
};
const UpgradeSystem::Kind& kTorque = kKinds[0];
const UpgradeSystem::Kind& kRpm = kKinds[1];
const UpgradeSystem::Kind& kSpeed = kKinds[2];
const UpgradeSystem::Kind& kBrake = kKinds[3];

// The enum value is the row index, so Upgrade and kKinds must keep the same order. A value outside
// the table, including a negative one that wraps to a huge size_t, falls back to the torque row.
const UpgradeSystem::Kind& RowOf(UpgradeSystem::Upgrade upgrade) {
    const auto index = static_cast<size_t>(upgrade);
    return index < std::size(kKinds) ? kKinds[index] : kTorque;
}

}  // namespace

// "2 / 5": the same spacing on every refresh and after a purchase.
std::string UpgradeSystem::LevelText(int level) const {
    const int language = profile().ReadInt(keys::language, keys::kDefaultLanguage);
    return FormatCount(level, language) + " / " + FormatCount(maxUpgradeLevel, language);
}

void UpgradeSystem::LoadUpgrade() {
    for (const Kind& kind : kKinds) {
        const int stored = profile().ReadInt(kind.key(profile().ReadInt(keys::SetCar, 0)), 0);
        this->*kind.level = stored < 0 ? 0 : stored;
        SetText(this->*kind.levelText, LevelText(this->*kind.level));
    }
    // Runs after the first loop because ShowPrice reads the cached level, not the profile.
    for (const Kind& kind : kKinds) ShowPrice(kind);
}

void UpgradeSystem::ShowPrice(const Kind& kind) {
    const int level = this->*kind.level;
    const std::vector<int>& prices = this->*kind.prices;
    const int language = profile().ReadInt(keys::language, keys::kDefaultLanguage);
    if (level >= maxUpgradeLevel) {
        SetText(this->*kind.priceText, texts::In("tuning.completed", language));
    } else {
        // A level below the top with no entry in the price list shows an empty text: with three
        // prices and a top of 5, levels 3 and 4 show none.
        SetText(this->*kind.priceText,
                InTable(prices, level) ? FormatMoney(prices[static_cast<size_t>(level)], language) : "");
    }
}

bool UpgradeSystem::Buy(const Kind& kind) {
    const int car = profile().ReadInt(keys::SetCar, 0);
    // A reference to the field, so the increment after the sale updates the cached level itself.
    int& level = this->*kind.level;
    const std::vector<int>& prices = this->*kind.prices;
    // The InTable test must pass before the price is indexed below.
    if (level >= maxUpgradeLevel || !InTable(prices, level) || !CarOwned(profile(), car)) return false;
    const int price = prices[static_cast<size_t>(level)];
    // The level bought is the one after the stored level, so a stale screen never sells one twice.
    const std::string key = kind.key(car);
    const ShopOffer offer = ForSale(keys::TotalMoney, price, {{key, level + 1}}, key, level + 1);
    // The cs:: is needed, since plain Buy here would find the member function. Unless the sale
    // goes through, the cached level, texts and sound stay untouched.
    if (cs::Buy(profile(), offer) != Sale::Bought) return false;
    ++level;
    SetText(this->*kind.levelText, LevelText(level));
    ShowPrice(kind);
    if (boxSound) boxSound->Play();
    return true;
}

int UpgradeSystem::LevelOf(Upgrade upgrade) const {
    const int stored = profile().ReadInt(RowOf(upgrade).key(profile().ReadInt(keys::SetCar, 0)), 0);
    return stored < 0 ? 0 : stored;
}

int UpgradeSystem::NextPrice(Upgrade upgrade) const {
    const int level = LevelOf(upgrade);
    const std::vector<int>& prices = this->*RowOf(upgrade).prices;
    return level < maxUpgradeLevel && InTable(prices, level) ? prices[static_cast<size_t>(level)] : -1;
}

UpgradeSystem::Refusal UpgradeSystem::WhyNot(Upgrade upgrade) const {
    const int price = NextPrice(upgrade);
    // NextPrice also gives -1 when the price list is too short, so that case is reported as
    // TopLevel too. Testing this first keeps -1 out of the money comparison.
    if (price < 0) return Refusal::TopLevel;
    if (!CarOwned(profile(), profile().ReadInt(keys::SetCar, 0))) return Refusal::NotOwned;
    return profile().ReadInt(keys::TotalMoney, 0) < price ? Refusal::MoneyShort : Refusal::None;
}

bool UpgradeSystem::BuyStep(Upgrade upgrade) {
    LoadUpgrade();  // the level bought follows the profile, not a frame-old cache
    return Buy(RowOf(upgrade));
}

void UpgradeSystem::EngineTorqueUpgrade() { Buy(kTorque); }
void UpgradeSystem::EngineRPMUpgrade() { Buy(kRpm); }
void UpgradeSystem::SpeedUpgrade() { Buy(kSpeed); }
void UpgradeSystem::BrakeUpgrade() { Buy(kBrake); }

void UpgradeSystem::OpenUpgrade() {
    if (upgradeMenu) upgradeMenu->SetActive(!upgradeMenu->activeSelf());
    // Runs on closing as well as opening, and even when no menu is set.
    LoadUpgrade();
}

}  // namespace cs
