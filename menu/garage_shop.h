#pragma once
// GarageShop: the garage's two shops, the cars and the tracks. Each shows the item on show
// for sale (its price on the tag under the screen) or owned, asks before it sells, sells
// through the one shop (profile/shop.h) and warns when the balance is short. The car and
// track operations are one code with their row (a Shelf).
//
// Guards beyond the plain rules: an owned item is never sold again, nothing is sold once a
// load has started (MenuScript::loadStarted), and an index outside the price tables does
// nothing.
#include <string>
#include <vector>

#include "core/fields.h"
#include "engine/audio.h"
#include "engine/ui.h"
#include "menu/menu_part.h"

namespace cs {

class GarageShop : public MenuPart {
    CS_COMPONENT(GarageShop)
public:
    Ref<Text> price_car_text, price_track_text;  // the tag's price, car or track
    Ref<GameObject> Cost;                        // the price tag, shared by the car and track screens
    Ref<GameObject> unlock_car_btn, unlock_track_btn;
    Ref<GameObject> buy_car_panel, buy_track_panel;
    Ref<Text> car_price, track_price;  // the confirmations' prices
    Ref<GameObject> panel_not_money;
    Ref<AudioSource> BuySound;    // a purchase went through
    Ref<AudioSource> ErrorSound;  // a purchase the balance does not cover
    std::string money_txt = " $";
    CS_FIELDS(price_car_text, Cost, unlock_car_btn, buy_car_panel, car_price, panel_not_money, BuySound, ErrorSound,
              price_track_text, unlock_track_btn, buy_track_panel, track_price)

    // The car screen for the car on display: for sale or owned.
    void showCarinfo();
    void ShowBuyPanel_car();
    void Close_buy_cars();
    void BuyCar();
    // The track screen for the track on show.
    void showTrackinfo();
    void ShowBuyPanel_track();
    void Close_buy_tracks();
    void Buy_Track();
    void Close_panel_not_money();
    // 1: the car on display is owned, 2: it is for sale.
    void UnlockButtonsCars(int id);
    // 1: a car was bought, 2: the balance was short, 3: a track was bought.
    void UnlockButtonsBuy(int id);
    // 1: the track on show is owned, 2: it is for sale.
    void UnlockButtonsTrack(int id);

    // The screens' enter steps: the price on the tag, and the tag's price on a confirmation.
    void ShowCarPrice();
    void ShowTrackPrice();
    // Both price tags written anew, in the language chosen now.
    void ShowPrices();
    void AskCarPrice();
    void AskTrackPrice();

private:
    struct Shelf {
        const std::vector<int>& prices;
        int index;
        std::string ownedKey;       // "car3_buy", "track0_buy"
        const Ref<Text>& priceTag;  // the price on the tag under the screen
        const Ref<Text>& askPrice;  // the price on the confirmation
        int forSale, owned, purchase;
        int boughtId;  // UnlockButtonsBuy's id for a purchase
    };
    Shelf CarShelf() const;
    Shelf TrackShelf() const;
    bool Owns(const Shelf& shelf) const;
    void ShowShelf(const Shelf& shelf);
    void ShowPrice(const Shelf& shelf);
    void AskPrice(const Shelf& shelf);
    void BuyFrom(const Shelf& shelf);
    void SetScreen(int screen);
};

}  // namespace cs
