/*
 * Reads the level table from JSON into a vector, checking each row before it is kept. A file that
 * cannot be opened or has the wrong shape gives an empty table, while a bad row is skipped and the
 * rest still load.
 */
#include "content/career_levels.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/data_dir.h"
#include "content/track_scene.h"

namespace cs {

namespace {

// Reads 64 bits and checks the range before narrowing, so 4294967297 is refused instead of turning
// into 1. On failure out keeps its value.
bool Whole(const nlohmann::json& row, const char* name, int lo, int hi, int& out) {
    const auto it = row.find(name);
    if (it == row.end() || !it->is_number_integer()) return false;
    const auto value = it->get<int64_t>();
    if (value < lo || value > hi) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

std::string CareerLevelsFile() { return DataDir() + "/career_levels.json"; }

std::vector<CareerLevel> LoadCareerLevels(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot open " + file;
        return {};
    }
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.contains("levels") || !root["levels"].is_array()) {
        error = file + ": expected an object with a \"levels\" array";
        return {};
    }
    std::vector<CareerLevel> levels;
    for (const nlohmann::json& row : root["levels"]) {
        CareerLevel level;
        if (!row.is_object() || !Whole(row, "level", 1, 99, level.level) || !Whole(row, "sector", 1, 3, level.sector) ||
            !Whole(row, "track", 0, kTrackCount - 1, level.track) || !Whole(row, "win", 0, 1000000, level.winReward) ||
            !Whole(row, "lose", 0, 1000000, level.loseReward) || !Whole(row, "seconds", 10, 3600, level.timeSeconds) ||
            FindCareerLevel(levels, level.level)) {
            // The first row with a given level number wins. Loading goes on, so error can be set
            // beside a filled table, and it names no row.
            error = file + ": a level row is incomplete, out of range or repeated";
            continue;
        }
        levels.push_back(level);
    }
    return levels;
}

// Reads the file again on each call and drops the error text.
std::vector<CareerLevel> CareerLevels() {
    std::string error;
    return LoadCareerLevels(CareerLevelsFile(), error);
}

}  // namespace cs
