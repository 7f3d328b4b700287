#include "tuning/t_shop.h"

#include <string_view>

#include "common/car_ownership.h"
#include "common/profile_keys.h"
#include "core/table_index.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "profile/shop.h"
#include "profile/t_money.h"
#include "store/profile_store.h"

namespace cs {

namespace {

struct ShelfNames {
    std::string_view prices, locks, priceTexts;
    bool shopSounds;  // a purchase attempt plays the wallet's buy or error clip
};

// In ItemType order, spelled as the game spells them.
constexpr ShelfNames kShelves[kItemTypeCount] = {
    {"ringPrice", "ringLocks", "ringPriceTexts", true},
    {"mirrorPrice", "mirrorLocks", "mirrorPriceTexts", true},
    {"spoilerPrice", "spoilerLocks", "spoilerPriceTexts", true},
    {"bumper_f_Price", "bumper_f_Locks", "bumper_f_PriceTexts", false},
    {"bumper_r_Price", "bumper_r_Locks", "bumper_r_PriceTexts", false},
    {"sidepanelsPrice", "sidepanelsLocks", "sidepanelsPriceTexts", false},
    {"BodyPrice", "BodyLocks", "BodyPriceTexts", true},
};

}  // namespace

void T_Shop::Awake() {
    if (!tMoney) tMoney = scene().FindObjectOfType<T_Money>();
}

void T_Shop::OnEnable() { ShowBalance(); }

void T_Shop::ShowWindow(bool state) {
    offerOpen_ = state;
    if (state && offerPrice) {
        const int price = PriceOf(itemType, itemID);
        offerPrice->text = price >= 0 ? std::to_string(price) + " $" : "";
    }
    if (shopWindow) shopWindow->SetActive(state);
}

int T_Shop::PriceOf(ItemType kind, int design) const {
    if (!IsItemType(static_cast<int>(kind))) return -1;
    const std::vector<int>& prices = shelf(kind).prices;
    return InTable(prices, design) ? prices[static_cast<size_t>(design)] : -1;
}

void T_Shop::BuyItem() {
    if (offerOpen_ && IsItemType(static_cast<int>(itemType))) Buy(itemType);
    ShowWindow(false);
}

void T_Shop::Buy(ItemType kind) {
    const int price = PriceOf(kind, itemID);
    if (price < 0 || !CarOwned(profile(), carID)) return;
    const std::string owned = keys::PartOwned(carID, kind, itemID);
    const bool sounds = kShelves[static_cast<size_t>(kind)].shopSounds;
    const ShopOffer offer =
        ForSale(keys::TotalMoney, price, {{owned, 3}, {keys::PartFitted(carID, kind), itemID}}, owned, 3);
    const Sale sale = cs::Buy(profile(), offer);
    if (sale == Sale::Short) {
        if (sounds && tMoney) tMoney->PlayAudio(1);
        if (tMoney && tMoney->showOfferWindow) tMoney->showOfferWindow->SetActive(true);
        return;
    }
    if (sale != Sale::Bought) return;
    const std::vector<Ref<GameObject>>& locks = shelf(kind).locks;
    if (InTable(locks, itemID) && locks[static_cast<size_t>(itemID)])
        locks[static_cast<size_t>(itemID)]->SetActive(false);
    if (sounds && tMoney) tMoney->PlayAudio(0);
    if (boxSound) boxSound->Play();
    ShowBalance();
}

void T_Shop::ShowBalance() {
    if (!tMoney) return;
    tMoney->totalMoney = profile().ReadInt(keys::TotalMoney, 0);
    tMoney->UpdateDisplay();
}

void T_Shop::VisitFields(FieldVisitor& visitor) const {
    VisitNamedFields(visitor, "shopWindow, boxSound, offerPrice", shopWindow, boxSound, offerPrice);
    for (int kind = 0; kind < kItemTypeCount; ++kind) {
        VisitNamedFields(visitor, kShelves[kind].locks, shelves[static_cast<size_t>(kind)].locks);
        VisitNamedFields(visitor, kShelves[kind].priceTexts, shelves[static_cast<size_t>(kind)].priceTexts);
    }
}

}  // namespace cs
