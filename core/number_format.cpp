/*
 * Turns numbers into text for the player. FormatSingle picks plain or exponent form by the decimal
 * exponent, and FormatIntAsSingle goes through it. FormatCount groups the digits of an integer
 * without touching floating point, so large amounts stay exact, and FormatMoney builds on that.
 */
#include "core/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace cs {

std::string FormatSingle(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Zero, negative zero included, leaves early because log10 has no finite value for it.
    if (value == 0) return "0";
    char buffer[48];
    const double v = static_cast<double>(value);
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    if (exponent >= 7 || exponent < -5) {
        // Mantissa with up to 7 significant digits, exponent with sign and two digits.
        std::snprintf(buffer, sizeof buffer, "%.6E", v);
        std::string text = buffer;
        const size_t e = text.find('E');
        std::string mantissa = text.substr(0, e);
        std::string exp = text.substr(e + 1);
        if (mantissa.find('.') != std::string::npos) {
            while (mantissa.back() == '0') mantissa.pop_back();
            // Ten million goes from "1.000000" to "1." and then "1", giving "1E+07".
            if (mantissa.back() == '.') mantissa.pop_back();
        }
        const char sign = exp[0];
        std::string digits = exp.substr(1);
        while (digits.size() > 2 && digits[0] == '0') digits.erase(0, 1);
        return mantissa + "E" + sign + digits;
    }
    std::snprintf(buffer, sizeof buffer, "%.7g", v);
    return buffer;
}

std::string FormatIntAsSingle(int64_t value) { return FormatSingle(static_cast<float>(value)); }

std::string FormatCount(int64_t value, int language) {
    constexpr const char* kNoBreakSpace = "\u00a0";
    const char* separator = language == 0 ? kNoBreakSpace : ",";
    // The magnitude as unsigned, so the smallest int64 has its digits too.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // Counts from the right: in 2538 three digits remain at i = 1, so the separator goes
        // before the 5. The i > 0 test keeps 538 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

std::string FormatMoney(int64_t amount, int language) { return FormatCount(amount, language) + " $"; }

}  // namespace cs
