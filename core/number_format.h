#pragma once
// Number texts as the game prints them.
#include <cstdint>
#include <string>

namespace cs {

// The default text of a single-precision number: up to seven significant digits, no
// trailing zeros, exponent form from ten million up ("1.234568E+07"): 2 -> "2",
// 45.5 -> "45.5", 100 -> "100".
std::string FormatSingle(float value);

// An integer passed through single precision first (rounded to nearest, ties to even),
// then printed as above: counters shown this way read exactly below ten million.
std::string FormatIntAsSingle(int64_t value);

}  // namespace cs
