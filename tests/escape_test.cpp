// Escape: in the garage it closes the open panel or goes back one screen; in a run it pauses,
// resumes and leaves the in-race settings.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "race/play_manager.h"

namespace cs {
namespace {

using Game = testing::GameFixture;

// The garage of a player who owns the first car and track, past the first-start panels.
void OpenGarage(Game& g) {
    g.profile.WriteInt("car0_buy", 1);
    g.profile.WriteInt("track0_buy", 1);
    g.OpenGarage();
}

TEST(EscapeTest, InTheGarageItClosesThePanelOrGoesBackOneScreen) {
    struct Case {
        const char* what;
        std::vector<const char*> clicks;  // from the garage
        const char* hiddenAfter;          // what one Escape hides
        const char* shownAfter;           // and what it leaves on screen
    };
    const Case cases[] = {
        {"settings", {"setting_btn"}, "back_setting_btn", "setting_btn"},
        {"mode screen", {"next_mode_btn"}, "back_garage_btn", "next_mode_btn"},
        {"track screen", {"next_mode_btn", "SelectMode_1", "next_track_btn"}, "play_btn", "back_garage_btn"},
        {"track purchase",
         {"next_mode_btn", "SelectMode_1", "next_track_btn", "next_track", "unlock_track_btn"},
         "buy_track_panel",
         "unlock_track_btn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        OpenGarage(g);
        for (const char* button : c.clicks) g.Click(button);
        ASSERT_TRUE(g.Shown(c.hiddenAfter));
        g.Press(Key::Escape);
        EXPECT_FALSE(g.Shown(c.hiddenAfter));
        EXPECT_TRUE(g.Shown(c.shownAfter));
    }
}

// Escape after Escape: the panel over a screen closes before the screen goes back, and each
// screen goes back its own way, down to the garage.
TEST(EscapeTest, PanelsCloseBeforeTheirScreenAndEachScreenGoesBackItsOwnWay) {
    struct Step {
        const char* hidden;  // what this Escape hides
        const char* shown;   // and what it leaves on screen
    };
    struct Case {
        const char* what;
        std::vector<const char*> clicks;
        std::vector<Step> escapes;
    };
    const Case cases[] = {
        {"the warning over a purchase",
         {"next_car", "unlock_car_btn", "BuyCar"},
         {{"panel_not_money", "buy_car_panel"}, {"buy_car_panel", "unlock_car_btn"}}},
        {"the pad over the controls over the settings",
         {"setting_btn", "ShowControls", "ShowPad"},
         {{"pad_panel", "controls_panel"}, {"controls_panel", "options_panel"}, {"options_panel", "next_mode_btn"}}},
        {"a sector of the story map",
         {"next_mode_btn", "open_map_btn", "SelectSector_1"},
         {{"panel_info_sector", "Map_missions"}, {"Map_missions", "panel_mode"}, {"panel_mode", "next_mode_btn"}}},
        {"the achievements", {"achievements_btn"}, {{"achievements_screen", "next_mode_btn"}}},
        {"a part's figures in the tuning screen",
         {"customize_btn", "tuning_btn", "details_btn"},
         {{"details_panel", "select_panel"}, {"tuning_panel", "customize_bar"}, {"customize_bar", "customize_btn"}}},
        {"the tuning shop's purchase",
         {"customize_btn", "tuning_btn", "SelectBody_2"},
         {{"shopWindow", "select_panel"}, {"tuning_panel", "customize_bar"}}},
        {"the tuning shop's warning",
         {"customize_btn", "tuning_btn", "SelectBody_2", "BuyItem"},
         {{"showOfferWindow", "select_panel"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        OpenGarage(g);
        g.profile.WriteInt("TotalMoney", 0);
        for (const char* button : c.clicks) g.Click(button);
        for (const Step& step : c.escapes) {
            SCOPED_TRACE(step.hidden);
            ASSERT_TRUE(g.Shown(step.hidden));
            g.Press(Key::Escape);
            EXPECT_FALSE(g.Shown(step.hidden));
            EXPECT_TRUE(g.Shown(step.shown));
        }
    }
}

// The getting-started hint over the car screen closes with Escape, after the settings opened
// over it.
TEST(EscapeTest, TheHintClosesWithEscapeAfterTheSettingsOverIt) {
    Game g;
    g.profile.WriteInt("car0_buy", 1);
    g.engine.scenes().LoadScene(0);
    g.Frames(2);
    g.Click("select_language/SelectLanguage_1");
    ASSERT_TRUE(g.WaitShown("ClosePanel", 0.1f));
    g.Click("ClosePanel");
    ASSERT_TRUE(g.Shown("panel_select"));
    g.Click("setting_btn");
    g.Press(Key::Escape);
    EXPECT_FALSE(g.Shown("options_panel"));
    EXPECT_TRUE(g.Shown("panel_select"));
    g.Press(Key::Escape);
    EXPECT_FALSE(g.Shown("panel_select"));
    EXPECT_TRUE(g.Shown("next_mode_btn"));
}

// The first start's language question has no way back: it holds Escape as it holds the
// pointer, and the welcome after it closes with Escape.
TEST(EscapeTest, TheLanguageQuestionIsAnsweredNotEscaped) {
    Game g;
    g.engine.scenes().LoadScene(0);
    g.Frames(2);
    g.Press(Key::Escape);
    EXPECT_TRUE(g.Shown("select_language"));
    EXPECT_FALSE(g.Shown("Welcome"));
    g.Click("select_language/SelectLanguage_1");
    ASSERT_TRUE(g.WaitShown("Welcome", 0.1f));
    g.Press(Key::Escape);
    EXPECT_FALSE(g.Shown("Welcome"));
    EXPECT_TRUE(g.Shown("panel_select"));
}

TEST(EscapeTest, InARunItPausesResumesAndLeavesTheSettings) {
    Game g;
    g.profile.WriteInt("TrackMode", 1);
    g.engine.scenes().LoadScene(1);
    g.Frames(3);
    g.Press(Key::Escape);
    EXPECT_TRUE(g.Shown("pause_panel"));
    EXPECT_FLOAT_EQ(g.engine.time().timeScale(), 0.01f);
    g.Click("OptionsPanel");
    g.Press(Key::Escape);
    EXPECT_TRUE(g.Shown("pause_panel")) << "the first Escape only leaves the settings";
    g.Press(Key::Escape);
    EXPECT_FALSE(g.Shown("pause_panel"));
    EXPECT_FLOAT_EQ(g.engine.time().timeScale(), 1.0f);

    g.engine.Dispatch([] { PlayManager::man->WinReward(); });
    g.Frame();
    g.Press(Key::Escape);
    EXPECT_FALSE(g.Shown("pause_panel")) << "the result panel is not paused over";
}

}  // namespace
}  // namespace cs
