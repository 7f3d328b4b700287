#pragma once
// Whole-text number parsing for command lines and scripts: the entire text must be the number,
// and a number outside the range its use allows is refused, never wrapped, cut to fit or read
// as something else. Each use names its own range, so its message can say which numbers hold.
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "core/std_compat.h"

namespace cs {

enum class NumberCheck { Ok, NotANumber, OutOfRange };

// A whole number ('-' and digits) from min to max. More digits than a long holds are OutOfRange.
inline NumberCheck ParseWhole(const std::string& text, long min, long max, long& out) {
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec == std::errc::invalid_argument || ptr != end) return NumberCheck::NotANumber;
    if (ec == std::errc::result_out_of_range || value < min || value > max) return NumberCheck::OutOfRange;
    out = value;
    return NumberCheck::Ok;
}

// A finite number from min to max ("1.5", "-2", "1e3"). "nan" is not a number; "inf" and
// exponents past what a double holds are OutOfRange.
inline NumberCheck ParseReal(const std::string& text, double min, double max, double& out) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = FromChars(text.data(), end, value);
    if (ec == std::errc::invalid_argument || ptr != end || std::isnan(value)) return NumberCheck::NotANumber;
    if (ec == std::errc::result_out_of_range || !(value >= min && value <= max)) return NumberCheck::OutOfRange;
    out = value;
    return NumberCheck::Ok;
}

// Any finite number, for comparing values ("1" equals "1.0"); nothing is converted.
inline bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = FromChars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace cs
