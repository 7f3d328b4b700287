#pragma once
// A row of paint swatches over a driving scene whose car is car 0 (the test ground): each
// repaints the car through ColorPicker and stores the colour for car 0.
#include "engine/game_object.h"
#include "engine/scene.h"

namespace cs {

void BuildPaintPicker(Scene& scene, GameObject& canvas);

}  // namespace cs
