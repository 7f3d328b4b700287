#pragma once
// One keyboard drift on the flat plain, judged from the chassis alone (the controller's own
// drifting-now state is not consulted):
//   sliding  the car travels 10 to 100 degrees off its heading, on the side the entry threw
//            it, at 20 km/h or more; a dip out of that of at most 0.25 s does not end it;
//   held     it slides for 3 s in a row, starting no later than 0.5 s after the entry ends;
//   steady   held, and for 3 s in a row at some point of the watch the slide stays inside a
//            20 degree band (a dip out of the drift starts the stretch again);
//   spun     at any time up to 5 s after the entry ends it is more than 100 degrees off its
//            travel, or rolls backwards.
#include <functional>
#include <vector>

#include "handling/keyboard_driver.h"

namespace cs {

struct DriftTrialResult {
    bool entered = false;  // the entry threw the tail out
    bool held = false;
    bool steady = false;
    bool spun = false;
    float heldAngleDeg = 0;       // mean |slide| over the 3 s held, degrees
    float widestDeg = 0;          // largest |slide| seen, degrees
    bool letGoFromSlide = false;  // the driver let go while sliding 10 degrees or more
    float letGoSeconds = -1;      // from then until |slide| < 5 degrees; -1: never (within 5 s)
};

// letGoAfter: seconds after the entry's end at which the driver lets every key go (negative:
// it keeps driving to the end). A trial that is not sliding then ends there.
// trace: called after every frame with the seconds since the entry started, the keys held
// and the rig (for a look at one trial).
using DriftTrace = std::function<void(float seconds, const HeldKeys& keys, DriftRig& rig)>;
DriftTrialResult RunDriftTrial(int carIndex, const KeyboardDriver::Style& style, float letGoAfter = -1,
                               const DriftTrace& trace = {});

// The handling grid, 4,536 drivers: seven entry speeds (50 to 120 km/h), the four entries,
// three reaction times (0.15, 0.2, 0.3 s), three tap rates (10, 5, 2.5 a second), three aims
// (25, 35, 45 degrees), the three throttle habits that steer, both turns.
std::vector<KeyboardDriver::Style> DriftGrid();
// The no-steering habit (Up only) over the same speeds, entries and turns: 56 drivers.
std::vector<KeyboardDriver::Style> UpOnlyGrid();
// The 120 drivers of the quick hold and spin counts (the tests take a few): five entry speeds
// (50 to 80 km/h), three handbrake pulls, two counter-steer reaction times, throttle kept or
// brought back, two aimed-for slides; the turn alternates left and right.
std::vector<KeyboardDriver::Style> KeyboardDriverSet();
// Drivers that aim for ever wider slides, for the widest drift held.
std::vector<KeyboardDriver::Style> WideDriverSet();

}  // namespace cs
