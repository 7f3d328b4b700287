/*
 * Steps through the car models and sells the car on show against the player's profile. Stepping
 * moves the shared index, swaps the visible model and then refreshes price and buttons from the
 * ownership key. Buying takes two steps: BuyButton checks that a balance suffices before opening
 * the confirmation, and BuyCar works the price out again, tries the sale and returns to the car
 * screen.
 */
#include "menu/car_select.h"

#include "common/alternate_choice.h"
#include "common/profile_keys.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "profile/shop.h"
#include "store/profile_store.h"

namespace cs {

int& CarSelect::CarIndex() { return AlternateChoice::carIndex; }

void CarSelect::Start() { CarIndex() = 0; }

void CarSelect::Update() {
    // Car 0 gets its buttons again every frame, which overrides what showCarinfo set from its
    // ownership key.
    if (CarIndex() != 0) return;
    Show(playButton, true);
    Show(buyButton, false);
}

const Offer* CarSelect::Current() const {
    const int i = CarIndex();
    return i >= 0 && i < static_cast<int>(cars.size()) ? &cars[static_cast<size_t>(i)] : nullptr;
}

const std::string* CarSelect::Payable(const Offer& offer, int& price) const {
    // Static, because the caller uses a pointer to it after the return.
    static const std::string kMoney = keys::TotalMoney;
    if (profile().ReadInt(offer.currencyKey, 0) >= offer.price) {
        price = offer.price;
        return &offer.currencyKey;
    }
    if (offer.moneyPrice > 0 && profile().ReadInt(keys::TotalMoney, 0) >= offer.moneyPrice) {
        price = offer.moneyPrice;
        return &kMoney;
    }
    return nullptr;
}

void CarSelect::Step(int delta) {
    const int count = static_cast<int>(CarMeshObj.size());
    if (count == 0) return;
    // Wraps both ways: with six models, -1 from car 0 gives (-1 % 6 + 6) % 6 = 5, where a bare %
    // would leave -1.
    CarIndex() = ((CarIndex() + delta) % count + count) % count;
    for (auto& car : CarMeshObj) Show(car, false);
    Show(CarMeshObj[static_cast<size_t>(CarIndex())], true);
    showCarinfo();
}

void CarSelect::PrevCar() { Step(-1); }
void CarSelect::NextCar() { Step(1); }

void CarSelect::showCarinfo() {
    const Offer* offer = Current();
    if (!offer) return;
    const bool owned = profile().ReadInt(keys::CarBought(CarIndex()), 0) == 1;
    if (price_text) price_text->text = owned ? ownedLabel : offer->label;
    Show(playButton, owned);
    Show(buyButton, !owned);
}

void CarSelect::BuyButton() {
    // A car without an offer row skips the balance check and goes straight to the confirmation.
    if (const Offer* offer = Current()) {
        int price = 0;
        if (!Payable(*offer, price)) {
            Show(panel_notmoney, true);
            return;
        }
    }
    if (menu) menu->Open(Menu::Screen::CarPurchase);
}

void CarSelect::BuyCar() {
    if (const Offer* offer = Current()) {
        int price = 0;
        const std::string* currency = Payable(*offer, price);
        const std::string owned = keys::CarBought(CarIndex());
        // The null test must come first, since the currency is dereferenced for ForSale. An answer
        // other than Short counts as success, so an already owned car also gets its play button.
        if (currency && Buy(profile(), ForSale(*currency, price, {{owned, 1}}, owned)) != Sale::Short) {
            Show(buyButton, false);
            Show(playButton, true);
            if (price_text) price_text->text = ownedLabel;
        } else {
            Show(buyButton, true);
            Show(panel_notmoney, true);
        }
    }
    BackSelection();
}

void CarSelect::BuyPanel() {
    if (menu) menu->Open(Menu::Screen::CarPurchase);
}
void CarSelect::NotMoney() { Show(panel_notmoney, false); }
void CarSelect::Not() {
    Show(panel_notmoney, false);
    BackSelection();
}
void CarSelect::PlayButton() {
    if (menu) menu->Open(Menu::Screen::Modes);
}
// Back to the car screen as it was left: the car panel and its top and bottom bars.
void CarSelect::BackSelection() {
    if (menu) menu->Return(Menu::Screen::Cars);
}

}  // namespace cs
