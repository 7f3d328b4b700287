#pragma once
// The shop: the one way a balance (money, coins, keys) pays for something or a reward is
// paid out. An offer names the balance it is paid from, its price and the keys it grants;
// Buy checks the balance and commits the charge and every grant as one profile batch, so a
// crash or a full disk never leaves a player charged without the thing, or holding it unpaid.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace cs {

class ProfileStore;

struct Grant {
    Grant(std::string grantKey, int32_t grantValue, bool adds = false)
        : key(std::move(grantKey)), value(grantValue), add(adds) {}
    std::string key;
    int32_t value;
    bool add;  // adds value to the key instead of setting it
};

struct ShopOffer {
    std::string currency;  // the balance key it is paid from; empty for a reward
    int32_t price = 0;
    std::vector<Grant> grants;
    // Owned when ownedKey already holds ownedAt or more (a car's 1, a part's 3, an upgrade
    // at its top level); empty: it can be had again and again (power-ups, rewards).
    std::string ownedKey;
    int32_t ownedAt = 1;
};

// Something for a price, owned once ownedKey holds ownedAt (no ownedKey: never owned).
ShopOffer ForSale(std::string currency, int32_t price, std::vector<Grant> grants, std::string ownedKey = {},
                  int32_t ownedAt = 1);
// A payout: nothing to pay, never owned.
ShopOffer Reward(std::vector<Grant> grants);

enum class Sale { Bought, Short, Owned, Busy };

// busy: a scene load has started, so nothing changes hands now.
Sale Buy(ProfileStore& store, const ShopOffer& offer, bool busy = false);

}  // namespace cs
