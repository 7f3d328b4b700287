/*
 * Decodes UTF-8, breaks it into lines and measures them through a TextMeasurer. MeasureText runs
 * the whole path: DecodeUtf8, then BreakLines, then the widest line and the line height times the
 * number of lines. Widths are sums of single advances, so kerning between pairs plays no part.
 */
#include "engine/text_metrics.h"

#include <algorithm>
#include <cmath>

namespace cs {

int TextPixelSize(float size) { return std::max(4, static_cast<int>(std::lround(size))); }

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // A sequence cut off by the end of the text gives one U+FFFD per byte left.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte; each continuation byte adds six. E2 82 AC goes
        // 0x2, 0x82, 0x20AC.
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only one byte is skipped, so C3 41 gives U+FFFD and then 'A'
        // instead of losing the letter.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

std::vector<TextLine> BreakLines(TextMeasurer& measurer, const std::u32string& text, const Font& font, int px,
                                 float maxWidth, bool wrap) {
    // Starting with one line gives an empty text the height of a line.
    std::vector<TextLine> lines(1);
    size_t lastSpace = std::u32string::npos;
    float widthAtSpace = 0;
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.emplace_back();
            lastSpace = std::u32string::npos;
            continue;
        }
        TextLine& line = lines.back();
        const float a = measurer.Advance(font, px, c);
        // With advances of 10 and maxWidth 50, "ab cde" breaks at 'e': "cd" (50 - 30 = 20) moves
        // down, and "ab" keeps 30 - 10 = 20, without its space. A space itself does not cause a
        // break, so trailing spaces may overhang.
        if (wrap && c != U' ' && line.width + a > maxWidth && lastSpace != std::u32string::npos) {
            TextLine next{line.text.substr(lastSpace + 1), line.width - widthAtSpace};
            line.text.resize(lastSpace);
            line.width = widthAtSpace - measurer.Advance(font, px, U' ');
            lines.push_back(std::move(next));
            lastSpace = std::u32string::npos;
        }
        // Fetched again because the push_back above may have moved the lines, leaving `line`
        // dangling.
        TextLine& current = lines.back();
        if (c == U' ') {
            lastSpace = current.text.size();
            widthAtSpace = current.width + a;
        }
        current.text.push_back(c);
        current.width += a;
    }
    return lines;
}

TextExtent MeasureText(TextMeasurer& measurer, const std::string& text, const Font& font, int px, float maxWidth,
                       bool wrap) {
    const std::vector<TextLine> lines = BreakLines(measurer, DecodeUtf8(text), font, px, maxWidth, wrap);
    TextExtent extent;
    extent.lines = static_cast<int>(lines.size());
    extent.height = measurer.LineMetrics(font, px).lineHeight * static_cast<float>(lines.size());
    for (const TextLine& line : lines) extent.width = std::max(extent.width, line.width);
    return extent;
}

}  // namespace cs
