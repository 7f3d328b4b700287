/*
 * Buy runs every check before it builds the batch, so a refused offer writes nothing to the store.
 */
#include "profile/shop.h"

#include "store/profile_store.h"

namespace cs {

ShopOffer ForSale(std::string currency, int32_t price, std::vector<Grant> grants, std::string ownedKey,
                  int32_t ownedAt) {
    return {.currency = std::move(currency),
            .price = price,
            .grants = std::move(grants),
            .ownedKey = std::move(ownedKey),
            .ownedAt = ownedAt};
}

ShopOffer Reward(std::vector<Grant> grants) { return ForSale({}, 0, std::move(grants)); }

Sale Buy(ProfileStore& store, const ShopOffer& offer, bool busy) {
    if (busy) return Sale::Busy;
    // Tested before the balance, so an owned item answers Owned even to a player who could not pay
    // for it.
    if (!offer.ownedKey.empty() && store.ReadInt(offer.ownedKey, 0) >= offer.ownedAt) return Sale::Owned;
    if (offer.price < 0) return Sale::Short;  // a bad price sells nothing
    // A balance equal to the price is enough: 500 held against a price of 500 passes and leaves 0.
    if (!offer.currency.empty() && store.ReadInt(offer.currency, 0) < offer.price) return Sale::Short;
    ProfileBatch batch;
    if (!offer.currency.empty() && offer.price > 0) batch.AddInt(offer.currency, -offer.price).MarkPurchase();
    for (const Grant& g : offer.grants) {
        if (g.add) batch.AddInt(g.key, g.value);
        else batch.SetInt(g.key, g.value);
    }
    store.Commit(batch);
    return Sale::Bought;
}

}  // namespace cs
