#pragma once
// Text metrics: how wide and tall a text is in a font at a pixel size, wrapped at spaces to a
// width and broken at '\n'. The UI layout measures with them headless as in the window, so
// a button fits its label in both and the pointer hits what is drawn; the window's text
// drawing breaks lines with the same rules (frontend/text_layout).
#include <string>
#include <vector>

#include "engine/ui_types.h"

namespace cs {

struct FontLineMetrics {
    float ascender = 0;    // pixels above the baseline
    float descender = 0;   // pixels below it (positive)
    float lineHeight = 0;  // pixels from one baseline to the next
};

// Glyph advances and line metrics of the game's fonts. Implementations: FontMeasurer
// (platform, FreeType metrics only) and the window's glyph atlas.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Pixels the pen moves past the code point.
    virtual float Advance(const Font& font, int pixelSize, char32_t codepoint) = 0;
    virtual FontLineMetrics LineMetrics(const Font& font, int pixelSize) = 0;
};

// The whole pixel size a text of `size` pixels is set in (never below 4).
int TextPixelSize(float size);

// Invalid bytes decode as U+FFFD, so a broken string still shows where it breaks.
std::u32string DecodeUtf8(const std::string& text);

struct TextLine {
    std::u32string text;
    float width = 0;  // pixels
};

// Greedy wrapping at spaces to maxWidth (when wrap is set); a word wider than the width
// stays whole on its own line.
std::vector<TextLine> BreakLines(TextMeasurer& measurer, const std::u32string& text, const Font& font, int pixelSize,
                                 float maxWidth, bool wrap);

struct TextExtent {
    float width = 0;   // widest line, pixels
    float height = 0;  // every line, pixels
    int lines = 0;
};

TextExtent MeasureText(TextMeasurer& measurer, const std::string& text, const Font& font, int pixelSize, float maxWidth,
                       bool wrap);

}  // namespace cs
