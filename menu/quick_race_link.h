#pragma once
// QuickRaceLink: the garage's two ways into the alternate screens: the quick race (its main
// menu) and the power-up store. Both load their scene at once.
#include "engine/component.h"

namespace cs {

class QuickRaceLink : public Component {
    CS_COMPONENT(QuickRaceLink)
public:
    void OpenQuickRace();
    void OpenPowerUps();
};

}  // namespace cs
