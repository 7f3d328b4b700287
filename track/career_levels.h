#pragma once
// The story map's level table, data/career_levels.json: read by the menu's map and by a
// track scene that plays a level. A row with a value outside its range is left out.
#include <string>
#include <vector>

#include "core/log.h"
#include "progression/career_level.h"

namespace cs {

std::string CareerLevelsFile();
// The rows of the file, in its order; empty (with `error` set) when it does not read.
std::vector<CareerLevel> LoadCareerLevels(const std::string& file, std::string& error);
// The shipped table; what does not read is logged, naming the field, as a track file's is.
std::vector<CareerLevel> CareerLevels(Log& log);

}  // namespace cs
