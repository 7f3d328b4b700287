// UI layout, drawing order, hit testing and pointer routing, all without a GPU.
#include <gtest/gtest.h>

#include "engine/ui_layout.h"
#include "engine/ui_pointer.h"
#include "engine/ui_tree.h"
#include "tests/test_support.h"

namespace cs {
namespace {

// Checks the UI in two stages. Plain layout tests call UiScale and ResolveRect directly on
// hand-built rects, while the scene tests place real widgets in a test engine and read them back
// through a UiTree or drive them through a UiPointer. Pointer calls take no scene, so their effect
// on widgets is checked only after Apply has run against the current scene. The counter component
// below gives buttons a target whose calls can be counted.
struct Clicks : Component {
    CS_COMPONENT(Clicks)
public:
    int count = 0;
    void Click() { ++count; }
};

// Both anchors sit on one point, so size is the widget's plain size and offset runs from that
// point to the pivot. With the anchors apart, size would instead be added to the span between
// them.
UiRect Anchored(Vec2 anchor, Vec2 pivot, Vec2 offset, Vec2 size) {
    UiRect r;
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = pivot;
    r.offset = offset;
    r.size = size;
    return r;
}

TEST(UiLayout, ScaleFitsTheSmallerSideFromPhoneTo4K) {
    struct Case {
        Vec2 screen;
        float scale;
    } cases[] = {{{1280, 720}, 1}, {{3840, 2160}, 3}, {{1024, 768}, 0.8f}, {{2560, 1080}, 1.5f}, {{640, 360}, 0.5f}};
    // The scale is relative to 1280x720: 1024x768 gives ratios of 0.8 and about 1.07, and the
    // default takes the smaller, 0.8, so the layout still fits.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(UiScale(c.screen), c.scale) << c.screen.x << "x" << c.screen.y;
    // Matching the width alone or the height alone.
    EXPECT_FLOAT_EQ(UiScale({2560, 1080}, 0), 2.0f);
    // The second argument picks the side to match: 0 gives 2560/1280 = 2, 1 gives 1080/720 = 1.5.
    EXPECT_FLOAT_EQ(UiScale({2560, 1080}, 1), 1.5f);
}

TEST(UiLayout, CornerAnchoredWidgetsStayInTheirCornerAtEveryAspect) {
    const UiRect topRight = Anchored({1, 0}, {1, 0}, {-20, 20}, {300, 90});
    const UiRect bottomLeft = Anchored({0, 1}, {0, 1}, {30, -30}, {120, 120});
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2560, 1080}, Vec2{3840, 2160}, Vec2{720, 1280}}) {
        const float s = UiScale(screen);
        const ScreenRect full{0, 0, screen.x, screen.y};
        const ScreenRect tr = ResolveRect(topRight, full, s);
        // Offsets and sizes both scale. At 1024x768 the scale is 0.8, so the right edge lands at
        // 1024 - 16 = 1008 and the width is 240.
        EXPECT_FLOAT_EQ(tr.x + tr.w, screen.x - 20 * s);
        EXPECT_FLOAT_EQ(tr.y, 20 * s);
        EXPECT_FLOAT_EQ(tr.w, 300 * s);
        const ScreenRect bl = ResolveRect(bottomLeft, full, s);
        EXPECT_FLOAT_EQ(bl.x, 30 * s);
        EXPECT_FLOAT_EQ(bl.y + bl.h, screen.y - 30 * s);
        EXPECT_GE(bl.x, 0);
        EXPECT_LE(tr.x + tr.w, screen.x);
    }
}

TEST(UiLayout, StretchedAnchorsSpanTheParentMinusTheSizeDelta) {
    UiRect fill;
    fill.anchorMin = {0, 0};
    fill.anchorMax = {1, 1};
    // Negative size shrinks the stretched rect: 400 - 40 = 360 wide and 200 - 20 = 180 high. The
    // default pivot splits the loss evenly, moving the corner from (100, 50) to (120, 60).
    fill.size = {-40, -20};
    const ScreenRect r = ResolveRect(fill, {100, 50, 400, 200}, 1);
    EXPECT_EQ(r, (ScreenRect{120, 60, 360, 180}));
}

