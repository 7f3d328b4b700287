#pragma once
// The game's scenes: the build list (0 menu, 1..8 tracks) and the scenes reached by name.
#include "engine/scene_manager.h"

namespace cs {

void RegisterGameScenes(SceneManager& scenes);

}  // namespace cs
