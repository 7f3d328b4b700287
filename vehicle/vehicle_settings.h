#pragma once
// VehicleSettings: the process-wide driving settings the game switches (the drift scoring
// sets the drift preset and the mobile controller type; the race manager sets keyboard).
namespace cs {

class VehicleSettings {
public:
    enum class Behavior { Grip, Drift };
    enum class ControllerType { Keyboard, Mobile };

    // How a behaviour preset shapes the car.
    struct Preset {
        float rearGripScale;        // x the rear tires' mu
        float handbrakeGripScale;   // x rear mu of a tire sliding locked under the handbrake
        float counterSteerKeyboard; // degrees of counter-steer per degree of slide, keys
        float counterSteerTouch;    // the same for on-screen controls
        float spinGuardDeg;         // slide angle beyond which the car is helped back, degrees
        float spinGuardRate;        // yaw acceleration per radian beyond it, 1/s²
    };

    static VehicleSettings& Instance();

    Behavior behavior = Behavior::Drift;
    ControllerType controllerType = ControllerType::Keyboard;

    const Preset& preset() const;
    // Back to the start-of-process values (tests).
    void Reset();
};

}  // namespace cs
