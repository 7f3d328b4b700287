#pragma once
// Whole-text number parsing for command lines and scripts: the entire text must be the number.
#include <charconv>
#include <cmath>
#include <string>

namespace cs {

inline bool ParseLong(const std::string& text, long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Finite numbers only: "nan" and "inf" are not amounts of anything.
inline bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace cs
