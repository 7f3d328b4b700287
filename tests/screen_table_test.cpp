// ScreenStack: a screen is a row of the objects it shows; the menu's screens are its rows.
#include <gtest/gtest.h>

#include "engine/screen_table.h"
#include "game_fixture.h"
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

}  // namespace
}  // namespace cs
