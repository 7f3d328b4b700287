// The garage's figures: what each car and track costs, the power shown for each car, the
// ranges of the stat bars and the store links.
#include "garage/menu_build.h"
#include "menu/car_carousel.h"

namespace cs {

void FillMenuValues(MenuBuild& b) {
    MenuScript& menu = *b.menu;
    CarCarousel& cars = *b.carousel;
    // A new player starts with 6000: the first car and the first track cost 5000 together,
    // so they can drive at once; every later car and track is a goal to save for. Priced
    // against what a keyboard player earns on the first track (a mode-1 win pays about 1150):
    // the first purchases take four to six runs, the later ones more and more
    // (countersteer_keyboard_runs --economy prints the table).
    menu.cost_cars = {3000, 6000, 7500, 10000, 15000, 21000, 30000};
    cars.car_power = {136, 176, 217, 274, 322, 389, 466};  // hp: each car's peak, at its rev limit
    menu.cost_tracks = {2000, 4500, 7000, 10500, 15000, 21000, 28000, 35000};

    // Bar ranges that fit the seven cars, so every figure sits inside its bar and the cars
    // differ on the bars as they do on the road.
    cars.maxSpeedBar = 300;
    cars.maxWeightBar = 2000;
    cars.maxPowerBar = 600;
    cars.maxEngineRPMBar = 9000;
    cars.maxEngineTorqueBar = 650;
    cars.maxBrakeBar = 6500;

    menu.gameStoreUrl = "https://play.google.com/store/apps/details?id=com.countersteer.drift";
    menu.developerStoreUrl = "https://play.google.com/store/apps/developer?id=Countersteer+Games";
}

}  // namespace cs
