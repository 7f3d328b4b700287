#pragma once
// The scene a command line (--scene) or a script (scene) names: a build index, written as a
// whole number, or a scene name.
#include <string>

namespace cs {

class SceneManager;

// Loads that scene at once; false when there is none. An unknown index or name is logged by
// the scene manager; a number too large for any index (past 2^31 - 1) never reaches it, so
// it cannot wrap around to another scene: `error` then says so and the caller shows it.
bool LoadSceneArgument(SceneManager& scenes, const std::string& text, std::string& error);

}  // namespace cs
