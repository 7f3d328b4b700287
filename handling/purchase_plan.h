#pragma once
// PurchasePlan: how many paid runs a new player needs for each next purchase of the
// garage, in the order a player buys them: after the first car and track, the next car,
// the next track, and so on, alternating while both remain. Money left over from one
// purchase counts toward the next.
#include <string>
#include <vector>

namespace cs {

struct Purchase {
    std::string name;  // "car 1", "track 2" (tracks counted from 1, as the garage shows them)
    int price = 0;
};

// The purchases after car 0 and track 1, from the garage's price tables (by index).
std::vector<Purchase> PurchaseOrder(const std::vector<int>& carPrices, const std::vector<int>& trackPrices);

// Runs needed for each purchase, starting from `money` and earning `reward` a run; -1 for
// every purchase once the reward is zero or less and the money does not reach.
std::vector<int> RunsNeeded(const std::vector<Purchase>& order, int money, int reward);

}  // namespace cs
