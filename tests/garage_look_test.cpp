// The garage as a new player reads it: the car's name and character on the carousel in
// both languages, the first start's pop-ups one at a time, a tip that leaves once it is
// stale, and arrows that stay clear of the stat bars at every window size.
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace cs {
namespace {

using Game = testing::GameFixture;

// Whether the window draws any widget of the object this frame.
bool Drawn(Game& g, const std::string& name, Vec2 screen = testing::kScreen) {
    // A name missing from the active scene counts as not drawn, so a misspelt name would satisfy
    // an EXPECT_FALSE. Being open is a separate question, answered by Shown: the pop-up test needs
    // a panel that is open yet draws nothing.
    const GameObject* o = g.engine.scenes().active()->Find(name);
    if (!o) return false;
    UiTree tree;
    tree.Build(g.engine.uiScenes(), screen);
    // A widget on the object itself or on one below it is enough, so a container with no widget of
    // its own still counts through its children.
    for (const UiItem& item : tree.items())
        if (IsWithin(item.widget->gameObject(), *o)) return true;
    return false;
}

// Reads the stored text whether or not it is on screen, which is why the nameplate is also checked
// with Drawn.
std::string TextOf(Game& g, const std::string& name) {
    const GameObject* o = g.engine.scenes().active()->Find(name);
    const Text* text = o ? o->Get<Text>() : nullptr;
    return text ? text->text : "<none>";
}

TEST(GarageLook, TheCarOnDisplayIsNamedInThePlayersLanguage) {
    Game g;
    g.OpenGarage();
    EXPECT_TRUE(Drawn(g, "car_nameplate"));
    EXPECT_EQ(TextOf(g, "car_name_text"), "Hatch");
    const std::string first = TextOf(g, "car_line_text");
    EXPECT_FALSE(first.empty());
    g.Click("next_car");
    EXPECT_EQ(TextOf(g, "car_name_text"), "Coupe");
    EXPECT_NE(TextOf(g, "car_line_text"), first);
    g.Click("setting_btn");
    g.Click("selectOptions_3");
    g.Frame();
    g.Click("SelectLanguage_0");
    // The car did not change here, only the language: the Coupe already on display must be renamed
    // in place.
    EXPECT_EQ(TextOf(g, "car_name_text"), "Купе");
    g.Click("back_setting_btn");
    g.Click("prev_car");
    EXPECT_EQ(TextOf(g, "car_name_text"), "Хэтч");
    EXPECT_TRUE(Drawn(g, "car_nameplate"));
}

TEST(GarageLook, FirstStartPopUpsComeOneAtATimeAndTheTipLeavesOnceStale) {
    Game g;
    // Scene 0 is loaded directly, not through OpenGarage, because this test needs the first-start
    // questions that come before the garage.
    g.profile.WriteInt("car0_buy", 1);
    g.engine.scenes().LoadScene(0);
    g.Frames(2);
    g.Click("select_language/SelectLanguage_1");
    ASSERT_TRUE(g.WaitShown("ClosePanel", 0.1f));
    EXPECT_FALSE(Drawn(g, "panel_select"));
    g.Click("ClosePanel");
    EXPECT_TRUE(Drawn(g, "panel_select")) << "the tip follows the welcome";
    ASSERT_TRUE(g.WaitShown("Test_drive", 4));
    EXPECT_FALSE(Drawn(g, "panel_select")) << "the tip steps aside for the offer";
    EXPECT_TRUE(g.Shown("panel_select")) << "but stays open";
    g.Click("Test_drive_no");
    EXPECT_TRUE(Drawn(g, "panel_select")) << "and comes back once the offer is answered";
    g.Click("next_mode_btn");
    EXPECT_FALSE(g.Shown("panel_select")) << "the player has moved on";
    g.Click("back_garage_btn");
    g.Frame();
    EXPECT_FALSE(g.Shown("panel_select")) << "and it does not come back";
}

TEST(GarageLook, ArrowsStayClearOfTheStatBarsAtEveryWindowSize) {
    // The comparisons are strict, so rectangles that only touch are clear of each other: one from
    // x 0 to 10 and another starting at 10 fail 10 < 10.
    const auto overlap = [](const ScreenRect& a, const ScreenRect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    Game g;
    g.profile.WriteInt("car0_buy", 1);
    g.OpenGarage();
    const auto check = [&](const char* arrow) {
        for (const Vec2 screen :
             {Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{1024, 768}, Vec2{2400, 1080}, Vec2{800, 600}}) {
            UiTree tree;
            tree.Build(g.engine.uiScenes(), screen);
            const auto* button = g.engine.scenes().active()->Find(arrow)->Get<Button>();
            const auto* card = g.engine.scenes().active()->Find("stats")->Get<Panel>();
            const ScreenRect* a = tree.RectOf(button);
            const ScreenRect* s = tree.RectOf(card);
            // Both rectangles are dereferenced next, so a missing one must stop here. The
            // assertion returns from the lambda only; the test then goes on to its next step.
            ASSERT_TRUE(a && s) << arrow << " at " << screen.x << "x" << screen.y;
            EXPECT_FALSE(overlap(*a, *s)) << arrow << " covers the stat bars at " << screen.x << "x" << screen.y;
        }
    };
    check("prev_car");
    g.Click("next_mode_btn");
    g.Click("SelectMode_1");
    g.Click("next_track_btn");
    check("prev_track");
}

}  // namespace
}  // namespace cs
