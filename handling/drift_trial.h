#pragma once
// One keyboard drift after a handbrake entry on the flat plain, judged from the chassis
// alone (the controller's own drifting-now state is not consulted):
//   sliding  the car travels 10 to 100 degrees off its heading at 20 km/h or more; a dip
//            under 10 degrees of at most 0.25 s does not end it;
//   held     it slides for 3 s in a row, starting no later than 0.5 s after the handbrake
//            is let go;
//   spun     at any time up to 5 s after the handbrake is let go it is more than 100 degrees
//            off its travel, or rolls backwards.
#include <functional>
#include <vector>

#include "handling/keyboard_driver.h"

namespace cs {

struct DriftTrialResult {
    bool held = false;
    bool spun = false;
    float heldAngleDeg = 0;       // mean |slide| over the 3 s held, degrees
    float widestDeg = 0;          // largest |slide| seen, degrees
    bool letGoFromSlide = false;  // the driver let go while sliding 10 degrees or more
    float letGoSeconds = -1;      // from then until |slide| < 5 degrees; -1: never (within 5 s)
};

// letGoAfter: seconds after the handbrake's release at which the driver lets every key go
// (negative: it keeps driving to the end). A trial that is not sliding then ends there.
// trace: called after every frame with the seconds since the handbrake pull, the keys held
// and the rig (for a look at one trial).
using DriftTrace = std::function<void(float seconds, const HeldKeys& keys, DriftRig& rig)>;
DriftTrialResult RunDriftTrial(int carIndex, const KeyboardDriver::Style& style, float letGoAfter = -1,
                               const DriftTrace& trace = {});

// The 120 drivers of the hold and spin counts: five entry speeds (50 to 80 km/h), three
// handbrake pulls, two counter-steer reaction times, throttle kept or brought back, two
// aimed-for slides; the turn alternates left and right.
std::vector<KeyboardDriver::Style> KeyboardDriverSet();
// Drivers that aim for ever wider slides, for the widest drift held.
std::vector<KeyboardDriver::Style> WideDriverSet();

}  // namespace cs
