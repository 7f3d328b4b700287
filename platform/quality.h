#pragma once
// Graphics quality levels: six named levels, each a set of renderer settings. The game
// applies a level by index; an index outside the table is ignored.
#include <string>
#include <vector>

namespace cs {

struct QualityLevel {
    std::string name;
    float resolutionScale;  // of the window's pixels
    int shadowMapSize;      // 0 = no shadows
    int msaaSamples;        // 0 = off
    bool effects;           // tire smoke, skid marks
    float drawDistance;     // metres, also the fog's end
};

class QualitySettings {
public:
    QualitySettings();
    const std::vector<QualityLevel>& levels() const { return levels_; }
    int levelCount() const { return static_cast<int>(levels_.size()); }
    std::vector<std::string> names() const;
    int GetQualityLevel() const { return current_; }
    // Returns false (and changes nothing) for an index outside the table.
    bool SetQualityLevel(int index);
    const QualityLevel& current() const { return levels_[static_cast<size_t>(current_)]; }

private:
    std::vector<QualityLevel> levels_;
    int current_ = 4;
};

}  // namespace cs
