#pragma once
// Offer: one row of the alternate screens' fixed price tables (a car of CarSelect, a track of
// TrackSelect): the price in its currency's profile key, and a price in money the player may
// pay instead when the first currency falls short (0: none).
#include <string>

namespace cs {

struct Offer {
    int price = 0;
    std::string currencyKey;  // "TotalMoney" or "TotalGold"
    std::string label;        // shown while not owned
    int moneyPrice = 0;       // the price in "TotalMoney" when currencyKey is another currency
};

}  // namespace cs
