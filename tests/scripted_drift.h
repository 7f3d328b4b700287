#pragma once
// Drift scoring whose drifting-now state a test sets, for the tests of the scoring, its pops
// and the texts a slide shows.
#include "race/score_drift.h"

namespace cs::testing {

struct ScriptedDrift : ScoreDrift {
    CS_COMPONENT(ScriptedDrift)
    bool drifting = false;
    bool DriftingNow() const override { return drifting; }
};

}  // namespace cs::testing
