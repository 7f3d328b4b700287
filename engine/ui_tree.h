#pragma once
// UiTree: the visible widgets of a frame in drawing order (by layer, engine/ui_types.h;
// within one, hierarchy order with siblings by `order`), each with its screen rectangle.
// Drawing and pointer routing read the same tree, so what the player sees is what the
// pointer hits; the text measurer comes from the scenes' engine, so the tree is the same
// headless and in the window.
//
// Building lays the objects out (the rules are in engine/ui.h): first every object's
// minimum size, from its own rect and its content (measured texts, the children of a
// container, the children stretched over it), then rectangles from the screen down, each
// at least its minimum. Texts that still do not fit their rectangle are set smaller.
#include <unordered_map>
#include <vector>

#include "core/screen_metrics.h"
#include "engine/scene.h"
#include "engine/text_metrics.h"
#include "engine/ui.h"
#include "engine/ui_layout.h"

namespace cs {

// Whether some child has a drawing order of its own.
bool AnyDrawOrder(const std::vector<GameObject*>& children);
// Children of an object in drawing order: by their widgets' `order`, ties in hierarchy order.
std::vector<GameObject*> ChildrenInDrawOrder(const std::vector<GameObject*>& children);

struct UiItem {
    Widget* widget = nullptr;
    ScreenRect rect;
    float rotationDeg = 0;  // the object's roll, for images such as the steering wheel
    float fontPx = 0;       // texts: the pixel size it is drawn at (its own, or smaller to fit)
    UiLayer layer = UiLayer::Screen;
};

class UiTree {
public:
    // Scenes are drawn in the given order (the active scene, then kept-alive objects on top).
    void Build(const std::vector<Scene*>& scenes, Vec2 screenSize, float matchWidthOrHeight = -1);

    const std::vector<UiItem>& items() const { return items_; }
    void Clear() { items_.clear(); }
    float scale() const { return scale_; }
    Vec2 screenSize() const { return screen_; }
    // The topmost raycast target under the point, or nullptr. While a modal panel is shown
    // only the topmost modal panel and what lies inside it can be hit.
    const UiItem* HitTest(Vec2 point) const;
    // The rectangle of a widget drawn this frame, or nullptr when it is hidden.
    const ScreenRect* RectOf(const Widget* widget) const;
    // The item of a widget drawn this frame, or nullptr.
    const UiItem* ItemOf(const Widget* widget) const;
    // The topmost modal panel's object drawn this frame, or nullptr.
    const GameObject* modal() const { return modal_; }

    // Screen pixels an object needs, laid out at this tree's scale (after Build).
    Vec2 MinSize(const GameObject& object);

private:
    // `layer`: the layer of the object's parent.
    void Place(GameObject& object, const ScreenRect& parent, UiLayer layer);
    struct Parts;
    static Parts PartsOf(const GameObject& object);
    // known: what Place already found on the object, or nullptr.
    void Emit(GameObject& object, const ScreenRect& own, UiLayer layer, const Parts* known = nullptr);
    void Arrange(GameObject& object, const Container& box, const ScreenRect& own, UiLayer layer);
    // Items in their layers' order, and the topmost modal panel among them.
    void SortByLayer();
    Vec2 ContentOf(const GameObject& object, const Container* box);
    Vec2 BoxContent(const std::vector<GameObject*>& children, const Container& box);
    // A wrapping column's children, a column of them at a time, each no taller than `height`.
    std::vector<std::vector<GameObject*>> WrapColumns(const std::vector<GameObject*>& children, const Container& box,
                                                      float height);
    Vec2 WrappedSize(const GameObject& object, const Container& box, float height);
    void ArrangeWrapped(const std::vector<GameObject*>& children, const Container& box, const ScreenRect& inner);
    // Children in drawing order (by their widgets' `order`, ties in hierarchy order), sorted
    // into a list only when some child has an order.
    template <class Fn>
    void ForEachInDrawOrder(const std::vector<GameObject*>& children, Fn fn) {
        if (!AnyDrawOrder(children)) {
            for (GameObject* child : children) fn(*child);
            return;
        }
        for (GameObject* child : ChildrenInDrawOrder(children)) fn(*child);
    }
    // The screen's density and safe area for this build (the scenes' engine's input).
    void UseMetrics(const ScreenMetrics& metrics);
    bool Shown(const GameObject& object) const;
    std::vector<GameObject*> ShownChildren(const GameObject& object) const;
    void BleedBackdrops();
    int FontPx(const Text& text) const;
    int SmallestFontPx(const Text& text) const;
    int HalfFontPx(const Text& text) const;
    bool FloorStopsShrinking(const Text& text) const;
    Vec2 TextNeed(const Text& text, float authoredWidth);
    Vec2 Measure(const Text& text, int px, float authoredWidth, TextMeasureMemo& memo);
    float FitFont(const Text& text, const ScreenRect& rect);

    std::vector<UiItem> items_;
    const GameObject* modal_ = nullptr;
    std::vector<const GameObject*> yielding_;  // hints drawn this frame that step aside for a modal
    TextMeasurer* measurer_ = nullptr;
    uint64_t pass_ = 0;  // this build's layout pass, the key of the memos it leaves on objects
    float scale_ = 1;
    float textScale_ = 1;  // the player's text size (DisplayOptions), from the scenes' engine
    float smallestTextPx_ = 0, smallestTargetPx_ = 0;
    float safeHeightPt_ = 0;  // the safe area's height in points, for widgets that need a taller screen
    ScreenRect safe_;         // where the roots are laid out: the screen less its notch and home bar
    Vec2 screen_;
};

// Whether `object` is `root` or lies below it.
bool IsWithin(const GameObject& object, const GameObject& root);

}  // namespace cs
