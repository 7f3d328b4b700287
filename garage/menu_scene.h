#pragma once
// Build index 0: the garage scene.
#include <vector>

#include "engine/scene_manager.h"
#include "garage/menu_build.h"

namespace cs {

// The garage with its listed screens and `more` after them (a test's own).
void BuildMenuScene(SceneBuilder& builder, std::vector<MenuScreen> more = {});

}  // namespace cs
