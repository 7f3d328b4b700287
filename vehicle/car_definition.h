#pragma once
// CarDefinition: the physical figures of one car. The car's origin is on the ground between
// its four tire contacts (car-local X right, Y up, Z forward); all lengths are metres.
namespace cs {

struct CarDefinition {
    const char* name = "car";

    // Body
    float massKg = 1200;
    float bodyWidth = 1.8f;  // collision box, m
    float bodyHeight = 1.2f;
    float bodyLength = 4.2f;
    float groundClearance = 0.2f;       // underside of the collision box above the ground, m
    float centerOfMassHeight = 0.48f;   // above the ground, m
    float centerOfMassForward = 0.05f;  // ahead of the centre, m; more puts weight on the nose
    float dragAreaM2 = 0.45f;           // drag coefficient x frontal area, m² (air resistance)

    // Wheels and suspension
    float wheelbase = 2.6f;         // front to rear axle, m
    float trackWidth = 1.55f;       // left to right contact patch, m
    float wheelRadius = 0.33f;      // m
    float wheelWidth = 0.24f;       // m (looks only)
    float suspensionTravel = 0.2f;  // full droop to full bump, m
    float springRate = 42000;       // N/m per wheel
    float damperBump = 3200;        // N·s/m, compressing
    float damperRebound = 5200;     // N·s/m, extending
    float antiRollFront = 12000;    // N/m of left-right compression difference, front axle
    float antiRollRear = 12000;     // the same at the rear; the stiffer axle takes more of the
                                    // load moved across in a corner, and with it loses grip

    // Tires
    float gripFront = 1.0f;         // sideways friction coefficient mu of a front tire at its static load
    float gripRear = 1.05f;         // rear; a little above the front, so a car at the limit
                                    // runs wide unless power or the handbrake frees the tail
    float gripLongitudinal = 1.1f;  // x mu along the tire (braking, drive): tires grip more that way
    float loadSensitivity = 0.15f;  // share of mu lost per static load added to a tire, so the
                                    // outer tire of an axle gains less than the inner one loses
    float steerLockDeg = 55;        // largest front wheel angle, degrees

    // Engine, gearbox and brakes (the four values the game upgrades)
    float topSpeedKmh = 200;        // km/h, a hard limit on flat ground
    float engineTorqueNm = 400;     // peak engine torque, N·m
    float maxEngineRpm = 7000;      // rev limit, rpm
    float brakeTorqueNm = 3000;     // all four wheels together, N·m
    float brakeBiasFront = 0.72f;   // share of the brake torque on the front axle: the fronts, which
                                    // carry the load under braking, reach their limit first
    float engineBrakeShare = 0.2f;  // engine drag with the throttle shut, x peak torque at the rev limit
    float idleRpm = 900;            // rpm

    // Its drift character (the slide steering, DrivingInput): how wide it likes to run at full
    // throttle and how fast a slide opens toward that or closes from it (slower forgives a late
    // hand).
    float slideSpanDeg = 130;    // degrees asked at full throttle: past a spin
    float slideRateDeg = 20;     // degrees per second, at half the slide's quickening width
    float settleSeconds = 0.1f;  // gripping, counter-steer per degree/s the rear still swings, s
};

}  // namespace cs
