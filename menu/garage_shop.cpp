/*
 * Sells the garage's cars and tracks through one shared set of steps. CarShelf and TrackShelf
 * gather the selected item's prices, ownership key, texts and screen ids, and the shelf methods
 * work on either kind alike. The usual path runs from ShowShelf, which picks the for-sale or owned
 * screen, through the purchase screen to BuyFrom, whose outcome UnlockButtonsBuy turns into a
 * screen change or a warning. Ownership and money are kept in the profile.
 */
#include "menu/garage_shop.h"

#include "common/profile_keys.h"
#include "core/number_format.h"
#include "core/table_index.h"
#include "engine/engine.h"
#include "menu/menu_script.h"
#include "profile/shop.h"
#include "store/profile_store.h"

namespace cs {

namespace {

// Used in place of the price tables when there is no menu; being empty, it has no valid index, so
// nothing is priced or sold.
const std::vector<int> kNoPrices;

constexpr int Id(MenuScript::Screen screen) { return static_cast<int>(screen); }

}  // namespace

// Built anew on each call, so it follows the current car index. The closing 1 is the id BuyFrom
// hands to UnlockButtonsBuy after a sale.
GarageShop::Shelf GarageShop::CarShelf() const {
    using S = MenuScript::Screen;
    const MenuScript* m = menu();
    const int car = MenuScript::CarIndex;
    return {m ? m->cost_cars : kNoPrices,
            car,
            keys::CarBought(car),
            price_car_text,
            car_price,
            Id(S::Garage),
            Id(S::GarageOwned),
            Id(S::CarPurchase),
            1};
}

// Same layout as CarShelf; its 3 leads UnlockButtonsBuy to the owned track screen, as 2 is taken
// by the short balance.
GarageShop::Shelf GarageShop::TrackShelf() const {
    using S = MenuScript::Screen;
    const MenuScript* m = menu();
    const int track = MenuScript::TrackIndex;
    return {m ? m->cost_tracks : kNoPrices,
            track,
            keys::TrackBought(track),
            price_track_text,
            track_price,
            Id(S::Tracks),
            Id(S::TracksOwned),
            Id(S::TrackPurchase),
            3};
}

void GarageShop::SetScreen(int screen) {
    if (MenuScript* m = menu()) m->SetScreen(static_cast<MenuScript::Screen>(screen));
}

bool GarageShop::Owns(const Shelf& shelf) const { return profile().ReadInt(shelf.ownedKey, 0) == 1; }

// The screen of the item on show: for sale (whose enter step prices the tag) or owned.
void GarageShop::ShowShelf(const Shelf& shelf) {
    // An index without a price leaves the present screen as it is.
    if (!InTable(shelf.prices, shelf.index)) return;
    SetScreen(Owns(shelf) ? shelf.owned : shelf.forSale);
}

void GarageShop::ShowPrice(const Shelf& shelf) {
    if (InTable(shelf.prices, shelf.index) && shelf.priceTag)
        shelf.priceTag->text = FormatCount(shelf.prices[static_cast<size_t>(shelf.index)],
                                           profile().ReadInt(keys::language, keys::kDefaultLanguage)) +
                               money_txt;
}

// Copies the tag's text rather than formatting the price again, so ShowPrice must have filled the
// tag for this item first.
void GarageShop::AskPrice(const Shelf& shelf) {
    if (shelf.askPrice && shelf.priceTag) shelf.askPrice->text = shelf.priceTag->text;
}

// Nothing happens for a bad index, an owned item or during a load; a short balance opens
// the not-enough-money panel over the confirmation.
void GarageShop::BuyFrom(const Shelf& shelf) {
    if (!InTable(shelf.prices, shelf.index)) return;
    // The 1 paired with the owned key is the value Owns compares with.
    const ShopOffer offer = ForSale(keys::TotalMoney, shelf.prices[static_cast<size_t>(shelf.index)],
                                    {{shelf.ownedKey, 1}}, shelf.ownedKey);
    const bool loading = menu() && menu()->loadStarted();
    switch (Buy(profile(), offer, loading)) {
        case Sale::Bought: UnlockButtonsBuy(shelf.boughtId); break;
        case Sale::Short: UnlockButtonsBuy(2); break;
        case Sale::Owned:
        case Sale::Busy: break;
    }
}

void GarageShop::showCarinfo() { ShowShelf(CarShelf()); }
void GarageShop::ShowBuyPanel_car() { SetScreen(CarShelf().purchase); }
void GarageShop::Close_buy_cars() { SetScreen(CarShelf().forSale); }
void GarageShop::BuyCar() { BuyFrom(CarShelf()); }
void GarageShop::showTrackinfo() { ShowShelf(TrackShelf()); }
void GarageShop::ShowBuyPanel_track() { SetScreen(TrackShelf().purchase); }
void GarageShop::Close_buy_tracks() { SetScreen(TrackShelf().forSale); }
void GarageShop::Buy_Track() { BuyFrom(TrackShelf()); }
void GarageShop::ShowCarPrice() { ShowPrice(CarShelf()); }
void GarageShop::ShowTrackPrice() { ShowPrice(TrackShelf()); }
void GarageShop::ShowPrices() {
    ShowCarPrice();
    ShowTrackPrice();
}
void GarageShop::AskCarPrice() { AskPrice(CarShelf()); }
void GarageShop::AskTrackPrice() { AskPrice(TrackShelf()); }

void GarageShop::Close_panel_not_money() { Show(panel_not_money, false); }

// Id 1 is owned and 2 for sale; any other id changes nothing.
void GarageShop::UnlockButtonsCars(int id) {
    if (id == 1) SetScreen(Id(MenuScript::Screen::GarageOwned));
    if (id == 2) SetScreen(Id(MenuScript::Screen::Garage));
}

void GarageShop::UnlockButtonsTrack(int id) {
    if (id == 1) SetScreen(Id(MenuScript::Screen::TracksOwned));
    if (id == 2) SetScreen(Id(MenuScript::Screen::Tracks));
}

// Ids 1 and 3 are a bought car and a bought track, 2 a balance too short. The short case makes no
// screen change, so closing the panel leaves the player where the purchase was tried.
void GarageShop::UnlockButtonsBuy(int id) {
    switch (id) {
        case 1:
        case 3:
            SetScreen(Id(id == 1 ? MenuScript::Screen::GarageOwned : MenuScript::Screen::TracksOwned));
            if (BuySound) BuySound->Play();
            break;
        case 2:
            Show(panel_not_money, true);
            if (ErrorSound) ErrorSound->Play();
            break;
        default: break;
    }
}

}  // namespace cs
