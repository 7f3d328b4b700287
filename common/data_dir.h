#pragma once
// Where the game's data files live: COUNTERSTEER_DATA when set, else this build's data/
// folder. The links file may be named on its own (COUNTERSTEER_LINKS): tests point it at a
// file whose connectivity check never leaves the machine.
#include <string>

namespace cs {

std::string DataDir();

}  // namespace cs
