/*
 * Measures glyph advances and line metrics in pixels with FreeType, opening a font by name from
 * the folder on first use. Faces, advances and line metrics are cached for the measurer's
 * lifetime. When a font lacks a glyph or cannot be opened the fallback font is tried, and fixed
 * proportions of the pixel size serve when no face can be used.
 */
#include "engine/font_measurer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace cs {

namespace {
constexpr const char* kFallbackFont = "DejaVuSans";
FT_Library Lib(void* p) { return static_cast<FT_Library>(p); }
}  // namespace

struct FontMeasurer::Face {
    FT_Face face = nullptr;
    int pixelSize = 0;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
    void SetSize(int px) {
        // One face serves every size of its font, so the size last set is remembered and changed
        // only when it differs.
        if (px != pixelSize) FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
        pixelSize = px;
    }
};

FontMeasurer::FontMeasurer(std::string fontFolder) : folder_(std::move(fontFolder)) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) == 0) library_ = lib;
}

FontMeasurer::~FontMeasurer() {
    // Faces go first: FT_Done_FreeType frees any still open, and FT_Done_Face would then touch
    // freed memory.
    faces_.clear();
    if (library_) FT_Done_FreeType(Lib(library_));
}

FontMeasurer::Face* FontMeasurer::FaceFor(const std::string& name) {
    auto it = faces_.find(name);
    if (it != faces_.end()) return it->second.get();
    auto face = std::make_unique<Face>();
    const std::string path = folder_ + "/" + name + ".ttf";
    if (!library_ || FT_New_Face(Lib(library_), path.c_str(), 0, &face->face) != 0) face.reset();
    Face* raw = face.get();
    // A failed load is stored as null, so the file is not tried again at each lookup.
    faces_.emplace(name, std::move(face));
    return raw;
}

// The font's own face when it has the glyph, else the fallback's, as the atlas picks it.
FontMeasurer::Face* FontMeasurer::FaceWithGlyph(const std::string& name, char32_t cp) {
    Face* f = FaceFor(name);
    // Glyph index 0 means the font lacks the character. If the fallback lacks it too, the font's
    // own missing-glyph shape is measured.
    if (!f || FT_Get_Char_Index(f->face, cp) == 0) {
        Face* fallback = FaceFor(kFallbackFont);
        if (fallback && FT_Get_Char_Index(fallback->face, cp) != 0) return fallback;
        if (!f) return fallback;
    }
    return f;
}

float FontMeasurer::Advance(const Font& font, int px, char32_t cp) {
    px = std::clamp(px, 4, 256);
    auto& table = advances_[font.name];
    const uint64_t key = (static_cast<uint64_t>(px) << 32) | cp;
    if (auto it = table.find(key); it != table.end()) return it->second;
    // Kept when no glyph loads: 12 pixels at size 20. FreeType gives advances in 1/64 pixel, so
    // 640 there means 10.
    float advance = 0.6f * static_cast<float>(px);
    if (Face* f = FaceWithGlyph(font.name, cp)) {
        f->SetSize(px);
        if (FT_Load_Glyph(f->face, FT_Get_Char_Index(f->face, cp), FT_LOAD_TARGET_LIGHT) == 0)
            advance = static_cast<float>(f->face->glyph->advance.x) / 64.0f;
    }
    table.emplace(key, advance);
    return advance;
}

FontLineMetrics FontMeasurer::LineMetrics(const Font& font, int px) {
    const auto key = std::make_pair(font.name, px);
    if (auto it = lines_.find(key); it != lines_.end()) return it->second;
    Face* f = FaceFor(font.name);
    if (!f) f = FaceFor(kFallbackFont);
    FontLineMetrics m{static_cast<float>(px) * 0.8f, static_cast<float>(px) * 0.2f, static_cast<float>(px) * 1.2f};
    if (f) {
        f->SetSize(px);
        const auto& s = f->face->size->metrics;
        // FreeType's descender is normally negative, below the baseline; negated, -256 becomes 4
        // pixels.
        m = {static_cast<float>(s.ascender) / 64.0f, static_cast<float>(-s.descender) / 64.0f,
             static_cast<float>(s.height) / 64.0f};
    }
    lines_.emplace(key, m);
    return m;
}

}  // namespace cs
