#pragma once
// CarCarousel: the garage's car screen. It shows one car on its display spot, steps through
// the cars (MenuScript::CarIndex, stored as "SetCar"), and fills the stat bars from the car
// on display every frame, so upgrades show at once. The car screen's price, its purchase and
// its buttons are the shop's (GarageShop).
#include <vector>

#include "core/fields.h"
#include "engine/ui.h"
#include "menu/menu_part.h"

namespace cs {

class CameraMove;

class CarCarousel : public MenuPart {
    CS_COMPONENT(CarCarousel)
public:
    Ref<GameObject> point;       // display spot: position and rotation of the car on display
    std::vector<int> car_power;  // power bar figure, by car index
    Ref<Slider> VehicleSpeed, VehicleWeight, VehiclePower, VehicleEngineRPM, VehicleEngineTorque, VehicleBrake;
    Ref<CameraMove> camera;
    // Stat bar maxima applied at start-up (scene values; defaults are the garage's standard bars).
    float maxSpeedBar = 350, maxWeightBar = 2000, maxPowerBar = 800;
    float maxEngineRPMBar = 4500, maxEngineTorqueBar = 4000, maxBrakeBar = 3500;
    float cameraDistance = 6;
    CS_FIELDS(point, VehicleSpeed, VehicleWeight, VehiclePower, VehicleEngineRPM, VehicleEngineTorque, VehicleBrake,
              camera)

    // The menu's start: car 0 on display, the camera's distance and the bars' ranges.
    void Begin();
    void Update() override;

    void PrevCar();
    void NextCar();

private:
    void Step(int step);
    void SpawnDisplayedCar();
    void RemoveDisplayedCar();
    void SetBarMaxima();
    void ReadStatBars();
};

}  // namespace cs
