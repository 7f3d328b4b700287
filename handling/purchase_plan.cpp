/*
 * Lists purchases with cars and tracks in turn, then walks the list with one running balance to
 * count runs.
 */
#include "handling/purchase_plan.h"

#include <algorithm>

namespace cs {

std::vector<Purchase> PurchaseOrder(const std::vector<int>& carPrices, const std::vector<int>& trackPrices) {
    std::vector<Purchase> order;
    for (size_t i = 1; i < std::max(carPrices.size(), trackPrices.size()); ++i) {
        if (i < carPrices.size()) order.push_back({"car " + std::to_string(i), carPrices[i]});
        if (i < trackPrices.size()) order.push_back({"track " + std::to_string(i + 1), trackPrices[i]});
    }
    return order;
}

std::vector<int> RunsNeeded(const std::vector<Purchase>& order, int money, int reward) {
    std::vector<int> runs;
    long long balance = money;
    bool stuck = false;
    for (const Purchase& p : order) {
        const long long missing = std::max(0LL, p.price - balance);
        // Once one purchase is out of reach, all later ones get -1, even cheaper ones; a zero
        // reward never reaches the division.
        if (stuck || (missing > 0 && reward <= 0)) {
            stuck = true;
            runs.push_back(-1);
            continue;
        }
        // Rounds up: balance 100, price 450, reward 200 leaves 350 missing, so 549 / 200 = 2 runs,
        // and 50 carries over.
        const long long n = missing > 0 ? (missing + reward - 1) / reward : 0;
        balance += n * reward - p.price;
        runs.push_back(static_cast<int>(n));
    }
    return runs;
}

}  // namespace cs
