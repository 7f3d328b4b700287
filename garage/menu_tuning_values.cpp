// The upgrade panel's step prices and the texts of the tuning screen and the upgrade panel,
// index 0 Russian, index 1 English. The part prices are the part kinds' rows
// (cars/car_model.cpp).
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
const LanguageTexts kTuning = {"Тюнинг", "Tuning"};
const LanguageTexts kParts = {"Обвес", "Body parts"};
const LanguageTexts kPartKinds[kItemTypeCount] = {
    {"Диски", "Rims"},
    {"Зеркала", "Mirrors"},
    {"Спойлеры", "Spoilers"},
    {"Передний бампер", "Front bumper"},
    {"Задний бампер", "Rear bumper"},
    {"Пороги", "Side skirts"},
    {"Обвесы", "Body kits"},
};
const LanguageTexts kBuyPart = {"Купить эту деталь?", "Buy this part?"};
const LanguageTexts kBuy = {"Купить", "Buy"};
const LanguageTexts kClose = {"Закрыть", "Close"};
const LanguageTexts kBodyPaint = {"Цвет кузова", "Body colour"};
const LanguageTexts kRimPaint = {"Цвет дисков", "Rim colour"};
const LanguageTexts kUpgrades = {"Улучшения", "Upgrades"};
const LanguageTexts kStockFigures = {"Характеристики с улучшениями", "Figures with its upgrades"};
const LanguageTexts kCountersOnly = {"Кнопки «+» только считают на экране: машину они не меняют.",
                                     "The + buttons only count on screen: they do not change the car."};
const LanguageTexts kDetails = {"Характеристики", "Figures"};
const LanguageTexts kBackToParts = {"К деталям", "Back to parts"};
const LanguageTexts kLevel = {"Уровень", "Level"};
const LanguageTexts kNextStep = {"Следующий шаг", "Next step"};
const LanguageTexts kNotEnoughMoney = {"Не хватает денег.\nЗаработайте их в заездах!",
                                       "Not enough money.\nEarn more on the track!"};
const LanguageTexts kOk = {"Понятно", "OK"};
}  // namespace tuning_texts

}  // namespace cs
