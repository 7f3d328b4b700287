#pragma once
// SceneryRandom: the small deterministic generator scenery is placed and shaped with, so
// one seed gives one world on every machine and every run (std distributions differ
// between standard libraries).
#include <cstdint>

namespace cs {

class SceneryRandom {
public:
    explicit SceneryRandom(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) { Next(); }

    // Uniform over all 32-bit values (xorshift32; never stuck at zero).
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        if (state_ == 0) state_ = 0x6D2B79F5u;
        return state_;
    }
    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    // 0 .. count - 1; 0 when count is not positive.
    int Below(int count) { return count > 0 ? static_cast<int>(Next() % static_cast<uint32_t>(count)) : 0; }
    bool Chance(float p) { return Unit() < p; }

private:
    uint32_t state_;
};

}  // namespace cs
