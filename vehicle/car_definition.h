#pragma once
// CarDefinition: the physical figures of one car. The car's origin is on the ground between
// its four tire contacts (car-local X right, Y up, Z forward); all lengths are metres.
namespace cs {

struct CarDefinition {
    const char* name = "car";

    // Body
    float massKg = 1200;
    float bodyWidth = 1.8f;        // collision box, m
    float bodyHeight = 1.2f;
    float bodyLength = 4.2f;
    float groundClearance = 0.2f;  // underside of the collision box above the ground, m
    float centerOfMassHeight = 0.48f;  // above the ground, m
    float centerOfMassForward = 0.05f; // ahead of the centre, m; more puts weight on the nose
    float dragAreaM2 = 0.45f;      // drag coefficient x frontal area, m² (air resistance)

    // Wheels and suspension
    float wheelbase = 2.6f;        // front to rear axle, m
    float trackWidth = 1.55f;      // left to right contact patch, m
    float wheelRadius = 0.33f;     // m
    float wheelWidth = 0.24f;      // m (looks only)
    float suspensionTravel = 0.2f; // full droop to full bump, m
    float springRate = 42000;      // N/m per wheel
    float damperBump = 3200;       // N·s/m, compressing
    float damperRebound = 5200;    // N·s/m, extending
    float antiRollRate = 12000;    // N/m of left-right compression difference, per axle

    // Tires
    float gripFront = 1.0f;        // friction coefficient mu of a front tire
    float gripRear = 1.05f;        // rear; a little above the front, so a car at the limit
                                   // runs wide unless power or the handbrake frees the tail
    float steerLockDeg = 38;       // largest front wheel angle, degrees

    // Engine, gearbox and brakes (the four values the game upgrades)
    float topSpeedKmh = 200;       // km/h, a hard limit on flat ground
    float engineTorqueNm = 400;    // peak engine torque, N·m
    float maxEngineRpm = 7000;     // rev limit, rpm
    float brakeTorqueNm = 3000;    // all four wheels together, N·m (60% front, 40% rear)
    float idleRpm = 900;           // rpm
};

}  // namespace cs
