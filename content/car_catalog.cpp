#include "content/car_catalog.h"

#include <array>
#include <cstddef>

namespace cs {

namespace {

CarDefinition Car(const char* name, float mass, float topKmh, float torque, float rpm, float brake, float rearGrip,
                  float wheelbase, float length) {
    CarDefinition c;
    c.name = name;
    c.massKg = mass;
    c.topSpeedKmh = topKmh;
    c.engineTorqueNm = torque;
    c.maxEngineRpm = rpm;
    c.brakeTorqueNm = brake;
    c.gripRear = rearGrip;
    c.wheelbase = wheelbase;
    c.bodyLength = length;
    // Heavier cars get stiffer springs so they ride at the same height.
    c.springRate = 42000 * mass / 1200;
    c.damperBump = 3200 * mass / 1200;
    c.damperRebound = 5200 * mass / 1200;
    return c;
}

const std::array<CarDefinition, kCarCount> kCars{{
    // Stock brakes reach about 1 g, a street car's 35-40 m from 100 km/h.
    //   name        kg    km/h  N·m  rpm   brake N·m  rear mu  wheelbase  length
    Car("Hatch", 1100, 165, 250, 6500, 3850, 1.07f, 2.50f, 4.0f),
    Car("Coupe", 1150, 180, 290, 6800, 4150, 1.06f, 2.55f, 4.1f),
    Car("Roadster", 1180, 195, 330, 7000, 4500, 1.05f, 2.55f, 4.1f),
    Car("Sedan", 1300, 205, 380, 7000, 4800, 1.05f, 2.70f, 4.5f),
    Car("Sport", 1250, 225, 430, 7500, 5100, 1.04f, 2.60f, 4.3f),
    Car("Muscle", 1400, 240, 520, 7200, 5450, 1.03f, 2.75f, 4.6f),
    Car("Super", 1350, 265, 560, 8200, 5750, 1.02f, 2.65f, 4.4f),
}};

}  // namespace

const CarDefinition& CarCatalog(int carIndex) {
    if (carIndex < 0 || carIndex >= kCarCount) carIndex = 0;
    return kCars[static_cast<size_t>(carIndex)];
}

}  // namespace cs
