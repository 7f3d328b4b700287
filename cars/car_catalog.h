#pragma once
// The physical figures of the seven garage cars, in garage order: car 0 is slow and
// forgiving, car 6 fast and lively. The four upgradable figures (top speed, engine torque,
// rev limit, brake torque) are each car's stock values.
#include "vehicle/car_definition.h"

namespace cs {

constexpr int kCarCount = 7;

// The definition of garage car `carIndex`; an index outside 0..6 gives car 0.
const CarDefinition& CarCatalog(int carIndex);

}  // namespace cs
