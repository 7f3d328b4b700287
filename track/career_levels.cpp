/*
 * Reads the career level table from JSON into a vector, keeping the good rows and a message about
 * the first fault. CareerLevels hands the shipped file's path to LoadCareerLevels, which has Whole
 * check each field against its range. A bad or repeated row costs just itself, while a file that
 * does not open or parse gives an empty table.
 */
#include "track/career_levels.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "common/data_dir.h"
#include "track/track_scene.h"

namespace cs {

namespace {

// The field's whole number within lo..hi, or why not (naming the field).
bool Whole(const nlohmann::json& row, const char* name, int lo, int hi, int& out, std::string& why) {
    const auto it = row.find(name);
    // The range is compared in 64 bits before the cast to int, so 4294967297 is refused instead of
    // narrowing to 1. A value written as 5.0 is a float to the parser and is refused too.
    if (it == row.end() || !it->is_number_integer() || it->get<int64_t>() < lo || it->get<int64_t>() > hi) {
        why = "\"" + std::string(name) + "\" needs a whole number from " + std::to_string(lo) + " to " +
              std::to_string(hi);
        return false;
    }
    out = static_cast<int>(it->get<int64_t>());
    return true;
}

}  // namespace

std::string CareerLevelsFile() { return DataDir() + "/career_levels.json"; }

// `error` must come in empty: it is not cleared here, and a row's fault is stored only while it is
// empty.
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
    int index = 0;
    for (const nlohmann::json& row : root["levels"]) {
        CareerLevel level;
        std::string why = "is not an object";
        const bool whole = row.is_object() && Whole(row, "level", 1, 99, level.level, why) &&
                           Whole(row, "sector", 1, 3, level.sector, why) &&
                           Whole(row, "track", 0, kTrackCount - 1, level.track, why) &&
                           Whole(row, "win", 0, 1000000, level.winReward, why) &&
                           Whole(row, "lose", 0, 1000000, level.loseReward, why) &&
                           Whole(row, "seconds", 10, 3600, level.timeSeconds, why);
        // All fields passed, so `why` still holds its starting text and needs the real reason. The
        // first row with a number wins.
        if (whole && FindCareerLevel(levels, level.level))
            why = "\"level\" " + std::to_string(level.level) + " is repeated";
        if (!whole || FindCareerLevel(levels, level.level)) {
            // The first fault is reported; every bad row is left out.
            if (error.empty()) error = file + ": levels[" + std::to_string(index) + "]: " + why;
        } else {
            levels.push_back(level);
        }
        // Counts left-out rows too, so the message gives the row's place in the file.
        ++index;
    }
    return levels;
}

std::vector<CareerLevel> CareerLevels(Log& log) {
    std::string error;
    std::vector<CareerLevel> levels = LoadCareerLevels(CareerLevelsFile(), error);
    if (!error.empty()) log.Write("career levels: " + error);
    return levels;
}

}  // namespace cs
