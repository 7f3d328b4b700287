#pragma once
// The nine named level scenes of the level screen: three places (city, desert, forest), each a
// track file, in three modes each (one side: drift with no countdown; time: against the
// countdown; free: the track's fixed reward). Reached by name only.
#include <functional>

#include "common/run_setup.h"
#include "engine/scene_manager.h"

namespace cs {

// The run a scene's load hands over, or the one to play when it hands none; `track` is the
// garage's track the scene is (-1 for a level).
using RunOfLoad = std::function<RunSetup(const SceneBuilder& builder, int track)>;

void RegisterLevelScenes(SceneManager& scenes, const RunOfLoad& runOf);

}  // namespace cs
