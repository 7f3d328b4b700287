#pragma once
// Text layout: UTF-8 text to glyph quads in screen pixels, wrapped at spaces to the
// widget's width, broken at '\n' (the line breaking of engine/text_metrics, which the UI
// layout measures with), aligned inside the widget's rectangle.
#include <string>
#include <vector>

#include "engine/text_metrics.h"
#include "engine/ui_layout.h"
#include "frontend/glyph_atlas.h"

namespace cs {

struct GlyphQuad {
    float x0, y0, x1, y1;  // pixels, y down
    float u0, v0, u1, v1;
};

struct TextBlock {
    std::vector<GlyphQuad> quads;
    float width = 0;   // widest line, pixels
    float height = 0;  // all lines, pixels
    int lines = 0;
};

TextBlock LayoutText(GlyphAtlas& atlas, const std::string& text, const Font& font, float pixelSize,
                     const ScreenRect& rect, TextAlign align, bool wrap = true);

}  // namespace cs
