#pragma once
// Build index 0: the garage scene.
#include "platform/scene_manager.h"

namespace cs {

void BuildMenuScene(SceneBuilder& builder);

}  // namespace cs
