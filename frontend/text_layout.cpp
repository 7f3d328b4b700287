#include "frontend/text_layout.h"

#include <algorithm>
#include <cmath>

namespace cs {

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

namespace {

struct Line {
    std::u32string text;
    float width = 0;
};

float Advance(GlyphAtlas& atlas, const Font& font, int px, char32_t c) {
    const AtlasEntry* g = atlas.Glyph(font, px, c);
    return g ? g->advance : 0;
}

// Greedy wrapping at spaces; a single word wider than the box stays on its own line.
std::vector<Line> BreakLines(GlyphAtlas& atlas, const std::u32string& text, const Font& font, int px, float maxWidth,
                             bool wrap) {
    std::vector<Line> lines(1);
    size_t lastSpace = std::u32string::npos;
    float widthAtSpace = 0;
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.emplace_back();
            lastSpace = std::u32string::npos;
            continue;
        }
        Line& line = lines.back();
        const float a = Advance(atlas, font, px, c);
        if (wrap && c != U' ' && line.width + a > maxWidth && lastSpace != std::u32string::npos) {
            Line next{line.text.substr(lastSpace + 1), line.width - widthAtSpace};
            line.text.resize(lastSpace);
            line.width = widthAtSpace - Advance(atlas, font, px, U' ');
            lines.push_back(std::move(next));
            lastSpace = std::u32string::npos;
        }
        Line& current = lines.back();
        if (c == U' ') {
            lastSpace = current.text.size();
            widthAtSpace = current.width + a;
        }
        current.text.push_back(c);
        current.width += a;
    }
    return lines;
}

}  // namespace

TextBlock LayoutText(GlyphAtlas& atlas, const std::string& text, const Font& font, float pixelSize,
                     const ScreenRect& rect, TextAlign align, bool wrap) {
    TextBlock block;
    const int px = std::max(4, static_cast<int>(std::lround(pixelSize)));
    const FontMetrics m = atlas.Metrics(font, px);
    const std::vector<Line> lines = BreakLines(atlas, DecodeUtf8(text), font, px, rect.w, wrap);
    block.lines = static_cast<int>(lines.size());
    block.height = m.lineHeight * static_cast<float>(lines.size());
    const int col = static_cast<int>(align) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(align) / 3;  // 0 upper, 1 middle, 2 lower
    float y = rect.y + (row == 0 ? 0 : row == 1 ? (rect.h - block.height) * 0.5f : rect.h - block.height);
    const uint64_t generation = atlas.generation();
    for (const Line& line : lines) {
        block.width = std::max(block.width, line.width);
        float x = rect.x + (col == 0 ? 0 : col == 1 ? (rect.w - line.width) * 0.5f : rect.w - line.width);
        const float baseline = std::round(y + m.ascender);
        x = std::round(x);
        for (char32_t c : line.text) {
            const AtlasEntry* g = atlas.Glyph(font, px, c);
            if (!g) continue;
            if (g->width > 0) {
                const float gx = x + static_cast<float>(g->bearingX);
                const float gy = baseline - static_cast<float>(g->bearingY);
                block.quads.push_back({gx, gy, gx + static_cast<float>(g->width), gy + static_cast<float>(g->height),
                                       g->u0, g->v0, g->u1, g->v1});
            }
            x += g->advance;
        }
        y += m.lineHeight;
    }
    // The atlas filled up and was cleared while laying out: the early quads point at
    // glyphs that are gone, so lay out once more into the fresh atlas.
    if (atlas.generation() != generation) return LayoutText(atlas, text, font, pixelSize, rect, align, wrap);
    return block;
}

}  // namespace cs
