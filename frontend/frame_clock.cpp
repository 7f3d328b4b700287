/*
 * Turns elapsed time into whole frames and carries the remainder over to the next call.
 */
#include "frontend/frame_clock.h"

#include <algorithm>

namespace cs {

int FrameClock::Advance(double elapsed) {
    // A clock that steps backwards counts as no time.
    accumulated_ += std::max(0.0, elapsed);
    int frames = static_cast<int>(accumulated_ / step_);
    if (frames > kMaxCatchUp) {
        frames = kMaxCatchUp;
        // After a 1 s stall 30 frames run and the other 30 are forgotten.
        accumulated_ = 0;  // drop the backlog
    } else {
        accumulated_ -= frames * step_;
    }
    return frames;
}

}  // namespace cs
