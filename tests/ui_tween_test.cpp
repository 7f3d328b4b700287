// Panels ease in when they are shown: faded and a little low at first, in place after a
// fifth of a second, with what they hold moving along. The tween is the drawing's alone: the
// layout and the pointer see the panel in its place from the first frame.
#include <gtest/gtest.h>

#include "engine/ui_pointer.h"
#include "engine/ui_tree.h"
#include "engine/ui_tween.h"
#include "tests/test_support.h"

namespace cs {
namespace {

struct TweenClicks : Component {
    CS_COMPONENT(TweenClicks)
public:
    int count = 0;
    void Click() { ++count; }
};

UiRect Place(Vec2 offset, Vec2 size) {
    UiRect r;
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.offset = offset;
    r.size = size;
    return r;
}

struct Tweens : ::testing::Test {
    void SetUp() override {
        scene = &t.Load([](Scene&) {});
        standing = &scene->CreateObject("standing").Add<Panel>();
        standing->rect = Place({10, 10}, {200, 100});
        GameObject& card = scene->CreateObject("card");
        panel = &card.Add<Panel>();
        panel->rect = Place({300, 200}, {400, 300});
        button = &scene->CreateObject("ok", card).Add<Button>();
        button->rect = Place({20, 20}, {160, 60});
        button->OnClick(CS_OP(scene->CreateObject("clicks").Add<TweenClicks>(), Click));
        card.SetActive(false);
    }
    void Frame(double now) {
        tree.Build({scene}, {1280, 720});
        tweens.Update(tree, now);
    }

    testing::TestEngine t;
    Scene* scene = nullptr;
    Panel *standing = nullptr, *panel = nullptr;
    Button* button = nullptr;
    UiTree tree;
    PanelTweens tweens;
};

TEST_F(Tweens, AShownPanelEasesInWithWhatItHoldsAndThePointerReachesItAtOnce) {
    Frame(10.0);
    EXPECT_EQ(tweens.LookOf(*standing), PanelTweens::Look{}) << "the first picture is drawn as it is";
    panel->gameObject().SetActive(true);
    Frame(10.02);
    const PanelTweens::Look start = tweens.LookOf(*panel);
    EXPECT_TRUE(tweens.moving());
    EXPECT_LT(start.opacity, 0.6f);
    EXPECT_GT(start.drop, 4.0f);
    EXPECT_EQ(tweens.LookOf(*button), start) << "the button moves with its panel";
    EXPECT_EQ(tweens.LookOf(*standing), PanelTweens::Look{}) << "a panel already shown stays put";

    // The layout and the pointer know nothing of it: the button is in its place and a click
    // on it lands while the panel is still fading in.
    EXPECT_FLOAT_EQ(tree.RectOf(button)->y, 220);
    UiPointer pointer;
    pointer.Down(0, {400, 250});
    pointer.Up(0, {400, 250});
    pointer.Apply({scene}, {1280, 720});
    EXPECT_EQ(scene->FindObjectOfType<TweenClicks>()->count, 1);

    Frame(10.02 + PanelTweens::kDuration * 0.5);
    const PanelTweens::Look middle = tweens.LookOf(*panel);
    EXPECT_GT(middle.opacity, start.opacity);
    EXPECT_LT(middle.drop, start.drop);
    Frame(10.02 + PanelTweens::kDuration);
    EXPECT_EQ(tweens.LookOf(*panel), PanelTweens::Look{});
    EXPECT_FALSE(tweens.moving());

    // Hidden and shown again: a new entrance.
    panel->gameObject().SetActive(false);
    Frame(11.0);
    panel->gameObject().SetActive(true);
    Frame(11.0);
    EXPECT_EQ(tweens.LookOf(*panel).opacity, 0);
}

}  // namespace
}  // namespace cs
