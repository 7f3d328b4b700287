#pragma once
// UiPainter: how each widget looks. Panels are rounded cards with a soft drop shadow (the
// topmost modal card dims the screen under it);
// buttons tint the Image or Panel on their object (lighter hovered, darker and slightly
// smaller pressed, faded when not interactable) or draw their own card when they have none;
// toggles are switches; sliders a track, a fill and a knob.
#include <functional>
#include <string>
#include <vector>

#include "engine/render.h"
#include "engine/ui_tree.h"
#include "engine/ui_tween.h"
#include "frontend/ui_batch.h"

namespace cs {

class UiPainter {
public:
    // A picture's texture for an image's sprite name, or 0 (the sprite is drawn as a mask).
    using Pictures = std::function<unsigned(const std::string& sprite)>;
    explicit UiPainter(UiBatch& batch, Pictures pictures = {}) : batch_(batch), pictures_(std::move(pictures)) {}
    // Each widget as the tweens say (panels on their way in), or as laid out without them.
    void Paint(const UiTree& tree, const PanelTweens* tweens = nullptr);
    // World texts of the scenes, projected with the camera; drawn under the screen UI.
    void PaintWorldTexts(const std::vector<Scene*>& scenes, const Mat4& viewProj, Vec2 screen);

private:
    void PaintPanel(const Panel& p, const ScreenRect& r, float scale);
    void PaintImage(const Image& image, const UiItem& item);
    void PaintText(const Text& text, const UiItem& item, float scale);
    void PaintButton(const Button& b, const ScreenRect& r, float scale);
    void PaintToggle(const Toggle& t, const ScreenRect& r, float scale);
    void PaintSlider(const Slider& s, const ScreenRect& r, float scale);

    UiBatch& batch_;
    Pictures pictures_;
};

// The look state a button gives the visuals on its object.
struct ButtonLook {
    float tint = 1;    // >1 lighter, <1 darker
    float shrink = 1;  // pressed buttons sink a little
    float alpha = 1;   // not interactable
};
ButtonLook LookOf(const Button* button);
Color Tinted(Color c, const ButtonLook& look);
ScreenRect Shrunk(const ScreenRect& r, float factor);

}  // namespace cs
