#pragma once
// Graphics quality levels: six named levels, each a set of renderer settings. The game
// applies a level by index; an index outside the table is ignored.
//
// There are two tables with the same six names in the same order (level 0 cheapest): one for
// GPUs and a cheaper one for renderers that draw on the CPU (Mesa's llvmpipe, SwiftShader...).
// The front end picks the table once its GL context exists; the index, which is what the
// profile stores, keeps meaning the same level to the player on either table.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

enum class QualityTable { Hardware, Software };

struct QualityLevel {
    std::string name;
    float resolutionScale;    // of the window's pixels
    int shadowMapSize;        // 0 = no shadows
    int msaaSamples;          // 0 = off
    bool effects;             // tire smoke, skid marks
    float drawDistance;       // metres, also the fog's end
    int shadowTaps = 9;       // depth comparisons per lit pixel: 9 (soft edge) or 1 (2x2 filtered)
    int anisotropy = 8;       // most texture anisotropy, 1 = plain trilinear
    int smokePuffs = 500;     // most smoke puffs drawn in a frame (the newest)
    int skidSegments = 3000;  // most skid mark quads drawn (the newest)
    // Screens' worth of smoke pixels blended in a frame at most: past it every puff is drawn
    // smaller, so a camera inside a cloud costs this much and no more.
    float smokeFill = 12;
    // Largest puff on screen, as a share of the screen's half height (1: as tall as the screen).
    float smokeScreenRadius = 1;
    // Textures blend their two nearest mipmap levels (trilinear); off, each pixel reads the
    // nearest level only: half the texel reads, which a CPU renderer does one by one.
    bool trilinear = true;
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

    // Switches tables, keeping the level index.
    void UseTable(QualityTable table);
    QualityTable table() const { return table_; }
    // Picks the table for the renderer that GL_RENDERER names and returns the line to log,
    // which says which table and why. `forced` ("hardware" or "software", from the variable
    // COUNTERSTEER_QUALITY_TABLE) overrides the guess; anything else is ignored.
    std::string ChooseTableFor(std::string_view glRenderer,
                               const char* forced = std::getenv("COUNTERSTEER_QUALITY_TABLE"));

    static std::vector<QualityLevel> Levels(QualityTable table);
    // Whether GL_RENDERER names a renderer that rasterises on the CPU.
    static bool IsSoftwareRenderer(std::string_view glRenderer);

private:
    QualityTable table_ = QualityTable::Hardware;
    std::vector<QualityLevel> levels_;
    int current_ = 4;
};

}  // namespace cs
