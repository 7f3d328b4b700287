#pragma once
// Build index 0: the garage scene.
#include "engine/scene_manager.h"

namespace cs {

void BuildMenuScene(SceneBuilder& builder);

}  // namespace cs