class UiSceneTest : public ::testing::Test {
protected:
    // A null parent puts the widget's object at the root of the scene. The returned reference
    // belongs to the scene, so tests may go on changing the widget between frames.
    template <class W>
    W& AddWidget(const std::string& name, UiRect rect, GameObject* parent = nullptr, int order = 0) {
        W& w = scene->CreateObject(name, parent).Add<W>();
        w.rect = rect;
        w.order = order;
        return w;
    }
    void SetUp() override {
        scene = &t.Load([](Scene&) {});
        clicks = &scene->CreateObject("clicks").Add<Clicks>();
    }
    // At 1280x720 the UI scale is 1, so pointer positions in these tests can be read directly
    // against the widgets' rects.
    void Apply() { pointer.Apply({scene}, {1280, 720}); }

    testing::TestEngine t;
    // Borrowed from the engine in t and null until SetUp has run.
    Scene* scene = nullptr;
    Clicks* clicks = nullptr;
    UiPointer pointer;
};

TEST_F(UiSceneTest, ChildrenLayOutInTheirParentAndDrawAfterItBySiblingOrder) {
    auto& panel = AddWidget<Panel>("panel", Anchored({0, 0}, {0, 0}, {100, 100}, {400, 300}));
    // Created before its sibling but given the higher order, so the expected sequence can come
    // only from sorting by order and not from creation.
    auto& late = AddWidget<Image>("late", Anchored({0, 0}, {0, 0}, {10, 10}, {50, 50}), &panel.gameObject(), 5);
    auto& early = AddWidget<Text>("early", Anchored({0, 0}, {0, 0}, {10, 10}, {50, 50}), &panel.gameObject(), -1);
    auto& hidden = AddWidget<Image>("hidden", Anchored({0, 0}, {0, 0}, {}, {10, 10}), &panel.gameObject());
    hidden.gameObject().SetActive(false);
    UiTree tree;
    tree.Build({scene}, {1280, 720});
    // The inactive widget gets no item at all, which leaves the panel and two children.
    ASSERT_EQ(tree.items().size(), 3u);
    EXPECT_EQ(tree.items()[0].widget, &panel);
    EXPECT_EQ(tree.items()[1].widget, &early);
    EXPECT_EQ(tree.items()[2].widget, &late);
    // The child's offset counts from the panel's corner: 100 + 10 = 110 on both axes.
    EXPECT_EQ(tree.items()[2].rect, (ScreenRect{110, 110, 50, 50}));
}

TEST_F(UiSceneTest, HitTestFindsTheTopmostRaycastTarget) {
    auto& back = AddWidget<Panel>("back", Anchored({0, 0}, {0, 0}, {0, 0}, {200, 200}));
    auto& front = AddWidget<Image>("front", Anchored({0, 0}, {0, 0}, {50, 50}, {100, 100}));
    // Covers both other widgets and comes last among equal orders, so it would win every hit if
    // raycastTarget did not take it out of the search.
    auto& glass = AddWidget<Image>("glass", Anchored({0, 0}, {0, 0}, {0, 0}, {200, 200}));
    glass.raycastTarget = false;
    UiTree tree;
    tree.Build({scene}, {1280, 720});
    EXPECT_EQ(tree.HitTest({60, 60})->widget, &front);
    EXPECT_EQ(tree.HitTest({10, 10})->widget, &back);
    EXPECT_EQ(tree.HitTest({500, 500}), nullptr);
}

TEST_F(UiSceneTest, ButtonClicksOnlyWhenReleasedOverItAndItsLabelPassesTheClickOn) {
    auto& button = AddWidget<Button>("button", Anchored({0, 0}, {0, 0}, {0, 0}, {200, 100}));
    button.OnClick(CS_OP(*clicks, Click));
    // The label covers the whole button and draws after it, so a press at (50, 50) has to get
    // through the label to reach the button.
    AddWidget<Text>("label", Anchored({0, 0}, {0, 0}, {0, 0}, {200, 100}), &button.gameObject());
    pointer.Down(0, {50, 50});
    Apply();
    EXPECT_TRUE(button.pressed);
    pointer.Up(0, {50, 50});
    Apply();
    EXPECT_EQ(clicks->count, 1);
    EXPECT_FALSE(button.pressed);
    EXPECT_TRUE(button.hovered);

    pointer.Down(0, {50, 50});
    // Press, drag and release all arrive before one Apply, so they must be handled in sequence:
    // the release at (600, 600) is outside the 200x100 button and gives no click.
    pointer.Move(0, {600, 600});
    pointer.Up(0, {600, 600});
    Apply();
    EXPECT_EQ(clicks->count, 1) << "dragged off before release";

    button.interactable = false;
    pointer.Down(0, {50, 50});
    pointer.Up(0, {50, 50});
    Apply();
    EXPECT_EQ(clicks->count, 1);
}

