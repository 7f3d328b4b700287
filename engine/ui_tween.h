#pragma once
// PanelTweens: a panel's short entrance. A panel that was not drawn the frame before fades
// in and slides up into its place over kDuration seconds; what lies inside it moves with the
// nearest panel above it. Drawing only: the layout and the pointer never see the tween, so a
// panel is where it belongs and clickable the moment it shows, headless or in the window.
#include <unordered_map>

#include "engine/ui.h"
#include "engine/ui_tree.h"

namespace cs {

class PanelTweens {
public:
    static constexpr float kDuration = 0.18f;  // seconds
    static constexpr float kSlide = 16;        // reference pixels the entrance starts below its place

    // How a widget is drawn this frame: its opacity and how far below its place, in pixels.
    struct Look {
        float opacity = 1;
        float drop = 0;
        bool operator==(const Look&) const = default;
    };

    // The frame's tree at `now` (seconds, any steady clock). Panels drawn on the first frame
    // seen are taken as shown already: the game's first picture does not fade in.
    void Update(const UiTree& tree, double now);
    Look LookOf(const Widget& widget) const;
    // Whether any entrance is under way (a frame that shows one is not the last of it).
    bool moving() const { return moving_; }

    // The eased share of an entrance at `t` seconds into it: 0 at the start, 1 from kDuration.
    static float Progress(double t);

private:
    std::unordered_map<const GameObject*, double> since_;  // panels drawn last frame, shown since
    std::unordered_map<const GameObject*, Look> looks_;    // this frame's, for panels on their way in
    float scale_ = 1;
    bool seen_ = false;
    bool moving_ = false;
};

}  // namespace cs
