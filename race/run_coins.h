#pragma once
// RunCoins: the coins a run has picked up, on the race manager's object. The manager pays them
// into "TotalCoins" with the run's money and drift points, exactly once, whichever exit pays
// (a lost run keeps the coins it picked up, as it keeps its drift points). The magnet levels
// bought in the power-up store ("MagnetCount", 0..4) widen the radius from which coins fly to
// the car; a count outside that range counts as no magnet.
#include "engine/component.h"

namespace cs {

class RunCoins : public Component {
    CS_COMPONENT(RunCoins)
public:
    float pullRadiusM = 3;      // with no magnet: only coins the car nearly touches fly to it
    float radiusPerLevelM = 3;  // each magnet level adds this much
    int collected = 0;          // coins picked up this run

    void Start() override;
    void Collect(int coins = 1) { collected += coins; }
    // Radius at which a coin starts flying to the car, m.
    float magnetRadiusM() const { return pullRadiusM + radiusPerLevelM * static_cast<float>(magnetLevel_); }
    int magnetLevel() const { return magnetLevel_; }

private:
    int magnetLevel_ = 0;
};

}  // namespace cs
