// ScreenStack: a screen is a row of the objects it shows; the menu's screens are its rows.
#include <gtest/gtest.h>

#include "engine/screen_table.h"
#include "game_fixture.h"
#include "garage/menu_scene.h"
#include "menu/menu_script.h"

namespace cs {
namespace {

TEST(ScreenStack, AScreenShowsItsRowHidesTheRestOfTheTableAndLeavesOtherObjectsAlone) {
    testing::TestEngine t;
    Scene& scene = t.Load([](Scene&) {});
    GameObject& bar = scene.CreateObject("bar");
    GameObject& garage = scene.CreateObject("garage");
    GameObject& tracks = scene.CreateObject("tracks");
    GameObject& settings = scene.CreateObject("settings");
    GameObject& overlay = scene.CreateObject("overlay");  // in no row
    ScreenStack table;
    table.Define(0, {bar, garage});
    table.Define(1, {bar, tracks});
    table.Define(3, {settings});
    auto shown = [&] {
        std::string out;
        for (GameObject* o : {&bar, &garage, &tracks, &settings, &overlay})
            if (o->activeSelf()) out += o->name + " ";
        return out;
    };
    ASSERT_TRUE(table.Show(1));
    EXPECT_EQ(shown(), "bar tracks overlay ");
    overlay.SetActive(false);
    ASSERT_TRUE(table.Show(0));
    EXPECT_EQ(shown(), "bar garage ");
    // Pushed over the garage and popped back to it.
    ASSERT_TRUE(table.Push(3));
    EXPECT_EQ(shown(), "settings ");
    ASSERT_TRUE(table.Pop());
    EXPECT_EQ(shown(), "bar garage ");
    EXPECT_EQ(table.current(), 0);
    EXPECT_FALSE(table.Pop()) << "nothing under the garage";
    // Screens without a row change nothing.
    for (int missing : {2, 4, -1}) {
        EXPECT_FALSE(table.Show(missing));
        EXPECT_FALSE(table.Push(missing));
        EXPECT_EQ(shown(), "bar garage ");
    }
}

// Replace keeps what lies under the top, ReturnTo pops down to a screen or else swaps it in,
// a screen's enter step runs each time it comes on top, and Back is its own step or a pop.
TEST(ScreenStack, ReplaceReturnToEnterStepsAndBack) {
    ScreenStack stack;
    std::string log;
    for (int s = 0; s < 4; ++s) stack.Define(s, {}, {[&log, s] { log += std::to_string(s); }, nullptr});
    stack.SetSteps(3, {[&log] { log += "3"; }, [&log] { return log += "!", true; }});
    ASSERT_TRUE(stack.Show(0));
    ASSERT_TRUE(stack.Push(1));
    ASSERT_TRUE(stack.Replace(2));
    EXPECT_EQ(stack.depth(), 2);
    ASSERT_TRUE(stack.Pop());
    EXPECT_EQ(log, "0120") << "the screen uncovered by a pop enters again";
    EXPECT_FALSE(stack.Back()) << "nothing under the bottom screen, no step of its own";

    stack.Push(1);
    stack.Push(2);
    ASSERT_TRUE(stack.ReturnTo(0));
    EXPECT_EQ(stack.depth(), 1);
    ASSERT_TRUE(stack.ReturnTo(3));
    EXPECT_EQ(stack.current(), 3);
    EXPECT_EQ(stack.depth(), 1) << "not under the top: swapped in";
    log.clear();
    EXPECT_TRUE(stack.Back());
    EXPECT_EQ(log, "!") << "its own way back";
    stack.Show(0);
    stack.Push(1);
    EXPECT_TRUE(stack.Back());
    EXPECT_EQ(stack.current(), 0) << "no step of its own: a pop";
    for (int missing : {-1, 4}) {
        EXPECT_FALSE(stack.Replace(missing));
        EXPECT_FALSE(stack.ReturnTo(missing));
    }
    EXPECT_EQ(stack.current(), 0);
}

TEST(ScreenStack, EveryMenuScreenIsARowAndSettingsGoBackToTheScreenThatOpenedThem) {
    testing::GameFixture g;
    g.profile.WriteInt("car0_buy", 1);
    g.OpenGarage();
    MenuScript& menu = *g.engine.scenes().active()->FindObjectOfType<MenuScript>();
    for (int s = 0; s <= static_cast<int>(MenuScript::Screen::Loading); ++s) EXPECT_TRUE(menu.screens.Has(s)) << s;
    g.Click("next_mode_btn");
    g.Click("SelectMode_2");
    g.Click("next_track_btn");
    ASSERT_EQ(menu.screen(), MenuScript::Screen::Tracks);
    g.Click("setting_btn");
    EXPECT_EQ(menu.screen(), MenuScript::Screen::Settings);
    EXPECT_FALSE(g.Shown("track_panel_drift"));
    g.Click("back_setting_btn");
    EXPECT_EQ(menu.screen(), MenuScript::Screen::Tracks);
    EXPECT_TRUE(g.Shown("track_panel_drift"));
    EXPECT_TRUE(g.Shown("unlock_track_btn"));
}

// A new screen is one file and one registration: here the test file is the screen's file (its
// builder, its way in and its controller) and the list the garage is built with its
// registration. The car screens show its button; it opens over them and Escape pops it.
struct TestScreenDoor : Component {
    CS_COMPONENT(TestScreenDoor)
public:
    Ref<MenuScript> menu;
    int screen = -1;
    int entered = 0;
    void OpenTestScreen() {
        if (menu) menu->screens.Push(screen);
    }
};

MenuScreen TestScreen() {
    return {
        -1, [](MenuBuild& b, int id) {
            auto& door = b.scene.CreateObject("TestScreenDoor").Add<TestScreenDoor>();
            door.menu = b.menu;
            door.screen = id;
            Button& open = ui::OpButton(b.scene, *b.canvas, ui::At({0.5f, 0.5f}, {0, 120}, {220, 50}),
                                        CS_OP(door, OpenTestScreen), "Test screen");
            GameObject& panel = ui::MakePanel(b.scene, "test_screen", *b.canvas, ui::At({0.5f, 0.5f}, {}, {400, 200}));
            using S = MenuScript::Screen;
            return MenuScreenParts{{b.menu->top_panel, panel},
                                   {[door = Ref<TestScreenDoor>(door)] { ++door->entered; }, nullptr},
                                   {{S::Garage, open.gameObject()}, {S::GarageOwned, open.gameObject()}}};
        }};
}

TEST(ScreenStack, ANewScreenRegisteredWithTheGarageIsPushedByItsButtonAndPoppedByEscape) {
    testing::GameFixture g;
    g.engine.scenes().AddNamedScene(
        {"GarageAndATestScreen", [](SceneBuilder& b) { BuildMenuScene(b, {TestScreen()}); }});
    g.profile.WriteInt("car0_buy", 1);
    ASSERT_TRUE(g.engine.scenes().LoadScene("GarageAndATestScreen"));
    g.Frames(2);
    g.PassFirstStart();
    EXPECT_FALSE(g.Shown("test_screen")) << "a row like the others: hidden on the other screens";
    g.Click("OpenTestScreen");
    EXPECT_TRUE(g.Shown("test_screen"));
    EXPECT_TRUE(g.Shown("top_panel"));
    EXPECT_FALSE(g.Shown("prev_car"));
    EXPECT_FALSE(g.Shown("OpenTestScreen"));
    const TestScreenDoor& door = *g.engine.scenes().active()->FindObjectOfType<TestScreenDoor>();
    EXPECT_GT(door.screen, static_cast<int>(MenuScript::Screen::StoryMap)) << "a place of its own on the stack";
    EXPECT_EQ(door.entered, 1);
    g.Press(Key::Escape);
    EXPECT_FALSE(g.Shown("test_screen"));
    EXPECT_TRUE(g.Shown("prev_car"));
    EXPECT_TRUE(g.Shown("OpenTestScreen"));
}

}  // namespace
}  // namespace cs
