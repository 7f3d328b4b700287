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
