#pragma once
// "TestGround": a flat lot with walls, a ramp and a slalom, with the first garage car on
// it. Reachable by name only; used to drive and test the car before the tracks exist.
#include "engine/scene_manager.h"

namespace cs {

void BuildTestGround(SceneBuilder& builder);

}  // namespace cs
