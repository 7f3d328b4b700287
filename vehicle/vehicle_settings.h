#pragma once
// VehicleSettings: the process-wide driving settings the game switches (the drift scoring
// sets the drift preset and the mobile controller type at the start of a run; the race
// manager sets keyboard). The controller type says which controls the player's car reads
// (mobile: the on-screen buttons and wheel beside the keys); the slide steering's share does
// not follow it but the device that produced the steering of each step (DrivingInput).
#include "core/input.h"

namespace cs {

class VehicleSettings {
public:
    enum class Behavior { Grip, Drift };
    using ControllerType = cs::ControllerType;

    // How a behaviour preset shapes the car.
    struct Preset {
        float frontGripScale;      // x the front tires' mu
        float rearGripScale;       // x the rear tires' mu
        float rearSlideDrop;       // share of a rear tire's grip lost once it slides wide (30 degrees), 0..1
        float handbrakeGripScale;  // x rear mu of a tire sliding locked under the handbrake
        float driveGripShare;      // most of a driven tire's grip the engine may take: a spinning
                                   // tire keeps the rest of it sideways, 0..1
        float spinUpSeconds;       // how long the driven tires take to take up more of their grip
        float spinDownSeconds;     // ... and to give it back once the throttle comes off

        // Slide steering (DrivingInput): past the dead zone the front wheels follow the front
        // axle's travel, the nose pulled in or let out so that the slide opens or closes at a
        // pace the driver sets: toward what the throttle asks for (the car's slideSpanDeg at
        // full throttle, nothing below slideThrottleFrom) at the car's slideRateDeg, closing
        // faster under a counter-steer and opening under a key toward the corner.
        float slideThrottleFrom;     // throttle below which the car asks for no slide, 0..1
        float slideBandDeg;          // within this of the asked slide its pace slows to nothing, degrees
        float slideQuickensDeg;      // a slide this much wider opens at the car's pace once more
        float leftAloneQuickensDeg;  // ... while no steering holds it: the tail runs away sooner
        float closeRateDeg;          // the fastest a slide is closed, degrees per second
        float closeSeconds;          // ... and no faster than it would take this long to straighten
        float counterRateDeg;        // degrees per second a full counter-steer closes the slide
        float turnInRateDeg;         // degrees per second a full turn toward the corner opens it
        float slideGain;             // degrees of pull per degree/s the slide's pace is off
        float slidePullDeg;          // the most the nose is pulled in or let out, degrees
        float keysShare;             // how much of the counter-steer keys and on-screen buttons get, 0..1
        float padShare;              // ... and a stick
        float slideEngageDeg;        // rear slide at which slide steering takes over, degrees
        float slideReleaseDeg;       // ... and under which it lets go again, degrees

        // Spin guard (VehicleController): a net for a slide the driver is catching (a counter-
        // steer past the travel, or the throttle lifted) that has swung past spinGuardDeg.
        float spinGuardDeg;      // rear slide beyond which the car is helped back, degrees
        float spinGuardRate;     // yaw acceleration per radian beyond it, 1/s²
        float spinGuardDamping;  // yaw acceleration per rad/s of widening swing beyond it, 1/s
        // The net (DrivingInput): a slide that swings past slideNetDeg while the driver neither
        // counter-steers nor lifts has the power taken off and is closed at netCloseRateDeg, as
        // the spin guard helps, until the driver catches it or the car grips again: a power
        // slide left alone ends straight, neither held nor spun.
        float slideNetDeg;
        float netCloseRateDeg;
    };

    static VehicleSettings& Instance();

    Behavior behavior = Behavior::Drift;
    ControllerType controllerType = ControllerType::Keyboard;

    const Preset& preset() const;
    // How much of the counter-steer and turn-in shares steering from this device gets.
    float keyShare(ControllerType device) const;
    // Back to the start-of-process values (tests).
    void Reset();
};

}  // namespace cs
