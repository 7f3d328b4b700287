/*
 * Fills the figures panel from an inactive copy of the chosen car. Each Update runs InfoMods,
 * which gets the copy from CopyOf, applies its upgrades and compares the car index and four
 * controller figures with those last written. Only on a difference does Write turn the current and
 * factory sheets into texts.
 */
#include "tuning/tuning_car.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "common/garage_choice.h"
#include "core/number_format.h"
#include "core/table_index.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "race/upgrade_loader.h"
#include "vehicle/vehicle_controller.h"

namespace cs {

namespace {

// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3.
std::string Whole(float value) { return std::to_string(static_cast<long>(std::lround(value))); }

std::string Fixed(float value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

}  // namespace

// The copy stands under a hidden object, so it never wakes: no physics body, no second car
// on display, no holder the selectors could take for the car on display.
GameObject* TuningCar::CopyOf(int carIndex) {
    // The copy is reused until the car index changes, so Update does not instantiate a model each
    // frame.
    if (copied_ == carIndex && playerObj) return playerObj.get();
    if (playerObj) scene().Destroy(*playerObj);
    playerObj = nullptr;
    // Reset before the look-up, so an index without a model does not leave the old car's number
    // behind.
    copied_ = -1;
    GameObject* model = InTable(CarMeshObj, carIndex) ? CarMeshObj[static_cast<size_t>(carIndex)].get() : nullptr;
    if (!model) return nullptr;
    if (!parking_) {
        GameObject& parking = scene().CreateObject("TuningCar_parking");
        parking.SetActive(false);
        parking_ = parking;
    }
    playerObj = scene().Instantiate(*model, {}, {}, parking_.get());
    copied_ = carIndex;
    return playerObj.get();
}

std::vector<std::string> TuningCar::Texts(const CarSheet& s) {
    // A sprint time of zero or below prints the dash; 7.46 prints as 7.5.
    return {" " + FormatSingle(s.topSpeedKmh),
            s.zeroTo100Seconds > 0 ? Fixed(s.zeroTo100Seconds, 1) : "\u2014",
            Whole(s.powerHp),
            " " + FormatSingle(s.engineTorqueNm),
            " " + FormatSingle(s.maxEngineRpm),
            Whole(s.brakeTorqueNm),
            Fixed(s.gripG, 2),
            Whole(s.massKg)};
}

void TuningCar::Write(const CarSheet& now, const CarSheet& factory) {
    // The rows stand in the order of Texts. A figure added there needs a row here, or the loop
    // reads past this array.
    const Ref<Text>* rows[] = {&speed_tex,  &sprint_tex,       &power_tex, &torque_tex,
                               &engine_tex, &brake_torque_tex, &grip_tex,  &mass_tex};
    const std::vector<std::string> nowTexts = Texts(now), factoryTexts = Texts(factory);
    for (size_t i = 0; i < nowTexts.size(); ++i) {
        SetText(*rows[i], nowTexts[i]);
        // A stock_tex shorter than the rows is allowed; the remaining factory figures are left
        // out.
        if (i < stock_tex.size()) SetText(stock_tex[i], factoryTexts[i]);
    }
}

void TuningCar::InfoMods() {
    GameObject* copy = CopyOf(GarageChoice::carIndex);
    VehicleController* controller = copy ? copy->Get<VehicleController>() : nullptr;
    if (!controller) return;
    // The figures the car drives with: its upgrades applied, as the garage's bars show them.
    if (auto* upgrades = copy->Get<UpgradeLoader>()) upgrades->Apply();
    const CarDefinition& car = controller->definition;
    // Read after Apply, so an upgrade bought while the panel is open shows up as a changed figure.
    const DriveFigures now{controller->maxSpeed, controller->engineTorque, controller->maxEngineRPM,
                           controller->brakeTorque};
    if (written_ == copied_ && now == writtenFigures_) return;
    written_ = copied_;
    writtenFigures_ = now;
    Write(SheetOf(car, now), SheetOf(car, FactoryFigures(car)));
}

}  // namespace cs
