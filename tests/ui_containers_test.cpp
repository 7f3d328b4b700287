// UI containers and self-measuring text: rows, columns, grids and stacks that fit their
// children, texts that grow their buttons or shrink to fit, modal panels, all headless and
// with the game's real font metrics.
#include <gtest/gtest.h>

#include "core/input.h"
#include "core/screen_metrics.h"
#include "engine/back_key.h"
#include "engine/font_measurer.h"
#include "engine/ui_pointer.h"
#include "engine/ui_tree.h"
#include "tests/test_support.h"

namespace cs {
namespace {

// A target for button presses. Tests bind several buttons to one counter, so the count tells how
// many presses arrived, not which button took them.
struct Clicks : Component {
    CS_COMPONENT(Clicks)
public:
    int count = 0;
    void Click() { ++count; }
};

// Both anchors are the same point, so the rect has exactly the given size, with its pivot on that
// point plus the offset. The defaults put it at the parent's top left, with y growing downwards.
UiRect Sized(Vec2 size, Vec2 anchor = {0, 0}, Vec2 pivot = {0, 0}, Vec2 offset = {}) {
    UiRect r;
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = pivot;
    r.offset = offset;
    r.size = size;
    return r;
}

// With the anchors on opposite corners, size is what is added to the parent's own size. An inset
// of 8 gives -16, the room left free on both sides together.
UiRect Filling(float inset = 0) {
    UiRect r;
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.size = {-2 * inset, -2 * inset};
    return r;
}

class Containers : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &t.Load([](Scene&) {});
    }

    // Without a parent the container stands on the screen itself. A rect of size {0, 0} leaves its
    // size to come from the children.
    Container& Box(const std::string& name, LayoutKind kind, UiRect rect, GameObject* parent = nullptr) {
        auto& box = scene->CreateObject(name, parent).Add<Container>();
        box.kind = kind;
        box.rect = rect;
        return box;
    }
    // The children are laid out in the order in which they are added, so the order of these calls
    // is part of a test.
    Widget& Child(const std::string& name, GameObject& parent, Vec2 size) {
        auto& w = scene->CreateObject(name, parent).Add<Panel>();
        w.rect = Sized(size);
        return w;
    }
    Text& Label(const std::string& name, GameObject* parent, const std::string& text, UiRect rect, float size = 24) {
        auto& label = scene->CreateObject(name, parent).Add<Text>();
        label.rect = rect;
        label.text = text;
        label.fontSize = size;
        return label;
    }
    // Builds a new tree for each question, so a change made to a widget just before counts without
    // running a frame. A widget that the tree leaves out gives a rect of -1s, which fails the
    // comparison instead of following a null pointer.
    ScreenRect RectAt(Vec2 screen, const Widget& w) {
        UiTree tree;
        tree.Build({scene}, screen);
        const ScreenRect* r = tree.RectOf(&w);
        return r ? *r : ScreenRect{-1, -1, -1, -1};
    }
    // At 1280 x 720 one layout unit is one pixel, so the expected numbers can be read straight
    // from the sizes in the tests.
    ScreenRect RectOf(const Widget& w) { return RectAt({1280, 720}, w); }
    // The width on a single line, without wrapping, at the same pixel size that the tree gives the
    // text.
    float Measured(const std::string& text, float size, const Font& font = {}) {
        return MeasureText(t.engine.textMeasurer(), text, font, TextPixelSize(size), 0, false).width;
    }

    testing::TestEngine t;
    Scene* scene = nullptr;
};

TEST_F(Containers, ARowPlacesItsChildrenSideBySideAndFitsThemWithSpacingAndPadding) {
    Container& row = Box("row", LayoutKind::Row, Sized({0, 0}, {0, 0}, {0, 0}, {100, 50}));
    row.spacing = 10;
    // In the order left, top, right, bottom. The first child starts at 100 + 5 = 105, the next at
    // 105 + 100 + 10 = 215 and the last at 215 + 60 + 10 = 285.
    row.padding = {5, 6, 7, 8};
    Widget& a = Child("a", row.gameObject(), {100, 40});
    Widget& b = Child("b", row.gameObject(), {60, 80});
    // A hidden child must take up neither room nor a gap: counting it would add 510 to the row's
    // width.
    Widget& hidden = Child("hidden", row.gameObject(), {500, 500});
    hidden.gameObject().SetActive(false);
    Widget& c = Child("c", row.gameObject(), {30, 20});
    EXPECT_EQ(RectOf(row), (ScreenRect{100, 50, 5 + 100 + 10 + 60 + 10 + 30 + 7, 6 + 80 + 8}));
    // Across the row the children sit in the middle by default.
    EXPECT_EQ(RectOf(a), (ScreenRect{105, 76, 100, 40}));
    EXPECT_EQ(RectOf(b), (ScreenRect{215, 56, 60, 80}));
    EXPECT_EQ(RectOf(c), (ScreenRect{285, 86, 30, 20}));
    // At 4K everything is three times as large, in the same places.
    EXPECT_EQ(RectAt({3840, 2160}, c), (ScreenRect{3 * 285, 3 * 86, 3 * 30, 3 * 20}));
}