TEST_F(UiSceneTest, EveryTouchHoldsItsOwnButton) {
    auto& gas = AddWidget<Button>("gas", Anchored({0, 0}, {0, 0}, {1000, 500}, {150, 150}));
    auto& left = AddWidget<Button>("left", Anchored({0, 0}, {0, 0}, {50, 500}, {150, 150}));
    // Each finger has its own id, and a press is tracked per id, so lifting finger 2 leaves finger
    // 1's button held.
    pointer.Down(1, {1050, 550});
    pointer.Down(2, {100, 550});
    Apply();
    EXPECT_TRUE(gas.pressed);
    EXPECT_TRUE(left.pressed);
    pointer.Up(2, {100, 550});
    Apply();
    EXPECT_TRUE(gas.pressed);
    EXPECT_FALSE(left.pressed);
    // A held button that gets hidden lets go, so a car never keeps accelerating under a panel.
    gas.gameObject().SetActive(false);
    // No pointer event precedes this call: Apply itself has to notice that the held button is no
    // longer active.
    Apply();
    EXPECT_FALSE(gas.pressed);
}

TEST_F(UiSceneTest, SlidersFollowTheDragAndTogglesFlipOnClick) {
    auto& slider = AddWidget<Slider>("slider", Anchored({0, 0}, {0, 0}, {100, 100}, {200, 40}));
    slider.minValue = 0;
    slider.maxValue = 10;
    auto& toggle = AddWidget<Toggle>("toggle", Anchored({0, 0}, {0, 0}, {100, 300}, {80, 40}));
    pointer.Down(0, {150, 120});
    Apply();
    // The track runs from x = 100 to 300, so 150 is a quarter of the way along, and a quarter of
    // 0..10 is 2.5.
    EXPECT_FLOAT_EQ(slider.value, 2.5f);
    pointer.Move(0, {400, 120});
    Apply();
    EXPECT_FLOAT_EQ(slider.value, 10.0f) << "clamped past the end";
    // The release ends the slider's drag, so the same pointer id can press the toggle next, even
    // within a single Apply.
    pointer.Up(0, {400, 120});
    pointer.Down(0, {120, 320});
    pointer.Up(0, {120, 320});
    Apply();
    EXPECT_TRUE(toggle.isOn);
}

TEST_F(UiSceneTest, CancelLetsGoWithoutClicking) {
    auto& button = AddWidget<Button>("button", Anchored({0, 0}, {0, 0}, {0, 0}, {200, 100}));
    button.OnClick(CS_OP(*clicks, Click));
    pointer.Down(0, {50, 50});
    pointer.CancelAll();
    // With the press cancelled, this release has nothing to complete, even though it is over the
    // button.
    pointer.Up(0, {50, 50});
    Apply();
    EXPECT_EQ(clicks->count, 0);
    EXPECT_FALSE(button.pressed);
}

TEST_F(UiSceneTest, ARestingMouseKeepsLookingAndALeavingOneLeavesNoHoverBehind) {
    auto& button = AddWidget<Button>("button", Anchored({0, 0}, {0, 0}, {0, 0}, {200, 100}));
    EXPECT_TRUE(pointer.idle()) << "no mouse, nothing held: nothing to do";
    button.gameObject().SetActive(false);
    pointer.Move(0, {50, 50});
    Apply();
    button.gameObject().SetActive(true);
    // The mouse has not moved since the button was hidden, so hover must be worked out again from
    // its last position.
    Apply();
    EXPECT_TRUE(button.hovered) << "a button shown under a resting mouse";
    // A resting mouse keeps the pointer busy, since widgets can appear or vanish beneath it
    // without an event.
    EXPECT_FALSE(pointer.idle());
    pointer.CancelAll();
    // The stale hover flag is cleared here, once CancelAll has dropped the mouse; after that the
    // pointer is idle again.
    Apply();
    EXPECT_FALSE(button.hovered);
    EXPECT_TRUE(pointer.idle());
}

}  // namespace
}  // namespace cs
