#pragma once
// T_Shop: the tuning screen's parts shop. It holds a shelf per part kind it sells: the price
// of every design, the lock mark shown while a design is not owned and the price text on
// the design's button (entry i of each is design i). A selector names the offer (car
// number, design, kind) and opens the purchase window; its buy button calls BuyItem, which
// takes the money, marks the design owned (3 under "3Body2"), fits it ("3BodyID") and
// closes the window, all as one sale of the shop (profile/shop.h).
//
// Guards beyond the plain rules: BuyItem buys only while an offer stands (the window was
// opened and not yet closed), so a second press, or one after the window closed, charges
// nothing; an owned design is never sold again; a car that is not owned gets nothing. The
// shop display (T_Money) is told the balance when the screen opens and after a purchase,
// so it never shows money the player no longer has.
#include <vector>

#include "common/item_type.h"
#include "core/fields.h"
#include "engine/audio.h"
#include "engine/component.h"
#include "engine/ui_types.h"
#include "profile/t_money.h"
#include "tuning/part_kind.h"

namespace cs {

class Text;

// One kind's shelf: its fields are named by the kind (ringLocks, ringPriceTexts ...).
struct PartShelf {
    const PartKind* kind = nullptr;
    std::vector<int> prices;             // money per design
    std::vector<Ref<GameObject>> locks;  // shown while the design is not owned
    std::vector<Ref<Text>> priceTexts;
};

class T_Shop : public Component {
    CS_COMPONENT(T_Shop)
public:
    Ref<GameObject> shopWindow;
    int carID = 0;
    int itemID = 0;
    ItemType itemType = ItemType::Ring;
    Ref<AudioSource> boxSound;
    std::vector<PartShelf> shelves;  // in the order the kinds were stocked
    Ref<T_Money> tMoney;             // looked up when the shop wakes
    Ref<Text> offerPrice;            // our own: the offer's price on the window

    void Awake() override;
    void OnEnable() override;

    // Shows (true) or hides (false) the purchase window.
    void ShowWindow(bool state);
    void BuyItem();

    // The shelf of a kind, made with the kind's prices the first time.
    PartShelf& Stock(const PartKind& kind);
    // The shelf of the kind numbered `kind`, or nullptr when the shop does not sell it.
    PartShelf* shelf(ItemType kind);
    const PartShelf* shelf(ItemType kind) const;
    // The price of a design, or -1 when the kind or design is outside the tables.
    int PriceOf(ItemType kind, int design) const;
    // Whether the player owns design `design` of a kind on car `car`.
    bool Owns(int car, const PartKind& kind, int design) const;

    void VisitFields(FieldVisitor& visitor) const override;

private:
    void Buy(const PartShelf& shelf);
    void ShowBalance();

    bool offerOpen_ = false;
};

}  // namespace cs