// The row is 500 wide and its children need 150, so 350 is left over. Centred, they start at 175,
// and at the end they start at 350. A flex of 1 gives b all of it, 50 + 350 = 400. Fill gives both
// half, 175, which makes 275 and 225.
TEST_F(Containers, SpareRoomGoesWhereTheAlignmentOrTheFlexSays) {
    struct Case {
        LayoutAlign along, across;
        float flexOfB;
        ScreenRect a, b;
    };
    const Case cases[] = {
        {LayoutAlign::Start, LayoutAlign::Start, 0, {0, 0, 100, 40}, {100, 0, 50, 20}},
        {LayoutAlign::Center, LayoutAlign::End, 0, {175, 0, 100, 40}, {275, 20, 50, 20}},
        {LayoutAlign::End, LayoutAlign::Fill, 0, {350, 0, 100, 40}, {450, 0, 50, 40}},
        {LayoutAlign::Start, LayoutAlign::Center, 1, {0, 0, 100, 40}, {100, 10, 400, 20}},  // b takes what is left
        {LayoutAlign::Fill, LayoutAlign::Center, 0, {0, 0, 275, 40}, {275, 10, 225, 20}},   // both share it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        // The frame below lets the old row leave the scene before another of the same name is
        // added. In the first pass there is no row yet.
        scene->Destroy(scene->Find("row"));
        t.Frames(1);
        Container& row = Box("row", LayoutKind::Row, Sized({500, 0}));
        row.along = c.along;
        row.across = c.across;
        Widget& a = Child("a", row.gameObject(), {100, 40});
        Widget& b = Child("b", row.gameObject(), {50, 20});
        b.flex = c.flexOfB;
        EXPECT_EQ(RectOf(a), c.a);
        EXPECT_EQ(RectOf(b), c.b);
    }
}

// The children fill the grid row by row, so c stands below a. The columns are 70 and 20 wide and
// the rows 30 and 10 tall. With Fill, a grows from 50 x 10 to its whole cell of 70 x 30.
TEST_F(Containers, AGridMakesEachColumnAsWideAsItsWidestChildAndEachRowAsTallAsItsTallest) {
    Container& grid = Box("grid", LayoutKind::Grid, Sized({0, 0}));
    grid.columns = 2;
    grid.spacing = 4;
    grid.across = LayoutAlign::Fill;
    Widget& a = Child("a", grid.gameObject(), {50, 10});
    Widget& b = Child("b", grid.gameObject(), {20, 30});
    Widget& c = Child("c", grid.gameObject(), {70, 10});
    EXPECT_EQ(RectOf(grid), (ScreenRect{0, 0, 70 + 4 + 20, 30 + 4 + 10}));
    EXPECT_EQ(RectOf(a), (ScreenRect{0, 0, 70, 30}));
    EXPECT_EQ(RectOf(b), (ScreenRect{74, 0, 20, 30}));
    EXPECT_EQ(RectOf(c), (ScreenRect{0, 34, 70, 10}));
}

