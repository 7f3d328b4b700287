/*
 * Puts the garage's car and the given track into an otherwise default run.
 */
#include "menu/run_choice.h"

#include "common/garage_choice.h"

namespace cs {

RunSetup StandingRun(int track) {
    RunSetup run;
    run.car = GarageChoice::carIndex;
    run.track = track;
    return run;
}

}  // namespace cs
