/*
 * Each handler asks the engine's scene list for a scene by its name.
 */
#include "menu/quick_race_link.h"

#include "platform/engine.h"

namespace cs {

void QuickRaceLink::OpenQuickRace() { engine().scenes().LoadScene("QuickRace"); }
void QuickRaceLink::OpenPowerUps() { engine().scenes().LoadScene("PowerUpStore"); }

}  // namespace cs
