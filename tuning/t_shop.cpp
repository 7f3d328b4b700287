/*
 * Sells part designs from shelves and keeps the state of the current offer. A selector sets carID,
 * itemID and itemType, then ShowWindow marks the offer open and writes its price. BuyItem passes
 * the matching shelf to Buy, which checks price and car and runs the sale against the profile; the
 * lock and balance follow only a completed sale.
 */
#include "tuning/t_shop.h"

#include "common/car_ownership.h"
#include "common/profile_keys.h"
#include "core/number_format.h"
#include "core/table_index.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "profile/shop.h"
#include "profile/t_money.h"
#include "store/profile_store.h"

namespace cs {

void T_Shop::Awake() {
    if (!tMoney) tMoney = scene().FindObjectOfType<T_Money>();
}

void T_Shop::OnEnable() { ShowBalance(); }

void T_Shop::ShowWindow(bool state) {
    offerOpen_ = state;
    if (state && offerPrice) {
        const int price = PriceOf(itemType, itemID);
        offerPrice->text =
            price >= 0 ? FormatMoney(price, profile().ReadInt(keys::language, keys::kDefaultLanguage)) : "";
    }
    if (shopWindow) shopWindow->SetActive(state);
}

// Calling this again for a kind returns its existing shelf. References returned earlier become
// invalid when a new kind makes the vector reallocate, so don't keep them while still stocking.
PartShelf& T_Shop::Stock(const PartKind& kind) {
    if (PartShelf* stocked = shelf(kind.type)) return *stocked;
    PartShelf& made = shelves.emplace_back();
    made.kind = &kind;
    made.prices = kind.prices;
    return made;
}

PartShelf* T_Shop::shelf(ItemType kind) {
    for (PartShelf& s : shelves)
        if (s.kind && s.kind->type == kind) return &s;
    return nullptr;
}

// The cast only reuses the search above; the caller still gets a pointer to const.
const PartShelf* T_Shop::shelf(ItemType kind) const { return const_cast<T_Shop*>(this)->shelf(kind); }

int T_Shop::PriceOf(ItemType kind, int design) const {
    const PartShelf* s = shelf(kind);
    return s && InTable(s->prices, design) ? s->prices[static_cast<size_t>(design)] : -1;
}

bool T_Shop::Owns(int car, const PartKind& kind, int design) const {
    return profile().ReadInt(keys::PartOwned(car, kind.keys, design), 0) == kPartOwned;
}

void T_Shop::BuyItem() {
    // ShowWindow below clears offerOpen_ whatever Buy's outcome, so a second press skips this
    // line.
    if (const PartShelf* s = shelf(itemType); offerOpen_ && s) Buy(*s);
    ShowWindow(false);
}

void T_Shop::Buy(const PartShelf& shelf) {
    const PartKind& kind = *shelf.kind;
    const int price = PriceOf(kind.type, itemID);
    if (price < 0 || !CarOwned(profile(), carID)) return;
    const std::string owned = keys::PartOwned(carID, kind.keys, itemID);
    // Owning and fitting go into one sale: for car 3 and body design 2, the key 3Body2 with 3 and
    // 3BodyID with 2.
    const ShopOffer offer =
        ForSale(keys::TotalMoney, price, {{owned, kPartOwned}, {keys::PartFitted(carID, kind.keys), itemID}}, owned,
                kPartOwned);
    const Sale sale = cs::Buy(profile(), offer);
    if (sale == Sale::Short) {
        if (kind.shopSounds && tMoney) tMoney->PlayAudio(1);
        if (tMoney && tMoney->showOfferWindow) tMoney->showOfferWindow->SetActive(true);
        return;
    }
    if (sale != Sale::Bought) return;
    if (InTable(shelf.locks, itemID) && shelf.locks[static_cast<size_t>(itemID)])
        shelf.locks[static_cast<size_t>(itemID)]->SetActive(false);
    if (kind.shopSounds && tMoney) tMoney->PlayAudio(0);
    if (boxSound) boxSound->Play();
    ShowBalance();
}

void T_Shop::ShowBalance() {
    if (!tMoney) return;
    // The balance is read again from the profile instead of being reduced here, so the display
    // follows what is stored.
    tMoney->totalMoney = profile().ReadInt(keys::TotalMoney, 0);
    tMoney->UpdateDisplay();
}

void T_Shop::VisitFields(FieldVisitor& visitor) const {
    VisitNamedFields(visitor, "shopWindow, boxSound, offerPrice", shopWindow, boxSound, offerPrice);
    for (const PartShelf& s : shelves) {
        if (!s.kind) continue;
        VisitNamedFields(visitor, s.kind->locksField, s.locks);
        VisitNamedFields(visitor, s.kind->priceTextsField, s.priceTexts);
    }
}

}  // namespace cs
