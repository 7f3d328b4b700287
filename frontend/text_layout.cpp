/*
 * Turns a string into positioned glyph quads. Lines are broken first, because the block's height
 * decides where the first one starts; each is then aligned on its own and its glyphs are fetched
 * from the atlas. If the atlas is cleared on the way, the whole layout starts over.
 */
#include "frontend/text_layout.h"

#include <algorithm>
#include <cmath>

namespace cs {

TextBlock LayoutText(GlyphAtlas& atlas, const std::string& text, const Font& font, float pixelSize,
                     const ScreenRect& rect, TextAlign align, bool wrap) {
    TextBlock block;
    const int px = TextPixelSize(pixelSize);
    const FontMetrics m = atlas.Metrics(font, px);
    const std::vector<TextLine> lines = BreakLines(atlas, DecodeUtf8(text), font, px, rect.w, wrap);
    block.lines = static_cast<int>(lines.size());
    block.height = m.lineHeight * static_cast<float>(lines.size());
    // The alignment counts row by row through a 3 by 3 grid: 5 gives column 2 and row 1, middle
    // right.
    const int col = static_cast<int>(align) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(align) / 3;  // 0 upper, 1 middle, 2 lower
    // Text taller than the rectangle spills evenly when centred: height 30 in 20 starts 5 above
    // the top.
    float y = rect.y + (row == 0 ? 0 : row == 1 ? (rect.h - block.height) * 0.5f : rect.h - block.height);
    const uint64_t generation = atlas.generation();
    for (const TextLine& line : lines) {
        block.width = std::max(block.width, line.width);
        float x = rect.x + (col == 0 ? 0 : col == 1 ? (rect.w - line.width) * 0.5f : rect.w - line.width);
        // Only the drawn baseline is rounded; y keeps its fraction, so rounding errors don't add
        // up over many lines.
        const float baseline = std::round(y + m.ascender);
        x = std::round(x);
        for (char32_t c : line.text) {
            const AtlasEntry* g = atlas.Glyph(font, px, c);
            if (!g) continue;
            // A glyph without pixels, such as a space, adds no quad but still advances x.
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
