#pragma once
// FontMeasurer: the game's fonts measured with FreeType, without drawing anything: the
// advance of every glyph and the line metrics, with the same hinting the window's glyph
// atlas renders with, so a text measured here is as wide as it is drawn. Fonts are DejaVu
// files ("<name>.ttf"); a missing font falls back to DejaVuSans and a glyph a font lacks to
// DejaVuSans's. With no font file at all it estimates (0.6 of the size per letter), so a
// machine without fonts still lays out, only less exactly.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/text_metrics.h"

namespace cs {

class FontMeasurer final : public TextMeasurer {
public:
    static constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";
    explicit FontMeasurer(std::string fontFolder = kFontFolder);
    ~FontMeasurer() override;
    FontMeasurer(const FontMeasurer&) = delete;
    FontMeasurer& operator=(const FontMeasurer&) = delete;

    float Advance(const Font& font, int pixelSize, char32_t codepoint) override;
    FontLineMetrics LineMetrics(const Font& font, int pixelSize) override;

private:
    struct Face;
    Face* FaceFor(const std::string& name);
    Face* FaceWithGlyph(const std::string& name, char32_t codepoint);

    std::string folder_;
    void* library_ = nullptr;  // FT_Library
    std::map<std::string, std::unique_ptr<Face>> faces_;
    // (pixel size << 32 | code point) per font name
    std::map<std::string, std::unordered_map<uint64_t, float>> advances_;
    std::map<std::pair<std::string, int>, FontLineMetrics> lines_;
};

}  // namespace cs
