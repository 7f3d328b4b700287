#pragma once
// Counter arithmetic that stops at the 32-bit limits instead of wrapping: a balance
// of 2,147,483,000 plus a reward stays at 2,147,483,647 rather than turning negative.
#include <cstdint>
#include <limits>

namespace cs {

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

constexpr int32_t SaturatingSub(int32_t a, int32_t b) {
    return SaturatingAdd(a, b == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -b);
}

}  // namespace cs

namespace cs {
// -v that stays in range for INT32_MIN (spending the most negative amount adds the most).
constexpr int32_t SaturatingNegate(int32_t v) {
    return v == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -v;
}
}  // namespace cs
