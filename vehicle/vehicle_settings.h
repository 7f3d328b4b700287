#pragma once
// VehicleSettings: the process-wide driving settings the game switches (the drift scoring
// sets the drift preset and the mobile controller type at the start of a run; the race
// manager sets keyboard). The controller type says which controls the player's car reads
// (mobile: the on-screen buttons and wheel beside the keys); the counter-steer gain does
// not follow it but the device that produced the steering of each step (DrivingInput).
#include "platform/input.h"

namespace cs {

class VehicleSettings {
public:
    enum class Behavior { Grip, Drift };
    using ControllerType = cs::ControllerType;

    // How a behaviour preset shapes the car.
    struct Preset {
        float rearGripScale;           // x the rear tires' mu
        float handbrakeGripScale;      // x rear mu of a tire sliding locked under the handbrake
        float driveGripShare;          // most of a driven tire's grip the engine may use in a slide, 0..1
        float driveGripShareStraight;  // the same while the tail follows the nose (rear slide
                                       // under 5 degrees), growing to the above by 15 degrees

        // Counter-steer (DrivingInput): once the rear axle slides past the dead zone, the
        // front wheels follow the front axle's travel, short of it by holdSlipDeg x throttle.
        float counterSteerKeyboard;  // share of that alignment the wheels take, keys
        float counterSteerTouch;     // the same for the on-screen controls
        float counterSteerPad;       // the same for a gamepad's stick
        float assistDeadZoneDeg;     // rear slide the counter-steer leaves alone, degrees
        float holdSlipDeg;           // front slip left at full throttle, so power holds a slide, degrees
        float assistDampingSeconds;  // counter-steer added per degree/s the rear slide grows, s
        float counterKeyShare;       // share of the steering range a counter-steer key keeps in a full slide

        // Spin guard (VehicleController).
        float spinGuardDeg;      // rear slide beyond which the car is helped back, degrees
        float spinGuardRate;     // yaw acceleration per radian beyond it, 1/s²
        float spinGuardDamping;  // yaw acceleration per rad/s of widening swing beyond it, 1/s
    };

    static VehicleSettings& Instance();

    Behavior behavior = Behavior::Drift;
    ControllerType controllerType = ControllerType::Keyboard;

    const Preset& preset() const;
    // Counter-steer gain for steering that came from this device.
    float counterSteerGain(ControllerType device) const;
    // Back to the start-of-process values (tests).
    void Reset();
};

}  // namespace cs
