#pragma once
// The name a key or a pad button is shown by, in a language. The stored names (KeyName,
// PadButtonLabel) are English; in Russian the arrows, the space bar, the sides of a
// modifier and the pad's cross read as a Russian player reads them. A name the table does
// not hold (a letter, F1, the pad's A) shows as it is printed on the key.
#include <string>
#include <string_view>

namespace cs {

std::string InputName(std::string_view name, int language);

}  // namespace cs
