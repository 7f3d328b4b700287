#pragma once
// The run the menus' standing choices describe: the garage's car (MenuScript::CarIndex, which
// the quick race also sets when it launches) and the story map's level. A track scene loaded
// without a RunSetup plays this one, so a scene started by name or index drives what the
// menus last chose, as it always has.
#include "common/run_setup.h"

namespace cs {

// `track`: the garage's track the scene is (-1 for a level scene).
RunSetup StandingRun(int track);

}  // namespace cs
