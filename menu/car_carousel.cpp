#include "menu/car_carousel.h"

#include "common/profile_keys.h"
#include "common/tags.h"
#include "core/table_index.h"
#include "engine/engine.h"
#include "engine/rigidbody.h"
#include "menu/garage_shop.h"
#include "menu/menu_script.h"
#include "net/url_opener.h"
#include "race/camera_move.h"
#include "race/score_drift.h"
#include "store/profile_store.h"
#include "vehicle/vehicle_controller.h"

namespace cs {

namespace {

void SetBar(const Ref<Slider>& bar, float value) {
    if (bar) bar->SetValue(value);
}

void SetBarMax(const Ref<Slider>& bar, float maximum) {
    if (bar) bar->maxValue = maximum;
}

}  // namespace

void CarCarousel::Begin() {
    SpawnDisplayedCar();
    if (camera) camera->distance = cameraDistance;
    SetBarMaxima();
}

void CarCarousel::SetBarMaxima() {
    SetBarMax(VehicleSpeed, maxSpeedBar);
    SetBarMax(VehicleWeight, maxWeightBar);
    SetBarMax(VehiclePower, maxPowerBar);
    SetBarMax(VehicleEngineRPM, maxEngineRPMBar);
    SetBarMax(VehicleEngineTorque, maxEngineTorqueBar);
    SetBarMax(VehicleBrake, maxBrakeBar);
}

void CarCarousel::Update() { ReadStatBars(); }

// The bars read the controller every frame, so upgrades applied to the car show at once.
void CarCarousel::ReadStatBars() {
    MenuScript* m = menu();
    GameObject* car = m ? m->playerObj.get() : nullptr;
    if (!car) return;
    if (auto* controller = car->Get<VehicleController>()) {
        SetBar(VehicleSpeed, controller->maxSpeed);
        SetBar(VehicleEngineRPM, controller->maxEngineRPM);
        SetBar(VehicleEngineTorque, controller->engineTorque);
        SetBar(VehicleBrake, controller->brakeTorque);
        controller->engineRunning = false;
    }
    if (auto* body = car->Get<Rigidbody>()) SetBar(VehicleWeight, body->mass);
    const int index = MenuScript::CarIndex;
    if (InTable(car_power, index)) SetBar(VehiclePower, static_cast<float>(car_power[static_cast<size_t>(index)]));
}

void CarCarousel::SpawnDisplayedCar() {
    MenuScript* m = menu();
    if (!m || !InTable(m->Cars, MenuScript::CarIndex) || !point) return;
    GameObject* templateCar = m->Cars[static_cast<size_t>(MenuScript::CarIndex)].get();
    if (!templateCar) return;
    GameObject& car = scene().Instantiate(*templateCar, point->transform.position(), point->transform.rotation());
    m->playerObj = car;
    if (auto* scoring = car.Get<ScoreDrift>()) scoring->SetEnabled(false);
}

// The car on display carries one of the car tags; only objects that are cars are removed,
// so a scene object that happens to share a tag is never taken for the car.
void CarCarousel::RemoveDisplayedCar() {
    static const char* const kCarTags[] = {tags::Player_Car, tags::Player, tags::Untagged};
    const size_t cars = menu() ? menu()->Cars.size() : 0;
    for (size_t pass = 0; pass < cars; ++pass) {
        for (const char* tag : kCarTags) {
            for (GameObject* found : scene().FindGameObjectsWithTag(tag)) {
                if (!found->Get<VehicleController>()) continue;
                scene().Destroy(*found);
                break;
            }
        }
    }
}

void CarCarousel::Step(int step) {
    MenuScript* m = menu();
    if (!m || m->Cars.empty()) return;
    MenuScript::CarIndex = WrapIndex(MenuScript::CarIndex, step, static_cast<int>(m->Cars.size()));
    RemoveDisplayedCar();
    SpawnDisplayedCar();
    profile().WriteInt(keys::SetCar, MenuScript::CarIndex);
    if (auto* shop = gameObject().Get<GarageShop>()) shop->showCarinfo();
}

void CarCarousel::PrevCar() { Step(-1); }
void CarCarousel::NextCar() { Step(+1); }

}  // namespace cs
