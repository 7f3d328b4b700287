/*
 * Rasterises glyphs and sprites on demand and packs them into one square image, shelf by shelf.
 * Glyph and Sprite look in their maps first; on a miss they render a bitmap and hand it to Store,
 * which asks Place for a spot, copies the rows and works out texture coordinates. One face serves
 * every pixel size of its font, so the size must be set before a glyph is loaded. When Glyph finds
 * the atlas full it calls Reset, which empties both maps, so pointers returned earlier dangle.
 */
#include "frontend/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "frontend/sprite_masks.h"

namespace cs {

namespace {
constexpr int kPadding = 1;
constexpr int kSpriteSize = 128;
constexpr const char* kFallbackFont = "DejaVuSans";
constexpr const char* kIconFaceKey = "@icons";  // never a font file's name
FT_Library Lib(void* p) { return static_cast<FT_Library>(p); }
}  // namespace

struct GlyphAtlas::Face {
    FT_Face face = nullptr;
    int pixelSize = 0;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
    // Skips the FreeType call when the size is unchanged. pixelSize starts at 0, so the first real
    // size always reaches FreeType; a width of 0 there means the same as the height.
    void SetSize(int px) {
        if (px != pixelSize) FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
        pixelSize = px;
    }
};

char32_t IconCodepoint(const std::string& sprite) {
    // Font Awesome 4.7's code points (it has no coin: the coin is the game's own mask).
    static const std::map<std::string, char32_t> kIcons = {
        {"money", 0xF0D6}, {"key", 0xF084},  {"settings", 0xF013}, {"sound", 0xF028},  {"sound_off", 0xF026},
        {"back", 0xF060},  {"lock", 0xF023}, {"pause", 0xF04C},    {"camera", 0xF030},
    };
    const auto it = kIcons.find(sprite);
    return it == kIcons.end() ? 0 : it->second;
}

GlyphAtlas::GlyphAtlas(std::string fontFolder, int atlasSize, std::string iconFont)
    : folder_(std::move(fontFolder)),
      iconFont_(std::move(iconFont)),
      size_(atlasSize),
      pixels_(static_cast<size_t>(atlasSize) * atlasSize, 0) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) == 0) library_ = lib;
    Reset();
}

GlyphAtlas::~GlyphAtlas() {
    // Faces go first: FT_Done_FreeType also destroys the library's open faces, so a later
    // FT_Done_Face would touch freed memory.
    faces_.clear();
    if (library_) FT_Done_FreeType(Lib(library_));
}

// The white block is stored straight after the shelf position is cleared, so it has its place
// before any glyph can fill the image.
void GlyphAtlas::Reset() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    glyphs_.clear();
    sprites_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    const std::vector<uint8_t> block(16, 255);
    white_ = Store(block.data(), 4, 4, 4);
    // Sample the block's centre so filtering never reaches the empty border.
    const float texel = 1.0f / static_cast<float>(size_);
    // Narrows the 4x4 block to its middle texel's width: a block stored at x = 1 spans 1 to 5, and
    // the coordinates become 2.5 to 3.5 texels.
    white_.u0 += texel * 1.5f;
    white_.v0 += texel * 1.5f;
    white_.u1 = white_.u0 + texel;
    white_.v1 = white_.v0 + texel;
    ++generation_;
    ++revision_;
}

// A font that fails to open is cached as a null face, so the file is tried only once and callers
// must check for nullptr.
GlyphAtlas::Face* GlyphAtlas::FaceFor(const std::string& name) {
    auto it = faces_.find(name);
    if (it != faces_.end()) return it->second.get();
    auto face = std::make_unique<Face>();
    const std::string path = folder_ + "/" + name + ".ttf";
    if (!library_ || FT_New_Face(Lib(library_), path.c_str(), 0, &face->face) != 0) face.reset();
    Face* raw = face.get();
    faces_.emplace(name, std::move(face));
    return raw;
}

GlyphAtlas::Face* GlyphAtlas::IconFace() {
    auto it = faces_.find(kIconFaceKey);
    if (it != faces_.end()) return it->second.get();
    auto face = std::make_unique<Face>();
    if (!library_ || FT_New_Face(Lib(library_), iconFont_.c_str(), 0, &face->face) != 0) face.reset();
    Face* raw = face.get();
    faces_.emplace(kIconFaceKey, std::move(face));
    return raw;
}

bool GlyphAtlas::HasIconFont() { return IconFace() != nullptr; }