TEST_F(Containers, APhoneScreenKeepsTargetsThumbSizedTextsReadableAndControlsOutOfTheNotch) {
    // 667x375 points at 2 pixels a point, a notch of 47 on each long side and a home bar of 21.
    ScreenMetrics phone;
    phone.pixelsPerPoint = 2;
    phone.touch = true;
    phone.safeLeft = phone.safeRight = 94;
    phone.safeBottom = 42;
    const Vec2 screen{1334, 750};
    auto& bar = scene->CreateObject("bar").Add<Panel>();  // a strip along the top edge
    bar.rect = Filling();
    bar.rect.anchorMin = {0, 0};
    bar.rect.anchorMax = {1, 0};
    bar.rect.pivot = {0.5f, 0};
    bar.rect.size = {0, 60};
    auto& button = scene->CreateObject("button").Add<Button>();  // 30 reference pixels at the top left
    button.rect = Sized({30, 30});
    Text& small = Label("small", nullptr, "7 pt", Sized({200, 40}), 14);
    Text& tall = Label("title", nullptr, "Title", Sized({200, 40}, {0.5f, 0.5f}, {0.5f, 0.5f}), 30);
    // The phone's 750 pixels at 2 a point are 375 points, less than the 500 asked for, so the tree
    // leaves this text out altogether.
    tall.needsScreenHeightPt = 500;

    // The tree takes the metrics in when it is built, so they are set before Build, and the tree
    // is built again after they change.
    t.engine.input().SetScreenMetrics(phone);
    UiTree tree;
    tree.Build({scene}, screen);
    EXPECT_EQ(*tree.RectOf(&button), (ScreenRect{94, 0, 88, 88})) << "44 points square, right of the notch";
    EXPECT_EQ(*tree.RectOf(&bar), (ScreenRect{0, 0, 1334, 60 * tree.scale()})) << "a bar goes on under the notch";
    EXPECT_EQ(tree.ItemOf(&small)->fontPx, 24) << "12 points";
    EXPECT_EQ(tree.RectOf(&tall), nullptr) << "a phone held sideways has no room for it";

    t.engine.input().SetScreenMetrics({});  // a desktop's window of the same pixels
    tree.Build({scene}, screen);
    EXPECT_EQ(*tree.RectOf(&button), (ScreenRect{0, 0, 30 * tree.scale(), 30 * tree.scale()}));
    EXPECT_EQ(tree.ItemOf(&small)->fontPx, TextPixelSize(14 * tree.scale()));
    EXPECT_NE(tree.RectOf(&tall), nullptr);
}

TEST_F(Containers, AWrappingColumnGoesOnBesideItselfWhereItsParentIsTooShort) {
    // Five children of 100 (60 to 100 wide) in a parent of 560, 400 and 250: one column, then
    // two (three and two), then three (two, two and one).
    auto& parent = scene->CreateObject("parent").Add<Panel>();
    parent.rect = Sized({1280, 560});
    Container& column = Box("column", LayoutKind::Column, Sized({0, 0}), &parent.gameObject());
    // One column of five needs 5 + 500 + 40 + 5 = 550, which fits 560. At 400 three take 330 and a
    // fourth would make 440. At 250 two take 220 and a third would make 330.
    column.wraps = true;
    column.spacing = 10;
    column.padding = Insets::All(5);
    column.across = LayoutAlign::Start;
    std::vector<Widget*> children;
    // The widths run from 60 to 100, so the last child in a column sets its width. With three and
    // two children the columns are 80 and 100 wide, and the second starts at 5 + 80 + 10 = 95.
    for (int i = 0; i < 5; ++i)
        children.push_back(&Child("c" + std::to_string(i), column.gameObject(), {60 + 10.0f * i, 100}));
    struct Case {
        float parentHeight;
        ScreenRect column, last;
    };
    for (const Case& c :
         {Case{560, {0, 0, 5 + 100 + 5, 5 + 5 * 100 + 4 * 10 + 5}, {5, 445, 100, 100}},
          Case{400, {0, 0, 5 + 80 + 10 + 100 + 5, 5 + 3 * 100 + 2 * 10 + 5}, {95, 115, 100, 100}},
          Case{250, {0, 0, 5 + 70 + 10 + 90 + 10 + 100 + 5, 5 + 2 * 100 + 10 + 5}, {185, 5, 100, 100}}}) {
        parent.rect.size.y = c.parentHeight;
        EXPECT_EQ(RectOf(column), c.column) << c.parentHeight;
        EXPECT_EQ(RectOf(*children.back()), c.last) << c.parentHeight;
    }
}

