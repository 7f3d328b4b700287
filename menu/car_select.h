#pragma once
// CarSelect: the alternate car screen. It switches car models in place and sells cars 1..5 at
// fixed prices (Offer rows, by car index) under the garage's own ownership keys, so a car
// bought on either set of screens is owned on both; car 0 is always drivable here and never
// sold. Its car index is process-wide (AlternateChoice), 0 at every start of the screen.
//
// A short balance shows the warning panel instead of a confirmation that would then refuse;
// a car priced in gold can be paid in money too (Offer::moneyPrice), since no run pays gold.
#include <vector>

#include "core/fields.h"
#include "engine/component.h"
#include "engine/ui.h"
#include "engine/ui_types.h"
#include "menu/menu.h"
#include "menu/offer.h"

namespace cs {

class Text;

class CarSelect : public Component {
    CS_COMPONENT(CarSelect)
public:
    std::vector<Ref<GameObject>> CarMeshObj;
    std::vector<Offer> cars;  // by car index, 0..5
    std::string ownedLabel = "Select";
    Ref<Text> price_text;
    Ref<GameObject> buyButton, playButton, buy_panel, panel_notmoney, panel_select, Track_mode, top_panel, bottom_panel;
    Ref<Menu> menu;  // whose screens the car screen, its confirmation and the modes are
    CS_FIELDS(CarMeshObj, price_text, buyButton, playButton, buy_panel, panel_notmoney, panel_select, Track_mode,
              top_panel, bottom_panel)

    static int& CarIndex();

    void Start() override;
    void Update() override;

    void PrevCar();
    void NextCar();
    void BuyButton();
    void BuyPanel();
    void BuyCar();
    void NotMoney();
    void Not();
    void PlayButton();
    void BackSelection();

private:
    const Offer* Current() const;
    // The currency and price the player would pay now: the offer's own currency when it
    // suffices, else money when the offer takes money; nullptr when neither suffices.
    const std::string* Payable(const Offer& offer, int& price) const;
    void Step(int delta);
    void showCarinfo();
};

}  // namespace cs
