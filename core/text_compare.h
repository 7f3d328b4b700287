#pragma once
// Comparing names as a player types them: stored key and button names match whatever their case.
#include <algorithm>
#include <cctype>
#include <string_view>

namespace cs {

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace cs