TEST_F(Containers, AStackHoldsItsChildrenByTheirAnchorsInsideThePaddingAndFitsTheLargest) {
    // The given size is a minimum: the widest child needs 300 + 2 x 10 = 320, while 20 + 2 x 10
    // just fits the 40. Centred on (640, 360), the stack starts at (480, 340), and the space
    // inside its padding ends at 790.
    Container& stack = Box("stack", LayoutKind::Stack, Sized({100, 40}, {0.5f, 0.5f}, {0.5f, 0.5f}));
    stack.padding = Insets::All(10);
    Widget& wide = Child("wide", stack.gameObject(), {300, 20});
    wide.rect.anchorMin = wide.rect.anchorMax = wide.rect.pivot = {0.5f, 0.5f};
    Widget& corner = Child("corner", stack.gameObject(), {16, 16});
    corner.rect.anchorMin = corner.rect.anchorMax = corner.rect.pivot = {1, 0};
    EXPECT_EQ(RectOf(stack), (ScreenRect{640 - 160, 360 - 20, 320, 40}));
    EXPECT_EQ(RectOf(wide), (ScreenRect{490, 350, 300, 20}));
    EXPECT_EQ(RectOf(corner), (ScreenRect{790 - 16, 350, 16, 16}));
}

// The label of a button is stretched over it: a longer text widens the button, and with
// it the column, whose other buttons fill the same width.
TEST_F(Containers, ALongerLabelWidensItsButtonAndTheColumnItStandsIn) {
    Container& column = Box("column", LayoutKind::Column, Sized({0, 0}));
    column.across = LayoutAlign::Fill;
    Widget& shortButton = Child("short", column.gameObject(), {150, 50});
    Label("short_label", &shortButton.gameObject(), "OK", Filling(8));
    Widget& longButton = Child("long", column.gameObject(), {150, 50});
    Text& label = Label("long_label", &longButton.gameObject(), "Понятно", Filling(8));
    EXPECT_EQ(RectOf(longButton).w, 150) << "room enough";
    label.text = "Крутящий момент двигателя";
    // The label is inset by 8 on each side, so the button has to be 16 wider than the text.
    const float needed = Measured(label.text, 24) + 16;
    EXPECT_GT(needed, 150);
    EXPECT_NEAR(RectOf(longButton).w, needed, 1.5f);
    EXPECT_EQ(RectOf(shortButton).w, RectOf(longButton).w);
    EXPECT_NEAR(RectOf(label).w, needed - 16, 1.5f);
}

// The pivot is the bottom right corner, so the extra width goes to the left and the right edge
// stays at 1280 - 20 = 1260. The press lands near the new left end, far from the original 60
// pixels, which shows that pointer and drawing use the same rect.
TEST_F(Containers, AFreeButtonGrowsAboutItsPivotAndThePointerHitsItWhereItIsDrawn) {
    auto& button = scene->CreateObject("button").Add<Button>();
    button.rect = Sized({60, 40}, {1, 1}, {1, 1}, {-20, -20});  // bottom right corner
    Label("button_label", &button.gameObject(), "Продолжить заезд", Filling(4));
    auto& clicks = scene->CreateObject("clicks").Add<Clicks>();
    button.OnClick(CS_OP(clicks, Click));
    const ScreenRect r = RectOf(button);
    EXPECT_EQ(r.x + r.w, 1260) << "it keeps its corner";
    EXPECT_GT(r.w, 150);
    UiPointer pointer;
    const Vec2 far{r.x + 5, r.y + r.h * 0.5f};  // inside the grown part only
    pointer.Down(0, far);
    pointer.Up(0, far);
    pointer.Apply({scene}, {1280, 720});
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(Containers, ATextThatMayNotGrowShrinksItsFontToFitDownToHalf) {
    // A size of 30 may shrink to 15 and no further. The longest amount is still too wide at that
    // size and is left to overflow, because smaller text could not be read.
    Text& tag = Label("tag", nullptr, "", Sized({120, 40}), 30);
    tag.fit = TextFit::Shrink;
    tag.wrap = false;
    struct Case {
        const char* text;
        bool fits;
    };
    for (const Case& c : {Case{"90 $", true}, Case{"90000 $", true}, Case{"9 000 000 000 000 $", false}}) {
        tag.text = c.text;
        UiTree tree;
        tree.Build({scene}, {1280, 720});
        const UiItem* item = tree.ItemOf(&tag);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->rect.w, 120) << c.text;
        const float width =
            MeasureText(t.engine.textMeasurer(), c.text, {}, static_cast<int>(item->fontPx), 0, false).width;
        EXPECT_EQ(width <= 120, c.fits) << c.text;
        EXPECT_GE(item->fontPx, 15) << c.text;
        if (Measured(c.text, 30) <= 120) {
            EXPECT_EQ(item->fontPx, 30) << "a text that fits keeps its size";
        }
    }
}

