#pragma once
// The player's reputation ("ReputationPlayer"), which opens the story map's sectors: every
// won run adds kPerWin, and one more for each kDriftPointsPerPoint drift points the run
// banked. The race pays it when a won run is paid; the map states the rule beside the
// requirements.
#include <algorithm>

namespace cs {

struct Reputation {
    static constexpr int kPerWin = 10;
    static constexpr int kDriftPointsPerPoint = 250;
    static int OfWin(int driftPoints) { return kPerWin + std::max(driftPoints, 0) / kDriftPointsPerPoint; }
};

}  // namespace cs
