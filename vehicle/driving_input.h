#pragma once
// DrivingInput: turns a driver's wishes into the car's VehicleController inputs, once per
// physics step. Who drives, in this order:
//   1. the Autopilot on this car, while input().drive.autopilot is set;
//   2. a script or a gamepad, while input().drive.active is set (throttle, steer, handbrake,
//      and the device the command stands for: a script's drive is the keyboard unless it says);
//   3. the player: keyboard (arrows or WASD, space for the handbrake) and, when the
//      VehicleSettings controller type is mobile, the on-screen buttons and steering wheel.
// Script and player steering is shaped for people without a wheel: the steering range
// shrinks with the speed over the ground, and a counter-steer turns the front wheels toward
// the rear axle's travel while the tail slides (past a dead zone, never in reverse), so a
// slide can be held. Its gain follows the device that produced this step's steering: keys,
// the on-screen controls or a pad; a step with no steering keeps the last device.
#include "platform/component.h"
#include "platform/input.h"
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
    Ref<Slider> steeringWheel;  // value -1..1 is the wheel's turn; used while it is shown

    // The steering range is maxSteerDeg / (1 + (speed / steerFadeSpeed)²), never below
    // minSteerDeg nor above the car's lock: at speed a key press asks for what the tires can
    // give, not a spin. The counter-steer may turn the wheels on to the full lock.
    float maxSteerDeg = 38;     // degrees, at a standstill
    float steerFadeSpeed = 14;  // m/s at which half of it is left
    float minSteerDeg = 5;      // degrees

    // The device whose steering the car followed last.
    ControllerType steeringDevice() const { return device_; }
    // Counter-steer the car gets now from steering by `device`, degrees (+ right).
    float CounterSteerDeg(ControllerType device, float throttle) const;

    void Awake() override;
    void FixedUpdate() override;

private:
    struct Wish {
        float throttle = 0, steer = 0, handbrake = 0;
        ControllerType device = ControllerType::Keyboard;
        bool steered = false;  // the device above produced a steering input this step
    };
    Wish ReadPlayer() const;
    void ApplyShaped(const Wish& wish);

    ControllerType device_ = ControllerType::Keyboard;
};

}  // namespace cs
