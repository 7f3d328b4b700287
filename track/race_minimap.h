#pragma once
// The HUD's track map: a square panel in the top-left corner with the road's centre line as
// dots and the player's car on it (race/minimap.h).
#include <vector>

#include "engine/scene.h"
#include "vehicle/center_line.h"

namespace cs {

class PlayManager;

void BuildMinimap(Scene& scene, GameObject& canvas, const std::vector<CenterLinePoint>& line, PlayManager& manager);

}  // namespace cs