bool GlyphAtlas::RenderIcon(char32_t codepoint, int size, std::vector<uint8_t>& mask) {
    Face* f = IconFace();
    if (!f || codepoint == 0) return false;
    const FT_UInt index = FT_Get_Char_Index(f->face, codepoint);
    if (index == 0) return false;
    // Fitted a little inside the sprite's square, whatever the glyph's own proportions: its
    // longer side is measured at one size, then it is drawn at the size that fits.
    const int inner = size * 7 / 8;
    // Worked example for size 128: inner is 112. If the longer side measures 140 pixels at that
    // size, the icon is drawn at 112 * 112 / 140 = 89. FreeType metrics are in 1/64 pixel, hence
    // the division by 64.
    f->SetSize(inner);
    if (FT_Load_Glyph(f->face, index, FT_LOAD_DEFAULT) != 0) return false;
    const FT_Glyph_Metrics& m = f->face->glyph->metrics;
    const float longer = static_cast<float>(std::max(m.width, m.height)) / 64.0f;
    if (longer > 0) f->SetSize(std::max(4, static_cast<int>(static_cast<float>(inner) * inner / longer)));
    if (FT_Load_Glyph(f->face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return false;
    FT_Bitmap& bitmap = f->face->glyph->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    // Hinting and rounding can change the final bitmap, so its real size is checked before the
    // copy; a larger one would write outside the mask.
    if (w <= 0 || h <= 0 || w > size || h > size) return false;
    mask.assign(static_cast<size_t>(size) * size, 0);
    const int x0 = (size - w) / 2, y0 = (size - h) / 2;
    for (int row = 0; row < h; ++row)
        std::copy_n(bitmap.buffer + row * bitmap.pitch, w, mask.begin() + ((y0 + row) * size + x0));
    return true;
}

// Fills the current shelf from the left and opens a new one below its tallest item when the width
// runs out. The padding leaves an empty texel between neighbours, so filtering does not mix them.
// False means no room.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w + kPadding > size_ || h + kPadding > size_) return false;
    if (shelfX_ + w + kPadding > size_) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > size_) return false;
    x = shelfX_ + kPadding;
    y = shelfY_ + kPadding;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

// An empty bitmap, such as a space, returns with zero width. A bitmap that found no room keeps its
// width but has all coordinates at 0; a placed one starts at texel 1 or later, so its u1 is above
// 0.
AtlasEntry GlyphAtlas::Store(const uint8_t* bitmap, int w, int h, int pitch) {
    AtlasEntry e;
    e.width = w;
    e.height = h;
    if (w == 0 || h == 0) return e;
    int x = 0, y = 0;
    if (!Place(w, h, x, y)) return e;
    for (int row = 0; row < h; ++row)
        std::copy_n(bitmap + row * pitch, w, pixels_.begin() + (static_cast<ptrdiff_t>(y + row) * size_ + x));
    const float inv = 1.0f / static_cast<float>(size_);
    e.u0 = static_cast<float>(x) * inv;
    e.v0 = static_cast<float>(y) * inv;
    e.u1 = static_cast<float>(x + w) * inv;
    e.v1 = static_cast<float>(y + h) * inv;
    ++revision_;
    return e;
}

bool GlyphAtlas::HasGlyph(const Font& font, char32_t cp) {
    Face* f = FaceFor(font.name);
    return f && FT_Get_Char_Index(f->face, cp) != 0;
}

FontMetrics GlyphAtlas::Metrics(const Font& font, int px) {
    Face* f = FaceFor(font.name);
    if (!f) f = FaceFor(kFallbackFont);
    // With no font at all, plausible proportions keep layout working: 20 pixels give 16 up, 4 down
    // and a line of 24.
    if (!f) return {static_cast<float>(px) * 0.8f, static_cast<float>(px) * 0.2f, static_cast<float>(px) * 1.2f};
    f->SetSize(px);
    const auto& m = f->face->size->metrics;
    // FreeType's descender is negative below the baseline, so the sign is turned.
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(-m.descender) / 64.0f,
            static_cast<float>(m.height) / 64.0f};
}

// Measuring goes through Glyph, so it also rasterises and caches the glyph, and may reset a full
// atlas.
float GlyphAtlas::Advance(const Font& font, int px, char32_t cp) {
    const AtlasEntry* g = Glyph(font, px, cp);
    return g ? g->advance : 0;
}

FontLineMetrics GlyphAtlas::LineMetrics(const Font& font, int px) {
    const FontMetrics m = Metrics(font, px);
    return {m.ascender, m.descender, m.lineHeight};
}

const AtlasEntry* GlyphAtlas::Glyph(const Font& font, int px, char32_t cp) {
    px = std::clamp(px, 4, 256);
    const auto key = std::make_tuple(font.name, px, cp);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

    Face* f = FaceFor(font.name);
    // The fallback is used if it has the code point. Otherwise the font's own missing-glyph box is
    // drawn, or the fallback's when the font did not load.
    if (!f || FT_Get_Char_Index(f->face, cp) == 0) {
        Face* fallback = FaceFor(kFallbackFont);
        if (fallback && FT_Get_Char_Index(fallback->face, cp) != 0) f = fallback;
        else if (!f) f = fallback;
    }
    if (!f) return nullptr;
    f->SetSize(px);
    const FT_UInt index = FT_Get_Char_Index(f->face, cp);  // 0 draws the font's missing-glyph box
    if (FT_Load_Glyph(f->face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return nullptr;
    const FT_GlyphSlot g = f->face->glyph;
    AtlasEntry e =
        Store(g->bitmap.buffer, static_cast<int>(g->bitmap.width), static_cast<int>(g->bitmap.rows), g->bitmap.pitch);
    // Width without coordinates is Store's sign for no room; a space has zero width and passes on
    // to keep its advance.
    if (e.width > 0 && e.u1 == 0) {
        // Full: start over. Text laid out this frame is drawn again next frame.
        Reset();
        return Glyph(font, px, cp);
    }
    e.bearingX = g->bitmap_left;
    e.bearingY = g->bitmap_top;
    e.advance = static_cast<float>(g->advance.x) / 64.0f;
    // Cached under the requested font's name even when the fallback drew it. Map nodes do not
    // move, so the pointer holds until the next Reset.
    return &glyphs_.emplace(key, e).first->second;
}

const AtlasEntry* GlyphAtlas::Sprite(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.width ? &it->second : nullptr;
    std::vector<uint8_t> mask;
    AtlasEntry e;
    // The icon font is tried first, then the procedural mask. If both fail, the zero-width entry
    // is stored too, so an unknown name is not rendered again.
    if (RenderIcon(IconCodepoint(name), kSpriteSize, mask) || RenderSpriteMask(name, kSpriteSize, mask))
        e = Store(mask.data(), kSpriteSize, kSpriteSize, kSpriteSize);
    auto& stored = sprites_.emplace(name, e).first->second;
    return stored.width ? &stored : nullptr;
}

const AtlasEntry& GlyphAtlas::White() { return white_; }

}  // namespace cs
