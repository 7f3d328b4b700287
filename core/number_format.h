#pragma once
// Number texts as the game prints them.
#include <cstdint>
#include <string>

namespace cs {

// The default text of a single-precision number: up to seven significant digits, no
// trailing zeros, exponent form from ten million up ("1.234568E+07"): 2 -> "2",
// 45.5 -> "45.5", 100 -> "100".
std::string FormatSingle(float value);

// Money and counts as the player reads them, the one format of the game: digits in groups
// of three, the language's way, English "2,538" and Russian "2 538" (a no-break space, so a
// figure never breaks over two lines); money is followed by " $" in both ("2,538 $").
// `language` is the game's language index, 0 Russian, 1 English; any other reads as English.
std::string FormatCount(int64_t value, int language);
std::string FormatMoney(int64_t amount, int language);

// An integer passed through single precision first (rounded to nearest, ties to even),
// then printed as above: counters shown this way read exactly below ten million.
std::string FormatIntAsSingle(int64_t value);

}  // namespace cs
