#include "tuning/tuning_car.h"

#include <string>

#include "common/garage_choice.h"
#include "core/number_format.h"
#include "core/saturating.h"
#include "core/table_index.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "race/upgrade_loader.h"
#include "vehicle/vehicle_controller.h"

namespace cs {

// The copy stands under a hidden object, so it never wakes: no physics body, no second car
// on display, no holder the selectors could take for the car on display.
GameObject* TuningCar::CopyOf(int carIndex) {
    if (copied_ == carIndex && playerObj) return playerObj.get();
    if (playerObj) scene().Destroy(*playerObj);
    playerObj = nullptr;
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

void TuningCar::InfoMods() {
    GameObject* copy = CopyOf(GarageChoice::carIndex);
    const VehicleController* controller = copy ? copy->Get<VehicleController>() : nullptr;
    if (!controller) return;
    // The figures the car drives with: its upgrades applied, as the garage's bars show them.
    if (auto* upgrades = copy->Get<UpgradeLoader>()) upgrades->Apply();
    SetText(torque_tex, " " + FormatSingle(controller->engineTorque));
    SetText(engine_tex, " " + FormatSingle(controller->maxEngineRPM));
    SetText(speed_tex, " " + FormatSingle(controller->maxSpeed));
}

void TuningCar::Count(int& counter, int& lastStep, int step, const Ref<Text>& text) {
    counter = SaturatingAdd(counter, step);
    lastStep = step;
    SetText(text, " " + std::to_string(counter));
}

void TuningCar::AddSpeed() { Count(speed_car, speed_plus, 10, speed_text_plus); }
void TuningCar::AddEngine_rpm() { Count(engine, engine_plus, 1000, engine_tex_plus); }
void TuningCar::AddTorque() { Count(torque, torque_plus, 10, torque_tex_plus); }
void TuningCar::MinusMass() { Count(mass_car, mass_plus, 100, mass_tex_plus); }
void TuningCar::AddBrakeTorque() { Count(brake_torque, brake_torque_plus, 10, brake_torque_tex_plus); }

}  // namespace cs
