#pragma once
// A scripted loop of every kind of sale the game makes, for the kill trials: the garage's
// cars and tracks, the quick race's cars, tuning parts, upgrade levels, power-ups, achievement
// claims and a run's pay (a plain run and a career level), each the offer its screen builds
// and bought through the one shop. Replayed in memory it gives the profile after each step,
// so a profile a kill or a full disk left behind must be one of those states: anything else
// is a player charged without the thing, holding it unpaid, or paid for a run in part.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/profile_keys.h"
#include "profile/shop.h"
#include "store/profile_store.h"

namespace cs::purchase_loop {

// What a step may leave in a key: a number, or nothing.
using Snapshot = std::map<std::string, std::optional<int32_t>>;

inline std::vector<ShopOffer> Steps() {
    std::vector<ShopOffer> steps;
    const std::string money = keys::TotalMoney, coins = keys::TotalCoins;
    for (int car = 1; car <= 6; ++car)  // the garage's cars
        steps.push_back(ForSale(money, 1000 * car, {{keys::CarBought(car), 1}}, keys::CarBought(car)));
    for (int track = 0; track < 8; ++track)  // the garage's tracks
        steps.push_back(ForSale(money, 700 + 100 * track, {{keys::TrackBought(track), 1}}, keys::TrackBought(track)));
    steps.push_back(ForSale(money, 8000, {{keys::CarBought(1), 1}}, keys::CarBought(1)));  // owned: nothing
    for (int kind = 0; kind < kItemTypeCount; ++kind) {                                    // tuning parts on car 2
        const auto type = static_cast<ItemType>(kind);
        const std::string owned = keys::PartOwned(2, type, 1);
        steps.push_back(ForSale(money, 300 + 50 * kind, {{owned, 3}, {keys::PartFitted(2, type), 1}}, owned, 3));
    }
    for (std::string (*key)(int) : {&keys::Speed, &keys::Brake, &keys::EngineTorque, &keys::EngineRPM})
        for (int level = 1; level <= 5; ++level)  // upgrades on car 3, a level at a time
            steps.push_back(ForSale(money, 500 * level, {{key(3), level}}, key(3), level));
    for (int count = 1; count <= 10; ++count)  // power-ups, for coins
        steps.push_back(ForSale(coins, 200, {{keys::NitrousCount, count}}, keys::NitrousCount, count));
    for (int count = 1; count <= 4; ++count)
        steps.push_back(ForSale(coins, 1500, {{keys::MagnetCount, count}}, keys::MagnetCount, count));
    for (int rung = 1; rung <= 5; ++rung)  // achievement claims: the rung counted with its pay
        steps.push_back(Reward(
            {{keys::achieve_driftpoint, rung}, {keys::TotalKeys, rung, true}, {keys::TotalMoney, 100 * rung, true}}));
    for (int run = 1; run <= 12; ++run) {  // a run's pay, every third one a career level's
        ShopOffer pay = Reward({{keys::TotalMoney, 900 + run, true},
                                {keys::drift_points, 4500 + run, true},
                                {keys::distance, 1200, true},
                                {keys::TotalCoins, 35, true},
                                {keys::ReputationPlayer, 45, true}});
        if (run % 3 == 0) pay.grants.push_back({keys::CareerTrack(run / 3), 1});
        steps.push_back(pay);
    }
    return steps;
}

// The balances a loop starts from, written before it.
inline void Seed(ProfileStore& store) {
    store.Commit(ProfileBatch().SetInt(keys::TotalMoney, 100000).SetInt(keys::TotalCoins, 9000));
}

inline std::vector<std::string> TouchedKeys(const std::vector<ShopOffer>& steps) {
    std::vector<std::string> touched;
    auto add = [&](const std::string& key) {
        for (const std::string& k : touched)
            if (k == key) return;
        touched.push_back(key);
    };
    for (const ShopOffer& o : steps) {
        if (!o.currency.empty()) add(o.currency);
        for (const Grant& g : o.grants) add(g.key);
    }
    return touched;
}

inline Snapshot Take(const ProfileStore& store, const std::vector<std::string>& keys) {
    Snapshot s;
    for (const std::string& k : keys)
        s[k] = store.Contains(k) ? std::optional<int32_t>(store.ReadInt(k)) : std::nullopt;
    return s;
}

// The profile after 0, 1, ... every step.
inline std::vector<Snapshot> States(const std::vector<ShopOffer>& steps) {
    StderrLog log(false);
    ProfileStore store(log);
    store.OpenInMemory();
    Seed(store);
    const std::vector<std::string> keys = TouchedKeys(steps);
    std::vector<Snapshot> states{Take(store, keys)};
    for (const ShopOffer& o : steps) {
        Buy(store, o);
        states.push_back(Take(store, keys));
    }
    return states;
}

// Empty when the store holds one of the states, else what is wrong with the nearest one.
// `matched` gets the number of steps the held state is after.
inline std::string Check(const ProfileStore& store, const std::vector<ShopOffer>& steps,
                         const std::vector<Snapshot>& states, size_t* matched = nullptr) {
    const Snapshot now = Take(store, TouchedKeys(steps));
    size_t best = 0, bestDiffs = SIZE_MAX;
    std::string bestWhat;
    for (size_t i = 0; i < states.size(); ++i) {
        size_t diffs = 0;
        std::string what;
        for (const auto& [key, value] : states[i])
            if (now.at(key) != value) {
                ++diffs;
                if (what.size() < 200)
                    what += " " + key + "=" + (now.at(key) ? std::to_string(*now.at(key)) : "missing") + " (" +
                            (value ? std::to_string(*value) : "missing") + ")";
            }
        if (diffs == 0) {
            if (matched) *matched = i;
            return {};
        }
        if (diffs < bestDiffs) best = i, bestDiffs = diffs, bestWhat = what;
    }
    return "no whole state: nearest is after step " + std::to_string(best) + ":" + bestWhat;
}

}  // namespace cs::purchase_loop
