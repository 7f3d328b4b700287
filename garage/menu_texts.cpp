// The menu's texts: index 0 Russian, index 1 English.
#include "garage/menu_build.h"
#include "localization/quality_names.h"

namespace cs {

namespace menu_texts {
const LanguageTexts kSettings = {"Настройки", "Settings"};
const LanguageTexts kNotEnoughMoney = {"Не хватает денег.\nЗаработайте их в заездах!",
                                       "Not enough money.\nEarn more on the track!"};
const LanguageTexts kOk = {"Понятно", "OK"};
const LanguageTexts kModeFree = {"Свободный дрифт", "Free drift"};
const LanguageTexts kModeFreeHint = {"Без таймера: награда — пятая часть очков",
                                     "No clock: earn a fifth of your points"};
const LanguageTexts kModeTime = {"Дрифт на время", "Time attack"};
const LanguageTexts kModeTimeHint = {"Успейте до конца отсчёта: половина очков",
                                     "Beat the clock: earn half your points"};
const LanguageTexts kChooseTrack = {"Выберите трассу", "Choose a track"};
const LanguageTexts kTabGeneral = {"Общие", "General"};
const LanguageTexts kTabGraphics = {"Графика", "Graphics"};
const LanguageTexts kTabLanguage = {"Язык", "Language"};
const LanguageTexts kWelcomeTitle = {"Добро пожаловать в Countersteer!", "Welcome to Countersteer!"};
const LanguageTexts kWelcomeBody = {
    "Купите первую машину и трассу, выберите режим\nи войдите в занос. Чем дольше дрифт, тем больше денег.",
    "Buy your first car and track, pick a mode\nand start sliding. The longer the drift, the bigger the pay."};
const LanguageTexts kHintTitle = {"С чего начать", "Getting started"};
const LanguageTexts kHintBody = {"Стрелками листайте машины, купите одну и нажмите «Далее».",
                                 "Browse the cars with the arrows, buy one and press Next."};
const LanguageTexts kTestDriveTitle = {"Тест-драйв", "Test drive"};
const LanguageTexts kTestDriveBody = {"Прокатиться по первой трассе прямо сейчас?",
                                      "Take the first track for a spin right now?"};
const LanguageTexts kLoading = {"Загрузка…", "Loading…"};
const LanguageTexts kStats = {"Характеристики", "Performance"};
const std::vector<LanguageTexts> kCarNames = {
    {"Хэтч", "Hatch"},  {"Купе", "Coupe"},     {"Родстер", "Roadster"}, {"Седан", "Sedan"},
    {"Спорт", "Sport"}, {"Маслкар", "Muscle"}, {"Суперкар", "Super"},
};
const std::vector<LanguageTexts> kCarLines = {
    {"Неспешный и добрый: ждёт даже запоздалых рук.", "Gentle and forgiving: it waits for a late hand."},
    {"Послушное купе, чуть мощнее и так же прощает ошибки.", "A forgiving coupe with a little more punch."},
    {"Короткий и вёрткий: быстро крутится и любит угол.", "Short and nimble: it rotates fast and runs wide."},
    {"Длинный и спокойный: самые ровные заносы.", "Long and calm: the steadiest slides."},
    {"Острый и быстрый, любит точные руки.", "Sharp and quick, it rewards a precise hand."},
    {"Тяжёлый момент выносит корму по первому желанию.", "Heavy torque swings the tail out at will."},
    {"Самый быстрый из всех. Укротите его.", "The fastest of them all. Tame it."},
};
// Asked before a language is chosen, so in both at once.
const LanguageTexts kLanguageTitle = {"Язык · Language", "Язык · Language"};
}  // namespace menu_texts

void FillMenuTexts(LanguageScript& l) {
    l.font_text = {Font{"DejaVuSans"}, Font{"DejaVuSans-Bold"}};
    l.free_money_str = {"Бесплатные деньги", "Free money"};
    l.more_games_str = {"Другие игры", "More games"};
    l.rate_game_str = {"Оценить игру", "Rate the game"};
    l.buy_str = {"Купить", "Buy"};
    l.weight_str = {"Масса", "Weight"};
    l.power_str = {"Мощность", "Power"};
    l.cuztomize_str = {"Тюнинг", "Customize"};
    l.start_str = {"Поехали!", "Race!"};
    l.title_buy_car_str = {"Купить эту машину?", "Buy this car?"};
    l.title_buy_track_str = {"Купить эту трассу?", "Buy this track?"};
    l.color_str = {"Цвет кузова", "Body colour"};
    l.color_rims_str = {"Цвет дисков", "Rim colour"};
    l.enable_sound_str = {"Звук", "Sound"};
    const auto& quality = QualityNames();
    l.very_low_str = quality[0];
    l.low_str = quality[1];
    l.medium_str = quality[2];
    l.high_str = quality[3];
    l.very_high_str = quality[4];
    l.ultra_str = quality[5];
    l.select_mode_str = {"Выберите режим", "Select a mode"};
    l.back_str = {"Назад", "Back"};
    l.upgrade_str = {"Улучшить", "Upgrade"};
    l.speed_str = {"Скорость", "Top speed"};
    l.brake_str = {"Тормоза", "Brakes"};
    l.enginerpm_str = {"Обороты", "Engine RPM"};
    l.enginetorque_str = {"Крутящий момент", "Torque"};
    l.next_str = {"Далее", "Next"};
    l.yes_str = {"Да", "Yes"};
    l.no_str = {"Нет", "No"};
}

}  // namespace cs
