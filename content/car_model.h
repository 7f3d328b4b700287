#pragma once
// The look of a car: body, cabin, wheels and part slots built from parameters, as
// children of a car object. Physics never depends on it.
#include "platform/game_object.h"

namespace cs {

// Adds the visual model of garage car `carIndex` (0..6) under `car`. An index outside the
// garage falls back to car 0.
void AttachCarModel(GameObject& car, int carIndex);

}  // namespace cs
