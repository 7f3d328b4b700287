/*
 * Holds a picture back until the cap's period, less kEarlySeconds, has passed.
 */
#include "frontend/frame_cap.h"

#include "core/display_options.h"

namespace cs {

bool FrameCap::Due(double now) const {
    if (cap_ <= 0 || cap_ >= DisplayOptions::kStepsPerSecond) return true;
    return now - last_ >= 1.0 / cap_ - kEarlySeconds;
}

}  // namespace cs
