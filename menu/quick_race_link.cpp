/*
 * Each button asks the scene manager for its scene by name.
 */
#include "menu/quick_race_link.h"

#include "engine/scene_manager.h"

namespace cs {

void QuickRaceLink::OpenQuickRace() { scenes().LoadScene("QuickRace"); }
void QuickRaceLink::OpenPowerUps() { scenes().LoadScene("PowerUpStore"); }

}  // namespace cs
