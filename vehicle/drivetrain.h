#pragma once
// The drive every car shares: its gears as multiples of the top gear (which reaches the rev
// limit at top speed), the engine's torque curve, the losses. The controller drives with these
// and the tuning screen's figures are worked out from the same ones.
#include <array>
#include <cstddef>
#include <utility>

#include "core/vec.h"

namespace cs::drivetrain {

inline constexpr std::array<float, 5> kGears{2.6f, 1.9f, 1.48f, 1.2f, 1.0f};
inline constexpr float kEfficiency = 0.9f;
inline constexpr float kRollingResistance = 0.015f;  // x tire load
inline constexpr float kAirDensity = 1.2f;           // kg/m³
inline constexpr float kRpmPerRadPerSecond = 60 / (2 * kPi);

// Engine torque as a share of the peak, over rpm as a share of the rev limit.
inline float TorqueCurve(float x) {
    constexpr std::array<std::pair<float, float>, 5> kPoints{
        {{0.0f, 0.62f}, {0.3f, 0.85f}, {0.65f, 1.0f}, {0.9f, 0.97f}, {1.0f, 0.9f}}};
    if (x <= 0) return kPoints.front().second;
    for (size_t i = 1; i < kPoints.size(); ++i)
        if (x <= kPoints[i].first) {
            const auto [x0, y0] = kPoints[i - 1];
            const auto [x1, y1] = kPoints[i];
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
        }
    return kPoints.back().second;
}

}  // namespace cs::drivetrain
