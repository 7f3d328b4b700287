#include "menu/menu_script.h"

#include "common/loading_screen.h"
#include "common/profile_keys.h"
#include "core/table_index.h"
#include "engine/engine.h"
#include "profile/shop.h"
#include "race/camera_move.h"

namespace cs {

// ---- start-up ---------------------------------------------------------------------------

void MenuScript::Start() {
    money_txt = " $";
    if (!profile().Contains(keys::SetCar)) profile().WriteInt(keys::SetCar, 0);
    TrackIndex = 0;
    CarIndex = 0;
    SpawnDisplayedCar();
    showCarinfo();
    if (!profile().Contains(keys::Control)) profile().WriteString(keys::Control, "button");
    if (!profile().Contains(keys::Audio)) profile().WriteString(keys::Audio, "ON");
    if (camera) camera->distance = cameraDistance;
    ApplyStoredSettings();
    SetBarMaxima();
}

void MenuScript::SetScreen(Screen s) { screens.Show(static_cast<int>(s)); }

// ---- the two shops ----------------------------------------------------------------------

MenuScript::Shelf MenuScript::CarShelf() const {
    return {cost_cars, CarIndex,       keys::CarBought(CarIndex), price_car_text,
            car_price, Screen::Garage, Screen::GarageOwned,       Screen::CarPurchase,
            1};
}

MenuScript::Shelf MenuScript::TrackShelf() const {
    return {cost_tracks,
            TrackIndex,
            keys::TrackBought(TrackIndex),
            price_track_text,
            track_price,
            Screen::Tracks,
            Screen::TracksOwned,
            Screen::TrackPurchase,
            3};
}

bool MenuScript::Owns(const Shelf& shelf) const { return profile().ReadInt(shelf.ownedKey, 0) == 1; }

// The screen of the item on show: for sale with its price on the tag, or owned.
void MenuScript::ShowShelf(const Shelf& shelf) {
    if (!InTable(shelf.prices, shelf.index)) return;
    if (Owns(shelf)) {
        SetScreen(shelf.owned);
        return;
    }
    SetScreen(shelf.forSale);
    if (shelf.priceTag)
        shelf.priceTag->text = std::to_string(shelf.prices[static_cast<size_t>(shelf.index)]) + money_txt;
}

void MenuScript::OpenPurchase(const Shelf& shelf) {
    SetScreen(shelf.purchase);
    if (shelf.askPrice && shelf.priceTag) shelf.askPrice->text = shelf.priceTag->text;
}

// Nothing happens for a bad index, an owned item or during a load; a short balance opens
// the not-enough-money panel over the confirmation.
void MenuScript::BuyFrom(const Shelf& shelf) {
    if (!InTable(shelf.prices, shelf.index)) return;
    const ShopOffer offer = ForSale(keys::TotalMoney, shelf.prices[static_cast<size_t>(shelf.index)],
                                    {{shelf.ownedKey, 1}}, shelf.ownedKey);
    switch (Buy(profile(), offer, loadStarted_)) {
        case Sale::Bought: UnlockButtonsBuy(shelf.boughtId); break;
        case Sale::Short: UnlockButtonsBuy(2); break;
        case Sale::Owned:
        case Sale::Busy: break;
    }
}

void MenuScript::UnlockButtonsBuy(int id) {
    switch (id) {
        case 1:
        case 3:
            SetScreen(id == 1 ? Screen::GarageOwned : Screen::TracksOwned);
            if (BuySound) BuySound->Play();
            break;
        case 2:
            if (panel_not_money) panel_not_money->SetActive(true);
            if (ErrorSound) ErrorSound->Play();
            break;
        default: break;
    }
}

void MenuScript::Close_panel_not_money() {
    if (panel_not_money) panel_not_money->SetActive(false);
}

// ---- loading ----------------------------------------------------------------------------

Routine MenuScript::LoadAsync(int SceneIndex) { return LoadAsync(SceneIndex, {}); }

Routine MenuScript::LoadAsync(int SceneIndex, std::any run) {
    loadStarted_ = true;
    load_ = engine().scenes().LoadSceneAsync(SceneIndex, std::move(run));
    if (!load_) {
        loadStarted_ = false;  // an unknown scene: the menu stays usable
        return {};
    }
    SetScreen(Screen::Loading);
    return FollowLoad(LoadingScreen::Of(*this), load_);
}

}  // namespace cs
