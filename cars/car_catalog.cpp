#include "cars/car_catalog.h"

#include <array>
#include <cstddef>

namespace cs {

namespace {

// One row of the table below; everything else keeps CarDefinition's defaults.
struct CarRow {
    const char* name;
    float massKg, topSpeedKmh, engineTorqueNm, maxEngineRpm, brakeTorqueNm;
    float gripFront, gripRear, gripLongitudinal;
    float wheelbase, length;
    float centerOfMassForward;  // m ahead of the centre: less puts more weight on the driven wheels
    float slideSpanDeg, slideRateDeg;
};

CarDefinition Car(const CarRow& row) {
    CarDefinition c;
    c.name = row.name;
    c.massKg = row.massKg;
    c.topSpeedKmh = row.topSpeedKmh;
    c.engineTorqueNm = row.engineTorqueNm;
    c.maxEngineRpm = row.maxEngineRpm;
    c.brakeTorqueNm = row.brakeTorqueNm;
    c.gripFront = row.gripFront;
    c.gripRear = row.gripRear;
    c.gripLongitudinal = row.gripLongitudinal;
    c.wheelbase = row.wheelbase;
    c.bodyLength = row.length;
    c.centerOfMassForward = row.centerOfMassForward;
    c.slideSpanDeg = row.slideSpanDeg;
    c.slideRateDeg = row.slideRateDeg;
    // Heavier cars get stiffer springs so they ride at the same height.
    c.springRate = 42000 * row.massKg / 1200;
    c.damperBump = 3200 * row.massKg / 1200;
    c.damperRebound = 5200 * row.massKg / 1200;
    return c;
}

// Up the price list every car is quicker, grips harder and stops shorter, and drifts its own
// way: how wide it likes to run (its slide span: what full throttle asks for, beyond a spin)
// and how fast a slide opens and closes (its pace; slower forgives a late hand). The rear
// tires grip less than the fronts so a modest engine can still free the tail.
// clang-format off
const std::array<CarDefinition, kCarCount> kCars{{
    //    name        kg   km/h  N·m   rpm  brake  mu front rear along  wheelbase length  CoM fwd  span  pace
    Car({"Hatch",    1050, 165, 165, 6500, 3700,  0.95f, 0.97f, 1.10f, 2.50f, 4.0f,  0.05f,  125,  17}),
    Car({"Coupe",    1120, 180, 205, 6800, 4100,  0.97f, 0.99f, 1.10f, 2.55f, 4.1f,  0.04f,  125,  18}),
    Car({"Roadster", 1150, 195, 245, 7000, 4450,  1.00f, 1.02f, 1.12f, 2.50f, 4.0f,  0.02f,  128,  21}),
    Car({"Sedan",    1300, 205, 310, 7000, 4900,  1.02f, 1.04f, 1.14f, 2.75f, 4.6f,  0.03f,  125,  17}),
    Car({"Sport",    1250, 225, 340, 7500, 5200,  1.05f, 1.07f, 1.17f, 2.60f, 4.3f,  0.00f,  130,  23}),
    Car({"Muscle",   1450, 240, 440, 7000, 5700,  1.07f, 1.09f, 1.20f, 2.80f, 4.7f, -0.02f,  132,  21}),
    Car({"Super",    1300, 265, 450, 8200, 5900,  1.13f, 1.15f, 1.23f, 2.65f, 4.4f, -0.05f,  132,  23}),
}};
// clang-format on

}  // namespace

const CarDefinition& CarCatalog(int carIndex) {
    if (carIndex < 0 || carIndex >= kCarCount) carIndex = 0;
    return kCars[static_cast<size_t>(carIndex)];
}

}  // namespace cs
