// The upgrade panel's step prices and the texts of the tuning screen and the upgrade panel,
// by their ids in data/texts/. The part prices are the part kinds' rows (cars/car_model.cpp).
//
// The prices fit the first track's pay: a new player has 1000 left after the first car and
// track, and a first cheap part (750-2250) with a first upgrade step (1500-2700) takes two
// to four wins of mode 1 on top of that for a keyboard player (README, the economy table).
#include "garage/menu_tuning.h"
#include "tuning/upgrade_system.h"

namespace cs {

namespace tuning_values {

void FillUpgradePrices(UpgradeSystem& u) {
    u.speedPrice = {2250, 3750, 6000, 9000, 13500};
    u.brakePrice = {1500, 2700, 4500, 6750, 10500};
    u.enginetorquePrice = {2700, 4500, 6750, 10500, 15000};
    u.enginerpmPrice = {1800, 3300, 5250, 8250, 12000};
}

}  // namespace tuning_values

namespace tuning_texts {
const texts::Id kTuning{"tuning.title"};
const texts::Id kParts{"tuning.parts"};
const texts::Id kPartKinds[kItemTypeCount] = {
    {"tuning.part.rims"},        {"tuning.part.mirrors"},     {"tuning.part.spoilers"},  {"tuning.part.front_bumper"},
    {"tuning.part.rear_bumper"}, {"tuning.part.side_skirts"}, {"tuning.part.body_kits"},
};
const texts::Id kBuyPart{"tuning.buy_part_question"};
const texts::Id kBuy{"common.buy"};
const texts::Id kClose{"common.close"};
const texts::Id kBodyPaint{"common.body_colour"};
const texts::Id kRimPaint{"common.rim_colour"};
const texts::Id kUpgrades{"common.upgrades"};
const texts::Id kStockFigures{"tuning.figures_title"};
const texts::Id kFiguresNote{"tuning.figures_note"};
const texts::Id kDetails{"tuning.figures"};
const texts::Id kBackToParts{"tuning.back_to_parts"};
const texts::Id kLevel{"common.level"};
const texts::Id kNextStep{"tuning.next_step"};
const texts::Id kNotEnoughMoney{"common.not_enough_money"};
const texts::Id kOk{"common.got_it"};
const texts::Id kBuyUpgrade{"tuning.upgrade_question"};
const texts::Id kUpgradeStep{"tuning.upgrade_step"};
const texts::Id kUpgradeMoneyShort{"tuning.upgrade_money_short"};
const texts::Id kUpgradeTop{"tuning.upgrade_top"};
const texts::Id kUpgradeNotOwned{"tuning.upgrade_not_owned"};
const texts::Id kYes{"common.yes"};
const texts::Id kNo{"common.no"};
const texts::Id kFiguresNow{"tuning.figures_now"};
const texts::Id kFiguresFactory{"tuning.figures_factory"};
const texts::Id kSprint{"tuning.sprint"};
const texts::Id kPower{"tuning.power"};
const texts::Id kGrip{"tuning.grip"};
const texts::Id kUnitKmh{"common.kmh"};
const texts::Id kUnitSeconds{"tuning.unit_seconds"};
const texts::Id kUnitHp{"tuning.unit_hp"};
const texts::Id kUnitNm{"tuning.unit_nm"};
const texts::Id kUnitRpm{"tuning.unit_rpm"};
const texts::Id kUnitKg{"tuning.unit_kg"};
}  // namespace tuning_texts

}  // namespace cs
