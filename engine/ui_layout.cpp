/*
 * Places anchored rectangles on the real screen. UiScale gives the factor, which ResolveRect
 * applies to size and offset but not to the anchored span, already in screen pixels.
 */
#include "engine/ui_layout.h"

#include <algorithm>
#include <cmath>

namespace cs {

float UiScale(Vec2 screenSize, float matchWidthOrHeight) {
    const float sx = screenSize.x / kReferenceResolution.x;
    const float sy = screenSize.y / kReferenceResolution.y;
    if (sx <= 0 || sy <= 0) return 1;
    if (matchWidthOrHeight < 0) return std::min(sx, sy);
    const float t = Clamp01(matchWidthOrHeight);
    // In logarithms opposite mismatches cancel: factors 2 and 0.5 blended at 0.5 give 1, where a
    // plain average gives 1.25.
    return std::exp2(LerpF(std::log2(sx), std::log2(sy), t));
}

ScreenRect ResolveRect(const UiRect& rect, const ScreenRect& parent, float scale) {
    const float spanMinX = parent.x + rect.anchorMin.x * parent.w;
    const float spanMaxX = parent.x + rect.anchorMax.x * parent.w;
    const float spanMinY = parent.y + rect.anchorMin.y * parent.h;
    const float spanMaxY = parent.y + rect.anchorMax.y * parent.h;
    const float w = std::max(0.0f, spanMaxX - spanMinX + rect.size.x * scale);
    const float h = std::max(0.0f, spanMaxY - spanMinY + rect.size.y * scale);
    // With both anchors at 0.5 in a 1280 wide parent, size 200 and scale 1, pivot 0.5 puts x at
    // 540 and pivot 1 at 440.
    const float pivotX = LerpF(spanMinX, spanMaxX, rect.pivot.x) + rect.offset.x * scale;
    const float pivotY = LerpF(spanMinY, spanMaxY, rect.pivot.y) + rect.offset.y * scale;
    return {pivotX - rect.pivot.x * w, pivotY - rect.pivot.y * h, w, h};
}

}  // namespace cs
