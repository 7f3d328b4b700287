#include "menu/quick_race_link.h"

#include "engine/engine.h"

namespace cs {

void QuickRaceLink::OpenQuickRace() { engine().scenes().LoadScene("QuickRace"); }
void QuickRaceLink::OpenPowerUps() { engine().scenes().LoadScene("PowerUpStore"); }

}  // namespace cs
