#pragma once
// Anchored layout of UI widgets in screen pixels (origin top-left, y down). Offsets and
// sizes are reference pixels of a 1280x720 screen, scaled uniformly to the real screen, so
// one layout serves 4:3 to 21:9 and a phone to 4K.
#include "core/vec.h"
#include "engine/ui_types.h"

namespace cs {

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool operator==(const ScreenRect&) const = default;
};

constexpr Vec2 kReferenceResolution{1280, 720};

// Reference-to-screen pixel factor. matchWidthOrHeight in 0..1 blends (logarithmically)
// between fitting the width (0) and the height (1); a negative value fits the smaller
// side, which keeps every widget on screen at any aspect ratio.
float UiScale(Vec2 screenSize, float matchWidthOrHeight = -1);

// The rectangle of `rect` inside `parent`: the anchored span of the parent grown by
// size, with the pivot placed at the anchor reference point moved by offset.
ScreenRect ResolveRect(const UiRect& rect, const ScreenRect& parent, float scale);

}  // namespace cs
