/*
 * Turns the active widgets of the given scenes into a flat list of drawable items, each with a
 * pixel rectangle, roll, font size and layer. Build walks each scene from its roots: Place
 * resolves an object's anchors and grows it to its MinSize, Emit records its widgets, and Arrange
 * takes over where a container lays out the children. Measuring runs from the leaves up and
 * placing from the root down, and both share memos on the objects that hold for one layout pass
 * only. Once the items are sorted by layer, HitTest and ItemOf answer from that list until the
 * next Build.
 */
#include "engine/ui_tree.h"

#include <algorithm>
#include <cmath>

#include "core/display_options.h"
#include "core/input.h"
#include "engine/engine.h"
#include "engine/ui.h"

namespace cs {

namespace {

// A measured text is given this much more than it measures, so rounding in the rectangle
// arithmetic never makes it wrap its last word.
constexpr float kTextSlackPx = 1;
// A text that does not fit is set smaller, but never below this share of its size.
constexpr float kSmallestFontShare = 0.5f;

// An object without a widget counts as order 0, so it falls between siblings with negative and
// positive orders.
int DrawOrderOf(const GameObject& object) {
    const Widget* w = object.Get<Widget>();
    return w ? w->order : 0;
}

// Lets one piece of code serve both axes: 0 is x, 1 is y, and 1 - axis is the other one. This
// overload returns a reference, so the result can be assigned or added to.
float& Along(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Along(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// The share of the free room that goes in front of the content. With 40 px free, Center starts 20
// px in and End 40 px in. Fill gives 0 because stretched content begins at the start.
float Share(LayoutAlign align) {
    switch (align) {
        case LayoutAlign::Center: return 0.5f;
        case LayoutAlign::End: return 1;
        case LayoutAlign::Start:
        case LayoutAlign::Fill: break;
    }
    return 0;
}

// Insets are in layout units and the rectangle in pixels, hence the scale. Padding wider than the
// rectangle leaves a size of 0 rather than a negative one: 60 on both sides of a 100 px width
// gives width 0, with x still moved by 60.
ScreenRect Inset(const ScreenRect& r, const Insets& in, float scale) {
    const float l = in.left * scale, t = in.top * scale, rt = in.right * scale, b = in.bottom * scale;
    return {r.x + l, r.y + t, std::max(0.0f, r.w - l - rt), std::max(0.0f, r.h - t - b)};
}

// The part of a child's minimum that falls on its parent along one axis: all of it when
// the child is stretched over the parent (less its inset), nothing when it is placed at a
// point (unless the parent is a stack, which holds such children too).
// A notch or home bar covers at most this share of a side: more is a page's mistake, not a
// screen, and must not squeeze the game into a strip.
constexpr float kLargestInsetShare = 0.25f;

// A negative inset counts as 0, and so does one that is NaN or infinite. On a 1000 px side, an
// inset of 400 is cut to 250.
float SafeInset(float inset, float side) {
    return std::isfinite(inset) ? std::clamp(inset, 0.0f, side * kLargestInsetShare) : 0.0f;
}

// Each of the four insets is limited on its own, so at least half of the screen is left along
// either axis even when both opposite insets are at their limit.
ScreenRect SafeRect(Vec2 screen, const ScreenMetrics& m) {
    const float l = SafeInset(m.safeLeft, screen.x), r = SafeInset(m.safeRight, screen.x);
    const float t = SafeInset(m.safeTop, screen.y), b = SafeInset(m.safeBottom, screen.y);
    return {l, t, std::max(0.0f, screen.x - l - r), std::max(0.0f, screen.y - t - b)};
}

// A finger presses it: a button, a switch or a slider.
bool IsTarget(const Widget& w) {
    return w.raycastTarget &&
           (dynamic_cast<const Button*>(&w) || dynamic_cast<const Toggle*>(&w) || dynamic_cast<const Slider*>(&w));
}

// What only colours the screen (a panel's card, a picture) and holds no target itself.
bool IsBackdrop(const GameObject& object) {
    // A target anywhere on the object rules it out, whatever the order of its components, so the
    // loop can't stop at the first panel or image it meets.
    bool backdrop = false;
    for (const auto& c : object.components()) {
        const auto* w = dynamic_cast<const Widget*>(c.get());
        if (!w) continue;
        if (IsTarget(*w)) return false;
        backdrop = backdrop || dynamic_cast<const Panel*>(w) || dynamic_cast<const Image*>(w);
    }
    return backdrop;
}

// Solves the anchor formula for the parent. A stretched child is span * parent + size * scale
// long, so a child that needs 200 with anchors 0 to 1 and a size of -40 at scale 1 asks for 240.
// With a span of 0.5 and a size of 0, a need of 100 asks for 200.
float NeedOnParent(float childMin, const UiRect& rect, int axis, float scale, bool pointAnchorsCount) {
    const float span = Along(rect.anchorMax, axis) - Along(rect.anchorMin, axis);
    if (span > 0) return (childMin - Along(rect.size, axis) * scale) / span;
    return pointAnchorsCount ? childMin : 0;
}

}  // namespace

// Active, and not waiting for a taller screen than this one.
bool UiTree::Shown(const GameObject& object) const {
    // Only the object's own flag is looked at. Hidden ancestors need no test here, because the
    // walk does not descend into an object that is not shown.
    if (!object.activeSelf() || object.destroyed()) return false;
    const Widget* w = object.Get<Widget>();
    // The height compared is that of the safe area in points, not pixels. A safe area 2400 px high
    // at 3 px per point is 800 points, so a widget asking for 900 is left out.
    return !w || w->needsScreenHeightPt <= 0 || safeHeightPt_ >= w->needsScreenHeightPt;
}

// Measuring and arranging both take their children from here, so a hidden child uses up neither a
// grid cell nor a gap, and both steps count the same children.
std::vector<GameObject*> UiTree::ShownChildren(const GameObject& object) const {
    std::vector<GameObject*> shown;
    for (GameObject* child : object.children())
        if (Shown(*child)) shown.push_back(child);
    return shown;
}

namespace {
// Each build is a layout pass of its own: the memos it leaves on objects are its alone.
uint64_t NextLayoutPass() {
    // The counter is shared by all trees, so one tree can't take a memo left by another for its
    // own. Counting starts at 1, so 0 is not handed out as a pass.
    static uint64_t last = 0;
    return ++last;
}
}  // namespace

// What layout reads off an object, found in one pass over its components.
struct UiTree::Parts {
    Widget* first = nullptr;  // places the object
    const Container* box = nullptr;
    const Text* text = nullptr;
    bool target = false;  // a finger presses it
};

UiTree::Parts UiTree::PartsOf(const GameObject& object) {
    Parts p;
    for (const auto& c : object.components()) {
        auto* w = dynamic_cast<Widget*>(c.get());
        if (!w) continue;
        // The first widget in component order supplies the anchors, size and pivot. Further
        // widgets on the same object share the rectangle that comes out of them.
        if (!p.first) p.first = w;
        if (!p.box) p.box = dynamic_cast<const Container*>(w);
        if (!p.text) p.text = dynamic_cast<const Text*>(w);
        p.target = p.target || IsTarget(*w);
    }
    return p;
}

// An object counts as within itself, so a modal panel's own widgets pass the test as well as its
// descendants'.
bool IsWithin(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

bool AnyDrawOrder(const std::vector<GameObject*>& children) {
    for (const GameObject* child : children)
        if (DrawOrderOf(*child) != 0) return true;
    return false;
}

// Reads each order once into a key, then sorts by the keys. The sort must be stable: siblings of
// equal order keep their hierarchy order, which decides who is drawn on top. If all orders are 0
// the list is already right and the sort is skipped.
std::vector<GameObject*> ChildrenInDrawOrder(const std::vector<GameObject*>& children) {
    std::vector<std::pair<int, GameObject*>> keyed;
    keyed.reserve(children.size());
    bool ordered = false;
    for (GameObject* child : children) {
        keyed.emplace_back(DrawOrderOf(*child), child);
        ordered = ordered || keyed.back().first != 0;
    }
    if (ordered)
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<GameObject*> sorted;
    sorted.reserve(keyed.size());
    for (const auto& [order, child] : keyed) sorted.push_back(child);
    return sorted;
}

void UiTree::Build(const std::vector<Scene*>& scenes, Vec2 screenSize, float matchWidthOrHeight) {
    items_.clear();
    // A new pass number makes all size and rectangle memos of earlier builds stale at once,
    // without visiting the objects.
    pass_ = NextLayoutPass();
    modal_ = nullptr;
    yielding_.clear();
    measurer_ = nullptr;
    textScale_ = 1;
    screen_ = screenSize;
    scale_ = UiScale(screenSize, matchWidthOrHeight);
    // Until a scene supplies its metrics, the safe area is the whole screen and one point is one
    // pixel.
    safe_ = {0, 0, screenSize.x, screenSize.y};
    safeHeightPt_ = screenSize.y;
    for (Scene* scene : scenes) {
        if (!scene) continue;
        Engine& engine = scene->engine();
        measurer_ = &engine.textMeasurer();
        textScale_ = std::clamp(engine.display().textScale, DisplayOptions::kSmallestTextScale,
                                DisplayOptions::kLargestTextScale);
        // Must come before the roots are walked: Shown reads the safe height, Place starts from
        // the safe rectangle, and the size floors feed MinSize. Each scene replaces the settings
        // of the one before it.
        UseMetrics(engine.input().screenMetrics());
        ForEachInDrawOrder(scene->roots(), [&](GameObject& root) {
            if (Shown(root)) Place(root, safe_, UiLayer::Screen);
        });
    }
    // Sorting comes first because it also finds the modal panel that the removal below depends on.
    // That panel is kept as an object, not as a pointer into the items, so erasing items leaves it
    // valid.
    SortByLayer();
    BleedBackdrops();
    if (modal_ && !yielding_.empty()) {
        // A panel that yields goes together with everything below it in the hierarchy. Without a
        // modal panel among the items, all of them stay.
        std::erase_if(items_, [this](const UiItem& item) {
            for (const GameObject* hint : yielding_)
                if (IsWithin(item.widget->gameObject(), *hint)) return true;
            return false;
        });
    }
}

void UiTree::UseMetrics(const ScreenMetrics& metrics) {
    // A density that is not finite becomes 1, and others are held between 0.5 and 8, so the
    // division for the safe height can't be by zero. The corrected value goes into the copy before
    // the smallest text and target sizes are asked of it.
    const float perPoint = std::isfinite(metrics.pixelsPerPoint) ? std::clamp(metrics.pixelsPerPoint, 0.5f, 8.0f) : 1;
    ScreenMetrics m = metrics;
    m.pixelsPerPoint = perPoint;
    smallestTextPx_ = m.smallestTextPx();
    smallestTargetPx_ = m.smallestTargetPx();
    safe_ = SafeRect(screen_, m);
    safeHeightPt_ = safe_.h / perPoint;
}

// Controls stay inside the safe area; a card or picture that reaches its edge goes on to the
// screen's, so a bar or a backdrop does not stop short of the notch.
void UiTree::BleedBackdrops() {
    const ScreenRect screen{0, 0, screen_.x, screen_.y};
    if (safe_ == screen) return;
    constexpr float kTouching = 0.5f;
    for (UiItem& item : items_) {
        ScreenRect& r = item.rect;
        if (!IsBackdrop(item.widget->gameObject())) continue;
        // The right and bottom edges are noted before x and y move, so shifting the left edge
        // widens the rectangle instead of sliding it. On a 1000 px wide screen that is safe from
        // 50 to 950, a panel covering exactly that span ends up at x 0 with width 1000. Children
        // keep their places, since their rectangles were worked out earlier.
        const float right = r.x + r.w, bottom = r.y + r.h;
        if (safe_.x > 0 && std::abs(r.x - safe_.x) < kTouching) r.x = 0;
        if (safe_.y > 0 && std::abs(r.y - safe_.y) < kTouching) r.y = 0;
        const float safeRight = safe_.x + safe_.w, safeBottom = safe_.y + safe_.h;
        r.w = (safeRight < screen_.x && std::abs(right - safeRight) < kTouching ? screen_.x : right) - r.x;
        r.h = (safeBottom < screen_.y && std::abs(bottom - safeBottom) < kTouching ? screen_.y : bottom) - r.y;
    }
}

void UiTree::SortByLayer() {
    // A stable sort keeps the order of emission inside a layer, so children stay above their
    // parent. If several modal panels are open, the loop below ends with the last one, which is
    // the topmost.
    std::stable_sort(items_.begin(), items_.end(), [](const UiItem& a, const UiItem& b) { return a.layer < b.layer; });
    modal_ = nullptr;
    for (const UiItem& item : items_)
        if (const auto* panel = dynamic_cast<const Panel*>(item.widget); panel && panel->modal)
            modal_ = &item.widget->gameObject();
}

// ---- minimum sizes ----------------------------------------------------------------------

Vec2 UiTree::MinSize(const GameObject& object) {
    // Arranging asks for the same child's size several times, and each ancestor's measurement
    // needs it too. The memo makes that one measurement per object and pass.
    if (object.layoutMemo.pass == pass_) return object.layoutMemo.minSize;
    const Parts parts = PartsOf(object);
    const Widget* first = parts.first;
    Vec2 need;
    if (first) {
        // Only an axis anchored to a point has a size of its own. On a stretched axis the size is
        // an offset to the parent's span, so it says nothing about the minimum and is left at 0.
        for (int axis = 0; axis < 2; ++axis)
            if (Along(first->rect.anchorMin, axis) == Along(first->rect.anchorMax, axis))
                Along(need, axis) = std::max(0.0f, Along(first->rect.size, axis) * scale_);
    }
    const Vec2 content = ContentOf(object, parts.box);
    need = {std::max(need.x, content.x), std::max(need.y, content.y)};
    if (parts.target) need = {std::max(need.x, smallestTargetPx_), std::max(need.y, smallestTargetPx_)};
    if (const Text* text = parts.text) {
        // A text that grows needs its full size. One that shrinks keeps its rectangle, unless
        // the screen's smallest text is what stops it: then it needs that size.
        const bool ownWidth = first && first->rect.anchorMin.x == first->rect.anchorMax.x;
        // The width passed on is a wrapping width. A text stretched across its parent has none
        // yet, so it passes 0 and is measured without wrapping.
        Vec2 t;
        if (text->fit == TextFit::Grow) t = TextNeed(*text, ownWidth ? need.x : 0);
        else if (FloorStopsShrinking(*text))
            t = Measure(*text, SmallestFontPx(*text), ownWidth ? need.x : 0, text->smallest);
        need = {std::max(need.x, t.x), std::max(need.y, t.y)};
    }
    object.layoutMemo.pass = pass_;
    object.layoutMemo.minSize = need;
    return need;
}

Vec2 UiTree::ContentOf(const GameObject& object, const Container* box) {
    const std::vector<GameObject*> children = ShownChildren(object);
    // A row, column or grid adds its children up along its axis. A stack, or an object without a
    // container, lays them over one another, so there the largest single demand decides.
    if (box && box->kind != LayoutKind::Stack) return BoxContent(children, *box);
    Vec2 need;
    for (const GameObject* child : children) {
        const Widget* w = child->Get<Widget>();
        const Vec2 m = MinSize(*child);
        // Anchors 0 to 1 with size 0 hand the child's whole minimum to the parent, so a plain
        // group does not hide the needs of the widgets below it.
        UiRect fill;
        fill.anchorMin = {0, 0};
        fill.anchorMax = {1, 1};
        fill.size = {0, 0};
        const UiRect& r = w ? w->rect : fill;  // an object without widgets fills its parent
        need.x = std::max(need.x, NeedOnParent(m.x, r, 0, scale_, box != nullptr));
        need.y = std::max(need.y, NeedOnParent(m.y, r, 1, scale_, box != nullptr));
    }
    if (box) {
        need.x += (box->padding.left + box->padding.right) * scale_;
        need.y += (box->padding.top + box->padding.bottom) * scale_;
    }
    return need;
}

Vec2 UiTree::BoxContent(const std::vector<GameObject*>& children, const Container& box) {
    Vec2 need;
    const float gap = box.spacing * scale_;
    if (box.kind == LayoutKind::Grid) {
        const size_t columns = static_cast<size_t>(std::max(1, box.columns));
        // The row count is rounded up: 5 children in 2 columns make (5 + 1) / 2 = 3 rows, and the
        // child at index 4 lands in column 0, row 2. Arrange must use the same indexing, or the
        // cells would not match the size reserved here.
        std::vector<float> widths(columns, 0), heights((children.size() + columns - 1) / columns, 0);
        for (size_t i = 0; i < children.size(); ++i) {
            const Vec2 m = MinSize(*children[i]);
            widths[i % columns] = std::max(widths[i % columns], m.x);
            heights[i / columns] = std::max(heights[i / columns], m.y);
        }
        for (float w : widths) need.x += w;
        for (float h : heights) need.y += h;
        need.x += gap * static_cast<float>(columns - 1);
        // The test for empty matters because the size is unsigned: 0 - 1 would wrap round to a
        // huge number of gaps. The row and column case below has the same guard.
        if (!heights.empty()) need.y += gap * static_cast<float>(heights.size() - 1);
    } else if (box.kind == LayoutKind::Column && box.wraps) {
        // At the least one child a column: how many columns it takes is known where it is placed.
        for (const GameObject* child : children) {
            const Vec2 m = MinSize(*child);
            need = {std::max(need.x, m.x), std::max(need.y, m.y)};
        }
    } else {
        const int axis = box.kind == LayoutKind::Row ? 0 : 1;
        for (const GameObject* child : children) {
            const Vec2 m = MinSize(*child);
            // Sums along the axis and takes the maximum across it. Three children 40 px wide in a
            // row with a gap of 10 need 120 + 20 = 140 px, before padding.
            Along(need, axis) += Along(m, axis);
            Along(need, 1 - axis) = std::max(Along(need, 1 - axis), Along(m, 1 - axis));
        }
        if (!children.empty()) Along(need, axis) += gap * static_cast<float>(children.size() - 1);
    }
    need.x += (box.padding.left + box.padding.right) * scale_;
    need.y += (box.padding.top + box.padding.bottom) * scale_;
    return need;
}

int UiTree::FontPx(const Text& text) const {
    return TextPixelSize(std::max(text.fontSize * scale_ * textScale_, smallestTextPx_));
}

// Half the size the text has at the normal text size (a larger text size never leaves a
// crowded label smaller than the normal size would), and never under the screen's smallest.
int UiTree::SmallestFontPx(const Text& text) const {
    // Example: a normal size of 20 px halves to 10, and if the screen's smallest text is 12 px,
    // the floor is 12. The outer minimum keeps the floor from rising above the size the text
    // starts at.
    return std::min(FontPx(text), std::max(HalfFontPx(text), static_cast<int>(std::ceil(smallestTextPx_))));
}

int UiTree::HalfFontPx(const Text& text) const {
    const float normalPx = static_cast<float>(TextPixelSize(text.fontSize * scale_));
    return std::max(4, static_cast<int>(std::ceil(normalPx * kSmallestFontShare)));
}

// True when half the normal size is too small to read on this screen, such as 10 px against a
// smallest of 12. The text then can't shrink as far as it otherwise might, so MinSize must reserve
// room for it.
bool UiTree::FloorStopsShrinking(const Text& text) const {
    return static_cast<float>(HalfFontPx(text)) < smallestTextPx_;
}

Vec2 UiTree::TextNeed(const Text& text, float authoredWidth) {
    return Measure(text, FontPx(text), authoredWidth, text.measured);
}

Vec2 UiTree::Measure(const Text& text, int px, float authoredWidth, TextMeasureMemo& memo) {
    if (text.text.empty() || !measurer_) return {};
    const float wrapWidth = text.wrap ? authoredWidth : 0;
    // The memo sits on the text itself and is reused across builds while string, font, pixel size
    // and wrap width are the same. Anything new that affects the measurement has to join this
    // comparison, or a stale size would be returned. The height slot is unused here and set to -1.
    if (memo.pixelSize != px || memo.width != wrapWidth || memo.font != text.font || memo.text != text.text) {
        const TextExtent e = MeasureText(*measurer_, text.text, text.font, px, wrapWidth, wrapWidth > 0);
        memo = {text.text, text.font, px, wrapWidth, -1, e.width + kTextSlackPx, e.height + kTextSlackPx};
    }
    return {memo.answerWidth, memo.answerHeight};
}

float UiTree::FitFont(const Text& text, const ScreenRect& rect) {
    const int px = FontPx(text);
    if (text.text.empty() || !measurer_) return static_cast<float>(px);
    TextMeasureMemo& memo = text.fitted;
    if (memo.pixelSize != px || memo.width != rect.w || memo.height != rect.h || memo.font != text.font ||
        memo.text != text.text) {
        const int smallest = SmallestFontPx(text);
        int fitted = px;
        // Tries one pixel less at a time until width and height both fit. From 30 px with a floor
        // of 12 it measures 30 down to 13, then settles for 12 without measuring, so at the floor
        // the text may still overflow.
        for (; fitted > smallest; --fitted) {
            const TextExtent e = MeasureText(*measurer_, text.text, text.font, fitted, rect.w, text.wrap);
            if (e.width <= rect.w && e.height <= rect.h) break;
        }
        // Here the memo's answerWidth holds the font size found, not a width. Its key is the
        // starting size plus both sides of the rectangle.
        memo = {text.text, text.font, px, rect.w, rect.h, static_cast<float>(fitted), 0};
    }
    return memo.answerWidth;
}

// ---- placing ----------------------------------------------------------------------------

// By anchors in the parent's rectangle, grown about the pivot to the object's minimum size.
void UiTree::Place(GameObject& object, const ScreenRect& parent, UiLayer layer) {
    const Parts parts = PartsOf(object);
    if (!parts.first) {
        // Scenery and plain groups: no widget here, maybe some below.
        ForEachInDrawOrder(object.children(), [&](GameObject& child) {
            if (Shown(child)) Place(child, parent, layer);
        });
        return;
    }
    ScreenRect r = ResolveRect(parts.first->rect, parent, scale_);
    Vec2 need = MinSize(object);
    if (const Container* box = parts.box; box && box->enabled() && box->kind == LayoutKind::Column && box->wraps) {
        // Where the top edge will be once the object has grown to its minimum height. The column
        // may then fill the parent from there down: with a parent ending at 600 and a top of 100,
        // it gets 500 px before it wraps. More columns make it wider, which the growth below
        // applies.
        const float top = r.y - (std::max(need.y, r.h) - r.h) * parts.first->rect.pivot.y;
        const Vec2 wrapped = WrappedSize(object, *box, std::max(need.y, parent.y + parent.h - top));
        need = {std::max(need.x, wrapped.x), std::max(need.y, wrapped.y)};
    }
    if (r.w < need.x) {
        // Growth is split by the pivot: going from 100 to 120 px with a pivot of 0.5 moves x left
        // by 10, while a pivot of 0 keeps the left edge in place.
        r.x -= (need.x - r.w) * parts.first->rect.pivot.x;
        r.w = need.x;
    }
    if (r.h < need.y) {
        r.y -= (need.y - r.h) * parts.first->rect.pivot.y;
        r.h = need.y;
    }
    Emit(object, r, layer, &parts);
}

void UiTree::Emit(GameObject& object, const ScreenRect& own, UiLayer layer, const Parts* known) {
    const Parts parts = known ? *known : PartsOf(object);
    if (parts.first) {
        // The layer is settled over all the widgets before any item is recorded, so every item of
        // the object gets the same one. It is then handed down, and children inherit it unless
        // they set their own.
        for (const auto& c : object.components()) {
            const auto* w = dynamic_cast<const Widget*>(c.get());
            if (!w) continue;
            if (w->layer) layer = *w->layer;
            if (const auto* panel = dynamic_cast<const Panel*>(w); panel && panel->modal)
                layer = std::max(layer, UiLayer::Modal);
        }
        const float roll = object.transform.localRotation.eulerAngles().z;
        for (const auto& c : object.components()) {
            auto* w = dynamic_cast<Widget*>(c.get());
            if (!w || !w->enabled()) continue;
            const auto* text = w == parts.text ? parts.text : dynamic_cast<const Text*>(w);
            items_.push_back({w, own, roll, text ? FitFont(*text, own) : 0, layer});
            if (auto* panel = dynamic_cast<Panel*>(w); panel && panel->yieldsToModal) yielding_.push_back(&object);
        }
    }
    // A disabled container arranges nothing: its children are placed by their own anchors in the
    // full rectangle, without padding.
    const Container* box = parts.box && parts.box->enabled() ? parts.box : nullptr;
    if (box && box->kind != LayoutKind::Stack) {
        Arrange(object, *box, own, layer);
        return;
    }
    const ScreenRect inner = box ? Inset(own, box->padding, scale_) : own;
    ForEachInDrawOrder(object.children(), [&](GameObject& child) {
        if (Shown(child)) Place(child, inner, layer);
    });
}

// A row, a column or a grid: rectangles in hierarchy order, then each child emitted in
// drawing order.
void UiTree::Arrange(GameObject& object, const Container& box, const ScreenRect& own, UiLayer layer) {
    const std::vector<GameObject*> children = ShownChildren(object);
    if (children.empty()) return;
    const ScreenRect inner = Inset(own, box.padding, scale_);
    const float gap = box.spacing * scale_;
    // Each child's rectangle waits in its memo until the children are emitted in drawing order.
    auto place = [this](const GameObject* child, const ScreenRect& r) {
        child->layoutMemo.placedPass = pass_;
        child->layoutMemo.x = r.x;
        child->layoutMemo.y = r.y;
        child->layoutMemo.w = r.w;
        child->layoutMemo.h = r.h;
    };
    // Places a child in its cell along one axis. A child 60 px wide in a 100 px cell starts 40 px
    // in with End and 20 px in with Center. With Fill it takes the whole cell, but is not made
    // smaller than its minimum.
    auto acrossCell = [&](Vec2 m, float start, float room, int axis, ScreenRect& r) {
        const float size = box.across == LayoutAlign::Fill ? std::max(room, Along(m, axis)) : Along(m, axis);
        const float at = start + (room - size) * Share(box.across);
        (axis == 0 ? r.x : r.y) = at;
        (axis == 0 ? r.w : r.h) = size;
    };
    if (box.kind == LayoutKind::Column && box.wraps) {
        ArrangeWrapped(children, box, inner);
    } else if (box.kind == LayoutKind::Grid) {
        const size_t columns = static_cast<size_t>(std::max(1, box.columns));
        const size_t rows = (children.size() + columns - 1) / columns;
        std::vector<float> widths(columns, 0), heights(rows, 0);
        for (size_t i = 0; i < children.size(); ++i) {
            const Vec2 m = MinSize(*children[i]);
            widths[i % columns] = std::max(widths[i % columns], m.x);
            heights[i / columns] = std::max(heights[i / columns], m.y);
        }
        float used = gap * static_cast<float>(columns - 1);
        for (float w : widths) used += w;
        const float spare = std::max(0.0f, inner.w - used);
        // Fill shares the spare width equally among the columns; otherwise the grid moves as one
        // block. Two 100 px columns with a gap of 20 in 320 px leave 100 spare, so each becomes
        // 150. Rows keep their heights and start at the top.
        if (box.along == LayoutAlign::Fill)
            for (float& w : widths) w += spare / static_cast<float>(columns);
        std::vector<float> xs(columns), ys(rows);
        float x = inner.x + (box.along == LayoutAlign::Fill ? 0 : spare * Share(box.along));
        for (size_t c = 0; c < columns; ++c, x += gap) {
            xs[c] = x;
            x += widths[c];
        }
        float y = inner.y;
        for (size_t r = 0; r < rows; ++r, y += gap) {
            ys[r] = y;
            y += heights[r];
        }
        for (size_t i = 0; i < children.size(); ++i) {
            const Vec2 m = MinSize(*children[i]);
            ScreenRect r;
            acrossCell(m, xs[i % columns], widths[i % columns], 0, r);
            acrossCell(m, ys[i / columns], heights[i / columns], 1, r);
            place(children[i], r);
        }
    } else {
        const int axis = box.kind == LayoutKind::Row ? 0 : 1;
        const float room = axis == 0 ? inner.w : inner.h;
        float used = gap * static_cast<float>(children.size() - 1), flexes = 0;
        for (const GameObject* child : children) {
            used += Along(MinSize(*child), axis);
            const Widget* w = child->Get<Widget>();
            // Fill overrides the children's own flex and gives each an equal share. A negative
            // flex counts as 0, so it can't take room from its siblings.
            flexes += box.along == LayoutAlign::Fill ? 1 : (w ? std::max(0.0f, w->flex) : 0);
        }
        const float spare = std::max(0.0f, room - used);
        // Once a child flexes, the spare room is used up by sizes and the content begins at the
        // start. Two 100 px children with a gap of 20 in 400 px leave 180 spare; flex 1 and 2 make
        // them 160 and 220. If room is short, spare is 0 and they run past the end at their
        // minimum sizes.
        float at = (axis == 0 ? inner.x : inner.y) + (flexes > 0 ? 0 : spare * Share(box.along));
        for (GameObject* child : children) {
            const Vec2 m = MinSize(*child);
            const Widget* w = child->Get<Widget>();
            const float flex = box.along == LayoutAlign::Fill ? 1 : (w ? std::max(0.0f, w->flex) : 0);
            const float size = Along(m, axis) + (flexes > 0 ? spare * flex / flexes : 0);
            ScreenRect r;
            (axis == 0 ? r.x : r.y) = at;
            (axis == 0 ? r.w : r.h) = size;
            acrossCell(m, axis == 0 ? inner.y : inner.x, axis == 0 ? inner.h : inner.w, 1 - axis, r);
            place(child, r);
            at += size + gap;
        }
    }
    ForEachInDrawOrder(object.children(), [&](GameObject& child) {
        const GameObject::LayoutMemo& m = child.layoutMemo;
        // Skips a child that got no rectangle in this pass, whose memo may still hold coordinates
        // from an earlier build.
        if (m.placedPass == pass_ && Shown(child)) Emit(child, {m.x, m.y, m.w, m.h}, layer);
    });
}

// ---- wrapping columns -------------------------------------------------------------------

std::vector<std::vector<GameObject*>> UiTree::WrapColumns(const std::vector<GameObject*>& children,
                                                          const Container& box, float height) {
    const float gap = box.spacing * scale_;
    // The height passed in includes the padding, so callers must hand over the outer height of the
    // box.
    const float room = height - (box.padding.top + box.padding.bottom) * scale_;
    std::vector<std::vector<GameObject*>> columns;
    float used = 0;
    for (GameObject* child : children) {
        const float h = MinSize(*child).y;
        // A quarter pixel of slack: the column was sized with the same sums, added in another order.
        if (columns.empty() || (!columns.back().empty() && used + gap + h > room + 0.25f)) {
            columns.emplace_back();
            // Starting at -gap cancels the gap that the first child adds. With 100 px of room and
            // a gap of 10, children 40 px high fill a column to 40 and then 90; the third would
            // reach 140 and opens a new one. A child taller than the room gets a column to itself.
            used = -gap;
        }
        columns.back().push_back(child);
        used += gap + h;
    }
    return columns;
}

Vec2 UiTree::WrappedSize(const GameObject& object, const Container& box, float height) {
    const float gap = box.spacing * scale_;
    Vec2 need;
    for (const auto& column : WrapColumns(ShownChildren(object), box, height)) {
        Vec2 size{0, -gap};
        for (const GameObject* child : column) {
            const Vec2 m = MinSize(*child);
            size = {std::max(size.x, m.x), size.y + gap + m.y};
        }
        // Columns add up in width with a gap between them, and the tallest sets the height.
        // Columns 50 px wide and 90 and 40 px high, with a gap of 10, need 110 by 90 before
        // padding.
        need = {need.x + (need.x > 0 ? gap : 0) + size.x, std::max(need.y, size.y)};
    }
    need.x += (box.padding.left + box.padding.right) * scale_;
    need.y += (box.padding.top + box.padding.bottom) * scale_;
    return need;
}

void UiTree::ArrangeWrapped(const std::vector<GameObject*>& children, const Container& box, const ScreenRect& inner) {
    const float gap = box.spacing * scale_;
    // Adds back the padding that the inner rectangle has lost, because WrapColumns takes it off
    // again. Without this it would be subtracted twice and columns would break too early.
    const float height = inner.h + (box.padding.top + box.padding.bottom) * scale_;
    float x = inner.x;
    for (const auto& column : WrapColumns(children, box, height)) {
        float width = 0;
        for (const GameObject* child : column) width = std::max(width, MinSize(*child).x);
        float y = inner.y;
        for (GameObject* child : column) {
            const Vec2 m = MinSize(*child);
            const float w = box.across == LayoutAlign::Fill ? width : m.x;
            const ScreenRect r{x + (width - w) * Share(box.across), y, w, m.y};
            GameObject::LayoutMemo& memo = child->layoutMemo;
            memo.placedPass = pass_;
            memo.x = r.x;
            memo.y = r.y;
            memo.w = r.w;
            memo.h = r.h;
            y += m.y + gap;
        }
        x += width + gap;
    }
}

// ---- queries ----------------------------------------------------------------------------

const UiItem* UiTree::HitTest(Vec2 point) const {
    // Goes from the last item to the first, so what is drawn on top is hit first. Widgets that are
    // not raycast targets let the point through to what lies under them.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->widget->raycastTarget || !it->rect.Contains(point)) continue;
        // The topmost hit decides: if it lies outside the modal panel, the search ends instead of
        // going on to items further down.
        if (modal_ && !IsWithin(it->widget->gameObject(), *modal_)) return nullptr;  // the modal panel covers it
        return &*it;
    }
    return nullptr;
}

// Returns null for a widget that is not in the list, such as one that is hidden or disabled. The
// pointer leads into the item list, so it must not be kept past the next Build.
const UiItem* UiTree::ItemOf(const Widget* widget) const {
    for (const auto& item : items_)
        if (item.widget == widget) return &item;
    return nullptr;
}

// For a backdrop this is the rectangle after it was extended to the screen's edge, which can be
// larger than the one its children were laid out in.
const ScreenRect* UiTree::RectOf(const Widget* widget) const {
    const UiItem* item = ItemOf(widget);
    return item ? &item->rect : nullptr;
}

}  // namespace cs
