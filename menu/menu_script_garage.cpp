// MenuScript: the garage's car carousel, its stat bars and the car purchase.
#include "menu/menu_script.h"

#include "common/profile_keys.h"
#include "common/tags.h"
#include "core/table_index.h"
#include "engine/engine.h"
#include "engine/rigidbody.h"
#include "net/url_opener.h"
#include "race/score_drift.h"
#include "store/profile_store.h"
#include "vehicle/vehicle_controller.h"

namespace cs {

namespace {

// A bar not assigned in the scene is skipped, so a menu may show fewer than six.
void SetBar(const Ref<Slider>& bar, float value) {
    if (bar) bar->SetValue(value);
}

void SetBarMax(const Ref<Slider>& bar, float maximum) {
    if (bar) bar->maxValue = maximum;
}

}  // namespace

// Each bar has its own full-scale value, because speed, mass, torque and the rest are in different
// units.
void MenuScript::SetBarMaxima() {
    SetBarMax(VehicleSpeed, maxSpeedBar);
    SetBarMax(VehicleWeight, maxWeightBar);
    SetBarMax(VehiclePower, maxPowerBar);
    SetBarMax(VehicleEngineRPM, maxEngineRPMBar);
    SetBarMax(VehicleEngineTorque, maxEngineTorqueBar);
    SetBarMax(VehicleBrake, maxBrakeBar);
}

void MenuScript::Update() { ReadStatBars(); }

// The bars read the controller every frame, so upgrades applied to the car show at once.
void MenuScript::ReadStatBars() {
    // With no car on display the bars keep their last values.
    GameObject* car = playerObj.get();
    if (!car) return;
    if (auto* controller = car->Get<VehicleController>()) {
        SetBar(VehicleSpeed, controller->maxSpeed);
        SetBar(VehicleEngineRPM, controller->maxEngineRPM);
        SetBar(VehicleEngineTorque, controller->engineTorque);
        SetBar(VehicleBrake, controller->brakeTorque);
        // Cleared on every frame, so an engine switched on elsewhere is off again at the next
        // Update.
        controller->engineRunning = false;
    }
    // Mass comes from the body and power from a table by car index, so both bars are filled even
    // for a car without a controller.
    if (auto* body = car->Get<Rigidbody>()) SetBar(VehicleWeight, body->mass);
    if (InTable(car_power, CarIndex))
        SetBar(VehiclePower, static_cast<float>(car_power[static_cast<size_t>(CarIndex)]));
}

// A missing template, an index outside Cars or an unset point spawns nothing and leaves playerObj
// as it was.
void MenuScript::SpawnDisplayedCar() {
    if (!InTable(Cars, CarIndex) || !point) return;
    GameObject* templateCar = Cars[static_cast<size_t>(CarIndex)].get();
    if (!templateCar) return;
    GameObject& car = scene().Instantiate(*templateCar, point->transform.position(), point->transform.rotation());
    playerObj = car;
    // The car on display is only looked at, so its drift scoring is switched off.
    if (auto* scoring = car.Get<ScoreDrift>()) scoring->SetEnabled(false);
}

// The car on display carries one of the car tags; only objects that are cars are removed,
// so a scene object that happens to share a tag is never taken for the car.
void MenuScript::RemoveDisplayedCar() {
    static const char* const kCarTags[] = {tags::Player_Car, tags::Player, tags::Untagged};
    // Each pass removes at most one car per tag, and there are as many passes as templates: with 4
    // templates up to 12 cars can go, which also clears extra copies.
    for (size_t pass = 0; pass < Cars.size(); ++pass) {
        for (const char* tag : kCarTags) {
            for (GameObject* found : scene().FindGameObjectsWithTag(tag)) {
                if (!found->Get<VehicleController>()) continue;
                scene().Destroy(*found);
                // Leaves the list after a removal; the next pass searches the scene again.
                break;
            }
        }
    }
}

void MenuScript::StepCar(int step) {
    if (Cars.empty()) return;
    // The order matters: SpawnDisplayedCar reads the new index, and the old car has to go first
    // because RemoveDisplayedCar picks by tag and controller and could take the new car as well.
    CarIndex = WrapIndex(CarIndex, step, static_cast<int>(Cars.size()));
    RemoveDisplayedCar();
    SpawnDisplayedCar();
    profile().WriteInt(keys::SetCar, CarIndex);
    showCarinfo();
}

void MenuScript::PrevCar() { StepCar(-1); }
void MenuScript::NextCar() { StepCar(+1); }

void MenuScript::showCarinfo() { ShowShelf(CarShelf()); }

// An id other than 1 or 2 leaves the screen as it is.
void MenuScript::UnlockButtonsCars(int id) {
    if (id == 1) SetScreen(Screen::GarageOwned);
    if (id == 2) SetScreen(Screen::Garage);
}

void MenuScript::ShowBuyPanel_car() { OpenPurchase(CarShelf()); }
// Returns straight to the for-sale screen without reading ownership again.
void MenuScript::Close_buy_cars() { SetScreen(Screen::Garage); }
void MenuScript::BuyCar() { BuyFrom(CarShelf()); }
// Goes through showCarinfo instead of naming a screen, since the car may be owned or for sale.
void MenuScript::BackGarage_btn() { showCarinfo(); }

void MenuScript::more_rate_games_btn(int id) {
    const std::string& url = id == 2 ? gameStoreUrl : id == 1 ? developerStoreUrl : std::string();
    if (!url.empty()) engine().urls().Open(url);
}

}  // namespace cs
