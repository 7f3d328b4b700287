#pragma once
// GlyphAtlas: one single-channel texture image holding the glyphs of every font and pixel
// size in use, rasterised by FreeType on first use, plus the UI's procedural sprite masks.
// Fonts are DejaVu files ("<name>.ttf"); a missing font falls back to DejaVuSans and a
// glyph a font lacks to DejaVuSans's, so every Latin and Cyrillic letter always draws.
// CPU only: the UI renderer uploads the image when it changed. As a TextMeasurer it gives
// the advances it draws with, the same as engine/font_measurer's.
//
// Named sprites that are icons (IconCodepoint) come from the Font Awesome icon font when it
// is installed, and from the procedural masks otherwise, so an icon always draws.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/text_metrics.h"
#include "engine/ui_types.h"

namespace cs {

struct AtlasEntry {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates
    int width = 0, height = 0;             // pixels
    int bearingX = 0, bearingY = 0;        // pen to bitmap top-left, y up
    float advance = 0;                     // pixels
};

struct FontMetrics {
    float ascender = 0;   // pixels above the baseline
    float descender = 0;  // pixels below (positive)
    float lineHeight = 0;
};

// The icon font's code point for a sprite name ("settings", "lock", ...), or 0 when the
// name is no icon of the font.
char32_t IconCodepoint(const std::string& sprite);

class GlyphAtlas final : public TextMeasurer {
public:
    static constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";
    // Debian's fonts-font-awesome (SIL OFL).
    static constexpr const char* kIconFont = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
    explicit GlyphAtlas(std::string fontFolder = kFontFolder, int atlasSize = 2048, std::string iconFont = kIconFont);
    ~GlyphAtlas() override;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph of a code point; nullptr only when no font at all could be loaded.
    const AtlasEntry* Glyph(const Font& font, int pixelSize, char32_t codepoint);
    FontMetrics Metrics(const Font& font, int pixelSize);
    float Advance(const Font& font, int pixelSize, char32_t codepoint) override;
    FontLineMetrics LineMetrics(const Font& font, int pixelSize) override;
    // Whether the font's own file (not the fallback) has the code point.
    bool HasGlyph(const Font& font, char32_t codepoint);
    // A white mask of a named UI sprite, or nullptr for an unknown name.
    const AtlasEntry* Sprite(const std::string& name);
    // Whether icons come from the icon font (else from the procedural masks).
    bool HasIconFont();
    // A small solid block, for plain rectangles drawn in the same batch as text.
    const AtlasEntry& White();

    int size() const { return size_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Bumped whenever the image changed; the renderer re-uploads on a new value.
    uint64_t revision() const { return revision_; }
    // Bumped when a full atlas was cleared; entries handed out before are then stale.
    uint64_t generation() const { return generation_; }

private:
    struct Face;
    Face* FaceFor(const std::string& name);
    Face* IconFace();
    // The icon's glyph, centred and scaled into a size x size mask; false without the font.
    bool RenderIcon(char32_t codepoint, int size, std::vector<uint8_t>& mask);
    bool Place(int w, int h, int& x, int& y);
    AtlasEntry Store(const uint8_t* bitmap, int w, int h, int pitch);
    void Reset();

    std::string folder_;
    std::string iconFont_;
    int size_;
    std::vector<uint8_t> pixels_;
    uint64_t revision_ = 1;
    uint64_t generation_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    void* library_ = nullptr;  // FT_Library
    std::map<std::string, std::unique_ptr<Face>> faces_;
    std::map<std::tuple<std::string, int, char32_t>, AtlasEntry> glyphs_;
    std::map<std::string, AtlasEntry> sprites_;
    AtlasEntry white_;
};

}  // namespace cs
