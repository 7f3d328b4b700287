// The menu's texts: the ids of data/texts/ each of the garage's texts shows.
#include <string>

#include "cars/car_catalog.h"
#include "garage/menu_build.h"
#include "localization/quality_names.h"

namespace cs {

namespace menu_texts {
// A const at namespace scope is private to its own file unless an earlier declaration makes it
// extern, so an id used elsewhere, as the settings screen uses kTabGeneral, also needs a
// declaration in an included header. The string is a key into the texts, so a change of wording
// does not belong here.
const texts::Id kSettings{"garage.settings"};
const texts::Id kNotEnoughMoney{"common.not_enough_money"};
const texts::Id kOk{"common.got_it"};
const texts::Id kModeFree{"mode.free"};
const texts::Id kModeFreeHint{"mode.free_hint"};
const texts::Id kModeTime{"mode.time"};
const texts::Id kModeTimeHint{"mode.time_hint"};
const texts::Id kChooseTrack{"garage.choose_track"};
const texts::Id kTabGeneral{"settings.tab_general"};
const texts::Id kTabGraphics{"settings.tab_graphics"};
const texts::Id kTabLanguage{"settings.tab_language"};
const texts::Id kWelcomeTitle{"first_start.welcome_title"};
const texts::Id kWelcomeBody{"first_start.welcome_body"};
const texts::Id kHintTitle{"first_start.hint_title"};
const texts::Id kHintBody{"first_start.hint_body"};
const texts::Id kTestDriveTitle{"first_start.test_drive_title"};
const texts::Id kTestDriveBody{"first_start.test_drive_body"};
const texts::Id kLoading{"common.loading"};
const texts::Id kStats{"garage.stats"};
// Asked before a language is chosen, so in both at once.
const texts::Id kLanguageTitle{"first_start.language_title"};
// Each language under its own name: each file names its own language.
const texts::Id kLanguageName{"language.name"};

namespace {
// car.<index>.name or car.<index>.line, by car index.
std::vector<LanguageTexts> ByCar(const char* what) {
    std::vector<LanguageTexts> out;
    // The position in the vector is the car index, so no car may be skipped or reordered. Car 0
    // with "name" asks for the key car.0.name and lands in out[0].
    for (int car = 0; car < kCarCount; ++car) out.push_back(texts::Pair("car." + std::to_string(car) + "." + what));
    return out;
}
}  // namespace

std::vector<LanguageTexts> CarNames() { return ByCar("name"); }
std::vector<LanguageTexts> CarLines() { return ByCar("line"); }
}  // namespace menu_texts

// Has to run before BuildCustomizeWindows, which reads back_str for its bar and the four upgrade
// names for the purchase question while it builds.
void FillMenuTexts(LanguageScript& l) {
    l.font_text = {Font{"DejaVuSans"}, Font{"DejaVuSans-Bold"}};
    l.free_money_str = texts::Pair("garage.free_money");
    l.more_games_str = texts::Pair("garage.more_games");
    l.rate_game_str = texts::Pair("garage.rate_game");
    l.buy_str = texts::Pair("common.buy");
    l.weight_str = texts::Pair("garage.weight");
    l.power_str = texts::Pair("garage.power");
    l.cuztomize_str = texts::Pair("garage.customize");
    l.start_str = texts::Pair("garage.race");
    l.title_buy_car_str = texts::Pair("common.buy_car_question");
    l.title_buy_track_str = texts::Pair("common.buy_track_question");
    l.color_str = texts::Pair("common.body_colour");
    l.color_rims_str = texts::Pair("common.rim_colour");
    l.enable_sound_str = texts::Pair("common.sound");
    // Ordered from the lowest level up, and at least six entries are needed. The settings buttons
    // count from 1, so quality[2], medium, belongs to the button that passes 3 and to
    // quality_mark[2].
    const auto& quality = QualityNames();
    l.very_low_str = quality[0];
    l.low_str = quality[1];
    l.medium_str = quality[2];
    l.high_str = quality[3];
    l.very_high_str = quality[4];
    l.ultra_str = quality[5];
    l.select_mode_str = texts::Pair("garage.select_mode");
    l.back_str = texts::Pair("common.back");
    l.upgrade_str = texts::Pair("garage.upgrade");
    // This and the three names below it also name the kinds in the upgrade question, through
    // FillOfferTexts, so another key here changes that question too.
    l.speed_str = texts::Pair("garage.top_speed");
    l.brake_str = texts::Pair("garage.brakes");
    l.enginerpm_str = texts::Pair("garage.engine_rpm");
    l.enginetorque_str = texts::Pair("garage.torque");
    l.next_str = texts::Pair("common.next");
    l.yes_str = texts::Pair("common.yes");
    l.no_str = texts::Pair("common.no");
}

}  // namespace cs
