#pragma once
// One level of the story map's career, a row of data/career_levels.json: where it runs and
// what it pays. Level numbers start at 1; a sector's levels are the rows of that sector.
#include <vector>

namespace cs {

struct CareerLevel {
    int level = 0;          // 1.., the number on its button and in "CareerTrack<level>"
    int sector = 1;         // 1..3
    int track = 0;          // track index 0..7: the run is build index track + 1
    int winReward = 0;      // money a won run pays
    int loseReward = 0;     // money a lost run pays
    int timeSeconds = 120;  // the countdown
};

// The row of `level`, or nullptr.
inline const CareerLevel* FindCareerLevel(const std::vector<CareerLevel>& levels, int level) {
    for (const CareerLevel& row : levels)
        if (row.level == level) return &row;
    return nullptr;
}

}  // namespace cs
