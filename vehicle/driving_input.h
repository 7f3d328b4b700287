#pragma once
// DrivingInput: turns a driver's wishes into the car's VehicleController inputs, once per
// physics step. Who drives, in this order:
//   1. the Autopilot on this car, while input().drive.autopilot is set;
//   2. a script or a gamepad, while input().drive.active is set (throttle, steer, handbrake,
//      and the device the command stands for: a script's drive is the keyboard unless it says);
//   3. the player: keyboard (arrows or WASD, space for the handbrake) and, when the
//      VehicleSettings controller type is mobile, the on-screen buttons and steering wheel.
// Script and player steering is shaped for people without a wheel:
//   gripping  a steering key (or on-screen button) turns the wheels over a moment that grows
//             with speed, up to a range that shrinks with speed, so a held key corners on the
//             tires' grip instead of throwing the car sideways; a stick turns them at once;
//   sliding   (the rear axle past a dead zone, going forwards) the wheels follow the front
//             axle's travel, as a wheel let go trails it, short of it by a pull that turns the
//             nose into the slide while the slide is narrower than the throttle asks for, and
//             past it once wider: the throttle sets how wide the car wants to run (nothing when
//             lifted; more than a spin at full throttle, so power alone never holds a drift:
//             a slide left to itself runs away, and past the net the power comes off until
//             the car is straight or the driver catches it).
//             A counter-steer key (or the stick that way) turns the wheels further toward the
//             travel and narrows the slide; a key toward the corner widens it. Both are a share
//             of the travel, so a counter-steer fades with the slide it corrects and never
//             flips the car into the other one. A little more counter-steer follows the
//             slide's swing, so it opens and closes at a pace a player can follow.
// The shares follow the device that produced this step's steering: keys, the on-screen
// controls or a pad; a step with no steering keeps the last device.
#include "core/input.h"
#include "core/ref.h"
#include "engine/component.h"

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

    // The gripping steering range is maxSteerDeg / (1 + (speed / steerFadeSpeed)²), never
    // below minSteerDeg nor above the car's lock: at speed a held key asks for what the tires
    // can give, not a spin. A key reaches it over keySteerSeconds + keySteerPerSpeed x speed
    // and lets go in keyReturnSeconds. In a slide the wheels may turn on to the full lock.
    float maxSteerDeg = 38;           // degrees, at a standstill
    float steerFadeSpeed = 11;        // m/s at which half of it is left
    float minSteerDeg = 2.5f;         // degrees
    float keySteerSeconds = 0.08f;    // s, at a standstill
    float keySteerPerSpeed = 0.016f;  // s per m/s: 0.44 s at 80 km/h
    float keyReturnSeconds = 0.08f;   // s, from full back to the centre

    // The device whose steering the car followed last.
    ControllerType steeringDevice() const { return device_; }
    // The front wheels' angle a slide asks for, degrees (+ right), for a steering input of
    // `steer` (-1..1) from `device` and the throttle: 0 while the car grips or goes backwards.
    float SlideSteerDeg(ControllerType device, float steer, float throttle) const;
    // How far the car slides, 0 (gripping) to 1: from the engage angle on, until the slide
    // closes under the release angle.
    float SlideShare() const;

    void Awake() override;
    void FixedUpdate() override;

private:
    struct Wish {
        float throttle = 0, steer = 0, handbrake = 0;
        ControllerType device = ControllerType::Keyboard;
        bool steered = false;  // the device above produced a steering input this step
        bool analog = false;   // a stick or the on-screen wheel: no ramp
    };
    Wish ReadPlayer() const;
    void ApplyShaped(const Wish& wish);
    // The steering input after the keys' ramp, -1..1.
    float RampedSteer(const Wish& wish, float sliding);
    void TrackSlide();
    // Whether the driver catches the slide: a counter-steer, or the throttle mostly lifted.
    bool Catching(float steer, float throttle) const;
    // Whether the net holds the slide this step: past slideNetDeg with the driver not catching
    // it, until they do or it has closed.
    bool Netted(bool catching);

    ControllerType device_ = ControllerType::Keyboard;
    float keySteer_ = 0;          // the keys' steering as the ramp has brought it, -1..1
    bool sliding_ = false;        // a slide has started and not yet closed
    float unsteeredSeconds_ = 0;  // how long the steering has been let go
    bool netted_ = false;         // a slide nobody caught swung past the net: the power is off until it closes
};

}  // namespace cs
