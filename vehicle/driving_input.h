#pragma once
// DrivingInput: turns a driver's wishes into the car's VehicleController inputs, once per
// physics step. Who drives, in this order:
//   1. the Autopilot on this car, while input().drive.autopilot is set;
//   2. a script, while input().drive.active is set (throttle, steer, handbrake);
//   3. the player: keyboard (arrows or WASD, space for the handbrake) and, when the
//      VehicleSettings controller type is mobile, the on-screen buttons and steering wheel.
// Script and player steering is shaped for people without a wheel: the steering range
// shrinks with speed, and a gentle counter-steer turns the front wheels toward the travel
// while the car slides, so a slide can be held.
#include "platform/component.h"
#include "platform/ref.h"

namespace cs {

class Button;
class Slider;
class VehicleController;
class Autopilot;

class DrivingInput : public Component {
    CS_COMPONENT(DrivingInput)
public:
    Ref<VehicleController> vehicle;  // found on this object when left empty
    Ref<Autopilot> autopilot;        // found on this object when left empty

    // On-screen controls, read while the controller type is mobile.
    Ref<Button> gasButton;
    Ref<Button> brakeButton;
    Ref<Button> leftButton;
    Ref<Button> rightButton;
    Ref<Button> handbrakeButton;
    Ref<Slider> steeringWheel;       // value -1..1 is the wheel's turn; used while it is shown

    // The steering range is lock / (1 + (speed / steerFadeSpeed)²), never below minSteerDeg:
    // at speed a key press asks for what the tires can give, not a spin.
    float steerFadeSpeed = 14;       // m/s at which half the lock is left
    float minSteerDeg = 5;           // degrees

    void Awake() override;
    void FixedUpdate() override;

private:
    struct Wish {
        float throttle = 0, steer = 0, handbrake = 0;
    };
    Wish ReadPlayer() const;
    void ApplyShaped(const Wish& wish, bool touch);
};

}  // namespace cs
