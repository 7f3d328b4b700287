#include "core/std_compat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>

namespace cs {
namespace {

// The browser's C++ library reads doubles through StrtodFromChars: it must give the desktop
// library's answer (where it stops, the error, the value) for what scripts and options hold.
TEST(StdCompat, StrtodFromCharsAnswersAsFromChars) {
    for (const std::string text :
         {"1.5", "-2",    "1e3",    "0", "-0", ".5", "5.", "1e",  "1e+", "12abc", "inf",  "-inf",   "infinity",
          "nan", "1e400", "-1e400", "",  "-",  "+1", " 1", "\t1", "--1", "abc",   "0x10", "-0x1p3", "1,5"}) {
        double expected = -7, actual = -7;
        const char* first = text.data();
        const char* last = text.data() + text.size();
        const auto want = std::from_chars(first, last, expected);
        const auto got = StrtodFromChars(first, last, actual);
        EXPECT_EQ(got.ptr - first, want.ptr - first) << '"' << text << '"';
        EXPECT_EQ(got.ec, want.ec) << '"' << text << '"';
        if (want.ec == std::errc() && expected == expected) {
            EXPECT_EQ(actual, expected) << '"' << text << '"';
        }
        if (want.ec != std::errc()) {
            EXPECT_EQ(actual, -7) << '"' << text << "\": a refused text leaves the value";
        }
    }
}

}  // namespace
}  // namespace cs
