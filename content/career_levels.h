#pragma once
// The story map's level table, data/career_levels.json: read by the menu's map and by a
// track scene that plays a level. A row with a value outside its range is left out.
#include <string>
#include <vector>

#include "progression/career_level.h"

namespace cs {

std::string CareerLevelsFile();
// The rows of the file, in its order; empty (with `error` set) when it does not read.
std::vector<CareerLevel> LoadCareerLevels(const std::string& file, std::string& error);
// The shipped table.
std::vector<CareerLevel> CareerLevels();

}  // namespace cs
