#pragma once
// The plain values of the UI: colours, fonts, alignment, rectangles, padding and layout
// kinds. Headers that only hold or pass these include this, not the widgets (engine/ui.h).
#include <string>

#include "core/vec.h"

namespace cs {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
};

// A font by family file; the front end loads and caches the face.
struct Font {
    std::string name = "DejaVuSans";  // file name without extension, under the font folder
    bool operator==(const Font&) const = default;
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct UiRect {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset;         // reference pixels from the anchor point
    Vec2 size{160, 40};  // reference pixels added to the anchored span
};

// Room kept inside a container's edges, reference pixels.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
    static constexpr Insets All(float v) { return {v, v, v, v}; }
    static constexpr Insets Sides(float horizontal, float vertical) {
        return {horizontal, vertical, horizontal, vertical};
    }
};

enum class LayoutKind {
    Row,     // children side by side, left to right, in hierarchy order
    Column,  // children one under the other
    Grid,    // children row by row, `columns` to a row; a column is as wide as its widest child
    Stack,   // children on top of each other, each placed by its own anchors inside the padding
};

// Where children sit along an axis when they leave room over; Fill stretches them.
enum class LayoutAlign { Start, Center, End, Fill };

// The layers the UI is drawn in, lowest first (and hit from the top down). An object is in
// the layer its widgets name, else its parent's (Screen for a root), and a modal panel in
// Modal at least; within a layer, scenes come in order and objects in hierarchy and drawing
// order. A house banner
// lies under every screen's panels, so it never covers what a screen shows; every dim and
// question holds the screen over all of that; a full-screen advert covers everything.
enum class UiLayer { Banner, Screen, Modal, Advert };

}  // namespace cs
