#include "core/quality.h"

#include <algorithm>
#include <cctype>

namespace cs {

namespace {

// What a GPU draws at each level.
std::vector<QualityLevel> HardwareLevels() {
    return {
        {"Very Low", 0.5f, 0, 0, false, 120},    {"Low", 0.75f, 512, 0, false, 180},
        {"Medium", 1.0f, 1024, 0, true, 260},    {"High", 1.0f, 2048, 2, true, 360},
        {"Very High", 1.0f, 2048, 4, true, 480}, {"Ultra", 1.0f, 4096, 8, true, 650},
    };
}

// A CPU renderer pays for every pixel, sample and texel it shades, on the cores the game
// also runs on: fewer pixels, no multisampling, a smaller shadow map read once per pixel,
// no anisotropic or trilinear filtering, and smoke held to a fraction of a screen.
std::vector<QualityLevel> SoftwareLevels() {
    // name, scale, shadow, msaa, effects, distance, taps, aniso, puffs, marks, smoke fill, puff size, trilinear
    return {
        {"Very Low", 0.5f, 0, 0, false, 120, 1, 1, 0, 0, 0, 0.5f, false},
        {"Low", 0.5f, 512, 0, false, 160, 1, 1, 0, 0, 0, 0.5f, false},
        {"Medium", 0.6f, 512, 0, true, 200, 1, 1, 120, 1200, 0.8f, 0.5f, false},
        {"High", 0.6f, 1024, 0, true, 240, 1, 1, 160, 1800, 1.0f, 0.5f, false},
        {"Very High", 0.67f, 1024, 0, true, 280, 1, 1, 200, 2400, 1.2f, 0.5f, false},
        {"Ultra", 0.8f, 1024, 0, true, 360, 1, 1, 300, 3000, 1.5f, 0.6f, false},
    };
}

bool ContainsNoCase(std::string_view text, std::string_view word) {
    return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

}  // namespace

QualitySettings::QualitySettings() : levels_(HardwareLevels()) {}

std::vector<std::string> QualitySettings::names() const {
    std::vector<std::string> out;
    for (const auto& level : levels_) out.push_back(level.name);
    return out;
}

bool QualitySettings::SetQualityLevel(int index) {
    if (index < 0 || index >= levelCount()) return false;
    current_ = index;
    return true;
}

std::vector<QualityLevel> QualitySettings::Levels(QualityTable table) {
    return table == QualityTable::Software ? SoftwareLevels() : HardwareLevels();
}

void QualitySettings::UseTable(QualityTable table) {
    table_ = table;
    levels_ = Levels(table);
}

bool QualitySettings::IsSoftwareRenderer(std::string_view glRenderer) {
    // Mesa's CPU drivers, Google's SwiftShader, Windows' and Apple's fallbacks.
    static constexpr std::string_view kCpuRenderers[] = {"llvmpipe",
                                                         "softpipe",
                                                         "swrast",
                                                         "swiftshader",
                                                         "software rasterizer",
                                                         "software renderer",
                                                         "gdi generic",
                                                         "microsoft basic render"};
    return std::any_of(std::begin(kCpuRenderers), std::end(kCpuRenderers),
                       [&](std::string_view name) { return ContainsNoCase(glRenderer, name); });
}

std::string QualitySettings::ChooseTableFor(std::string_view glRenderer, const char* forced) {
    const std::string device = "GL_RENDERER \"" + std::string(glRenderer) + "\"";
    const std::string_view force = forced ? forced : "";
    if (force == "hardware" || force == "software") {
        UseTable(force == "software" ? QualityTable::Software : QualityTable::Hardware);
        return "quality: " + std::string(force) + " table, as COUNTERSTEER_QUALITY_TABLE says (" + device + ")";
    }
    const bool software = IsSoftwareRenderer(glRenderer);
    UseTable(software ? QualityTable::Software : QualityTable::Hardware);
    return software ? "quality: software table, " + device + " draws on the CPU"
                    : "quality: hardware table, " + device + " is not a known CPU renderer";
}

}  // namespace cs