// The width of 200 is kept as the wrapping width, so only the height follows the text: the 20
// given is a minimum that three or more lines exceed.
TEST_F(Containers, AWrappingTextWithAWidthOfItsOwnGrowsTallerNotWider) {
    Text& body =
        Label("body", nullptr, "Browse the cars with the arrows, buy one and press Next.", Sized({200, 20}), 20);
    const ScreenRect r = RectOf(body);
    EXPECT_EQ(r.w, 200);
    const TextExtent wrapped = MeasureText(t.engine.textMeasurer(), body.text, {}, 20, 200, true);
    EXPECT_GE(wrapped.lines, 3);
    EXPECT_NEAR(r.h, wrapped.height, 1.5f);
}

// The dialog covers 540 to 740 across and 260 to 460 down, with its button in the top left 50 x
// 50. So (560, 280) hits that button, while (20, 20) lies over the full-screen button alone. Both
// buttons count on one counter.
TEST_F(Containers, AnOpenModalPanelLetsThePointerReachOnlyItself) {
    auto& clicks = scene->CreateObject("clicks").Add<Clicks>();
    auto& behind = scene->CreateObject("behind").Add<Button>();
    behind.rect = Sized({1280, 720});
    behind.OnClick(CS_OP(clicks, Click));
    auto& dialog = scene->CreateObject("dialog").Add<Panel>();
    dialog.rect = Sized({200, 200}, {0.5f, 0.5f}, {0.5f, 0.5f});
    dialog.modal = true;
    auto& answer = scene->CreateObject("answer", dialog.gameObject()).Add<Button>();
    answer.rect = Sized({50, 50});
    answer.OnClick(CS_OP(clicks, Click));
    UiPointer pointer;
    auto click = [&](Vec2 at) {
        pointer.Down(0, at);
        pointer.Up(0, at);
        pointer.Apply({scene}, {1280, 720});
    };
    click({20, 20});
    EXPECT_EQ(clicks.count, 0) << "the button behind the open dialog";
    click({560, 280});
    EXPECT_EQ(clicks.count, 1) << "the dialog's own button";
    // Closing the dialog must lift the block at once, so the same point that was refused before
    // now reaches the button behind.
    dialog.gameObject().SetActive(false);
    click({20, 20});
    EXPECT_EQ(clicks.count, 2);
}

// Escape follows the same rule: the screen behind an open modal panel does not go back, and
// a panel without a way out holds the key; the panel's own close button is pressed.
TEST_F(Containers, EscapeWhileAModalPanelIsOpenPressesOnlyAButtonOnIt) {
    auto& clicks = scene->CreateObject("clicks").Add<Clicks>();
    ScreenStack screens;
    screens.Define(0, {});
    // The way back of screen 1 counts a click and returns true to report that the key was used, so
    // the counter shows whether it ran.
    screens.Define(1, {}, {{}, [&clicks] { return clicks.Click(), true; }});
    screens.Show(0);
    screens.Push(1);
    auto& dialog = scene->CreateObject("dialog").Add<Panel>();
    dialog.modal = true;
    auto& close = scene->CreateObject("close", dialog.gameObject()).Add<Button>();
    close.OnClick(CS_OP(clicks, Click));
    auto& key = scene->CreateObject("BackKey").Add<BackKey>();
    key.Follow(clicks, screens);
    EXPECT_FALSE(key.Back()) << "the screen behind the dialog";
    EXPECT_EQ(clicks.count, 0);
    // Names the button that Escape is to press on this panel. The close button alone was not
    // enough: until now the key was held and nothing was pressed.
    dialog.gameObject().Add<PanelBack>().button = close;
    EXPECT_TRUE(key.Back());
    EXPECT_EQ(clicks.count, 1) << "the dialog's own close button";
    // The key was spent on the dialog, so the stack of screens must not have moved.
    EXPECT_EQ(screens.current(), 1);
    dialog.gameObject().SetActive(false);
    EXPECT_TRUE(key.Back());
    EXPECT_EQ(clicks.count, 2) << "the top screen's own way back";
}

}  // namespace
}  // namespace cs
