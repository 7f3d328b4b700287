#pragma once
// CarCarousel: the garage's car screen. It shows one car on its display spot, steps through
// the cars (MenuScript::CarIndex, stored as "SetCar"), and fills the stat bars from the car
// on display every frame, so upgrades show at once. The car screen's price, its purchase and
// its buttons are the shop's (GarageShop).
//
// The car stands on a turntable that turns slowly; a drag across the showroom (not on a
// panel) turns it by hand, and the table takes over again a moment after the drag ends.
// The camera frames the car by its own size, for the car screens, customising or tuning.
#include <vector>

#include "core/fields.h"
#include "engine/ui.h"
#include "menu/menu_part.h"
#include "race/camera_move.h"

namespace cs {

class CarCarousel : public MenuPart {
    CS_COMPONENT(CarCarousel)
public:
    Ref<GameObject> point;       // display spot: position and rotation of the car on display
    std::vector<int> car_power;  // power bar figure, by car index
    Ref<Slider> VehicleSpeed, VehicleWeight, VehiclePower, VehicleEngineRPM, VehicleEngineTorque, VehicleBrake;
    Ref<CameraMove> camera;
    Ref<GameObject> title;  // the game's title, shown over the car screens only
    // Stat bar maxima applied at start-up (scene values; defaults are the garage's standard bars).
    float maxSpeedBar = 350, maxWeightBar = 2000, maxPowerBar = 800;
    float maxEngineRPMBar = 4500, maxEngineTorqueBar = 4000, maxBrakeBar = 3500;
    float cameraDistance = 6;
    // The turntable: degrees a second, the seconds after a drag before it turns again, and
    // degrees the car turns for a drag across the whole screen's width; the camera tilts by
    // dragTilt for a drag down the whole height.
    float turnSpeed = 9, resumeAfter = 2.5f, dragTurn = 240, dragTilt = 30;
    CS_FIELDS(point, VehicleSpeed, VehicleWeight, VehiclePower, VehicleEngineRPM, VehicleEngineTorque, VehicleBrake,
              camera)

    // The menu's start: car 0 on display, the camera's distance and the bars' ranges.
    void Begin();
    void Update() override;

    void PrevCar();
    void NextCar();

    // Where the camera looks from, by screen: the car screens, customising, the parts.
    enum class View { Carousel, Customize, Tuning };
    // The car on show's extent about its display spot, in its own axes (metres).
    struct CarSize {
        float reach = 2.4f;   // farthest point from the turning axis
        float height = 1.4f;  // top above the spot
        float halfWidth = 0.9f, halfLength = 2.1f;
    };
    // A framing that fits a car of that size on a screen of that aspect (width / height)
    // for a camera of that vertical field of view, beside the view's panels.
    static CameraFraming FramingFor(View view, CarSize car, float aspect, float fieldOfViewDeg);
    static CarSize SizeOf(const GameObject& car);
    float turn() const { return turn_; }

private:
    void Step(int step);
    void SpawnDisplayedCar();
    void RemoveDisplayedCar();
    void SetBarMaxima();
    void ReadStatBars();
    void Turn();
    void ShowTitle();
    void FrameCar(bool atOnce);
    View ViewNow() const;

    float turn_ = 0;          // degrees the turntable has turned the car from its display spot
    float sinceDrag_ = 1e9f;  // seconds since the last drag ended
    bool dragging_ = false;
    View view_ = View::Carousel;
    Vec2 framedScreen_;
    CarSize size_;
    Ref<GameObject> table_, shadow_;
};

}  // namespace cs
