#pragma once
// VehicleController: the car. One Rigidbody chassis carried by four WheelColliders: a
// suspension ray and spring-damper per wheel, a tire whose sideways force rises with slip
// angle and saturates, shared with drive and braking through a friction circle, an engine
// with a torque curve up to its rev limit and an automatic five-speed gearbox.
//
// Drivers (DrivingInput, Autopilot) write throttleInput, steerInput and handbrakeInput; the
// controller runs them every physics step. The four upgradable figures (maxSpeed,
// engineTorque, maxEngineRPM, brakeTorque) are read every step, so a change is felt at once.
//
// Drifting now (isDrifting) is a slide a player would call one. Its state machine (speeds
// over the ground, angles over the whole circle):
//   gripping -> drifting  when a rear wheel is on the ground, the speed over the ground is
//                         25 km/h or more and the rear axle's slip angle exceeds 12 degrees,
//                         for 0.1 s in a row;
//   drifting -> gripping  when the slip angle falls under 7 degrees or the speed under
//                         25 km/h, for 0.25 s in a row, or when the car leaves the ground;
//                         at once when the car has spun: more than 100 degrees off its
//                         travel, or rolling backwards. A spin never starts a drift.
//
// Tires: sideways force from the slip angle (a magic-formula curve), grip per load falling
// as the load rises, drive taken before cornering (a spinning wheel loses its side grip),
// limited by the preset to a share of the tire's grip and following the throttle as the wheels
// spin up and down, brakes sharing the rest with cornering on an ellipse. The throttle shut, the engine drags the
// driven wheels; with no throttle asked a car about to stop is held.
#include <array>

#include "core/ref.h"
#include "core/vec.h"
#include "engine/component.h"
#include "vehicle/car_definition.h"

namespace cs {

class Rigidbody;
class WheelCollider;

enum class DriveType { RearWheel, FrontWheel, AllWheel };

class VehicleController : public Component {
    CS_COMPONENT(VehicleController)
public:
    CarDefinition definition;  // the car's figures; the four below start from it

    // Switches the game sets.
    bool canControl = true;     // false: driver inputs are ignored, the car coasts
    bool engineRunning = true;  // false: no drive torque
    DriveType driveType = DriveType::RearWheel;

    // Upgradable figures.
    float maxSpeed = 200;       // top speed, km/h
    float engineTorque = 400;   // peak engine torque, N·m
    float maxEngineRPM = 7000;  // rev limit, rpm
    float brakeTorque = 3000;   // all four wheels, N·m, shared by the definition's brake bias

    // Driver inputs, held until changed.
    float throttleInput = 0;   // -1..1: forward; negative brakes, then reverses once stopped
    float steerInput = 0;      // -1 (left)..1 (right), a share of the steering lock
    float handbrakeInput = 0;  // 0..1, locks the rear wheels
    bool catchInput = false;   // the driver is bringing a slide back (a counter-steer, a lift):
                               // past the preset's angle the spin guard helps

    Ref<Rigidbody> body;                       // the chassis; found on this object when left empty
    std::array<Ref<WheelCollider>, 4> wheels;  // FL, FR, RL, RR

    // Copies the definition's figures into the fields above.
    void ApplyDefinition(const CarDefinition& car);

    // Signed speed along the car's heading, km/h.
    float currentSpeed() const;
    // Speed over the ground (horizontal), km/h, whichever way the car points.
    float groundSpeedKmh() const;
    // Sets the speed along the heading at once; 0 stops the car dead (spin included).
    void SetCurrentSpeed(float kmh);
    bool isDrifting() const { return drifting_; }
    // Slip angle of the rear axle over the whole circle, -180..180 degrees: the angle from the
    // heading to the rear axle's travel (+: the axle travels to the right of the nose). The
    // drifting-now rule, the counter-steer and the spin guard read it.
    float rearSlipAngleDeg() const { return rearSlipDeg_; }
    // The same angle at the front axle (the front wheels' travel, before they are steered).
    float frontSlipAngleDeg() const { return frontSlipDeg_; }
    // How fast the rear slip angle grows, degrees per second (smoothed over a few steps).
    float rearSlipRateDeg() const { return rearSlipRate_; }
    // Angle from the heading to the car's direction of travel over the whole circle, -180..180
    // degrees (+: travelling to the right of where the nose points, which is where a
    // counter-steer turns the wheels); 180 rolling straight backwards, 0 standing still.
    float driftAngleDeg() const { return driftAngleDeg_; }
    float engineRPM() const { return rpm_; }
    int gear() const { return gear_ + 1; }  // 1..5, -1 reversing
    float steerAngleDeg() const { return steerDeg_; }
    int groundedWheels() const;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    struct WheelFrame;
    struct TireInput;
    void UpdateSteering(float dt);
    void SenseWheel(WheelCollider& w, WheelFrame& f);
    float GearRatio() const;
    float DriveForce(float throttle, float forwardSpeed);
    float EngineBrakeForce(float forwardSpeed) const;
    float TireGrip(const WheelCollider& w, float load) const;
    void ApplyTire(size_t index, WheelFrame& f, const TireInput& in, float dt);
    void UpdateGear(float forwardSpeed);
    void UpdateDrift(float dt);
    void LimitTopSpeed();
    void GuardSpin();
    bool IsDriven(const WheelCollider& w) const;
    void SpinWheels(const std::array<WheelFrame, 4>& frames, float dt);

    float steerDeg_ = 0;
    float rpm_ = 0;
    int gear_ = 0;  // 0-based forward gear, -1 reverse
    bool drifting_ = false;
    float driftTimer_ = 0;
    float rearSlipDeg_ = 0;
    float rearSlipRate_ = 0;
    bool rearSpinning_ = false;  // the rear axle slides: its driven tires spin as the pedal asks
    float frontSlipDeg_ = 0;
    float rearLock_ = 0;  // how locked the rear wheels still are, 0..1 (they spin up after the handbrake)
    float driftAngleDeg_ = 0;
    float totalLoad_ = 0;              // N, all grounded wheels this step
    std::array<float, 4> driveUse_{};  // share of each tire's grip its drive takes, as the wheel has spun up
};

}  // namespace cs
