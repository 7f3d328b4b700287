#pragma once
// The quick race: the alternate selection screens in a scene of their own, reached from the
// garage ("QuickRace", opening on the main menu) and the power-up store ("PowerUpStore", the
// same scene opening on the store). Main menu, options, the car screen with its fixed prices,
// modes and tracks, the level screen that loads the nine named levels, the account panel and
// the 3D store seen through its own camera.
#include "engine/scene_manager.h"

namespace cs {

enum class QuickRaceStart { Menu, Store };

void BuildQuickRaceScene(SceneBuilder& builder, QuickRaceStart start);

}  // namespace cs
