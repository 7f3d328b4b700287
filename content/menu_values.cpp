// The garage's figures: what each car and track costs, the power shown for each car, the
// ranges of the stat bars and the store links.
#include "content/menu_build.h"

namespace cs {

void FillMenuValues(MenuScript& menu) {
    // A new player starts with 6000: the first car and the first track cost 5000 together,
    // so they can drive at once; every later car and track is a goal to save for.
    menu.cost_cars = {3000, 9000, 16000, 26000, 40000, 60000, 90000};
    menu.car_power = {140, 175, 210, 260, 320, 420, 520};
    menu.cost_tracks = {2000, 4000, 6500, 9000, 12000, 16000, 21000, 28000};

    // Bar ranges that fit the seven cars, so every figure sits inside its bar and the cars
    // differ on the bars as they do on the road.
    menu.maxSpeedBar = 300;
    menu.maxWeightBar = 2000;
    menu.maxPowerBar = 600;
    menu.maxEngineRPMBar = 9000;
    menu.maxEngineTorqueBar = 650;
    menu.maxBrakeBar = 6500;

    menu.gameStoreUrl = "https://play.google.com/store/apps/details?id=com.countersteer.drift";
    menu.developerStoreUrl = "https://play.google.com/store/apps/developer?id=Countersteer+Games";
}

}  // namespace cs
