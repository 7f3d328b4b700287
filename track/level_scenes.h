#pragma once
// The nine named level scenes of the level screen: three places (city, desert, forest), each a
// track file, in three modes each (one side: drift with no countdown; time: against the
// countdown; free: the track's fixed reward). Reached by name only.
#include "engine/scene_manager.h"

namespace cs {

void RegisterLevelScenes(SceneManager& scenes);

}  // namespace cs
