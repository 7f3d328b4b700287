#pragma once
// How long a run (--frames, --seconds) or one script step (frames, seconds, until) may last:
// a day of game time. Anything longer is refused before a frame runs, as a mistake rather
// than a run that cannot end; every frame count then fits a long.
#include <cmath>

#include "core/time.h"

namespace cs {

constexpr double kMaxRunSeconds = 24.0 * 60 * 60;
constexpr long kMaxRunFrames = static_cast<long>(kMaxRunSeconds * Time::kFrameRate);  // 5,184,000

// The frames that start within `seconds` (0 to kMaxRunSeconds) of unscaled frame time:
// 0.5 s at 60 frames a second is 30 frames.
inline long FramesIn(double seconds) { return static_cast<long>(std::ceil(seconds * Time::kFrameRate - 1e-6)); }

}  // namespace cs
