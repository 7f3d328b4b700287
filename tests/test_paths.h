#pragma once
// Where the tests find the game: its executable and the source tree (scripts, data files).
#include <string>

namespace cs::testing {

std::string GameBinary();
std::string SourceDir();

}  // namespace cs::testing
