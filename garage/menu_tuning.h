#pragma once
// The garage's customise windows and tuning screen (menu_tuning.cpp, menu_tuning_shop.cpp):
// the upgrade prices and the texts (menu_tuning_values.cpp), shared by the two builders.

#include "common/item_type.h"
#include "localization/language_table.h"
#include "localization/texts.h"

namespace cs {

class T_Shop;
class UpgradeSystem;

namespace tuning_values {

void FillUpgradePrices(UpgradeSystem& upgrades);

}  // namespace tuning_values

namespace tuning_texts {
extern const texts::Id kTuning, kParts, kPartKinds[kItemTypeCount], kBuyPart, kBuy, kClose, kBodyPaint, kRimPaint,
    kUpgrades, kStockFigures, kFiguresNote, kDetails, kBackToParts, kLevel, kNextStep, kNotEnoughMoney, kOk,
    kBuyUpgrade, kUpgradeStep, kUpgradeMoneyShort, kUpgradeTop, kUpgradeNotOwned, kYes, kNo, kFiguresNow,
    kFiguresFactory, kSprint, kPower, kGrip, kUnitKmh, kUnitSeconds, kUnitHp, kUnitNm, kUnitRpm, kUnitKg;
}  // namespace tuning_texts

}  // namespace cs
