// Buttons that load, reload or leave a scene, pressed the way a player presses them in the
// window (GameFixture::Click).
// Run under AddressSanitizer (scripts/sanitize.sh), a handler that tore down the scene the
// UI was still walking shows up here as a use after free.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/display_options.h"
#include "core/input.h"
#include "core/log.h"
#include "core/quality.h"
#include "core/run_report.h"
#include "core/time.h"
#include "engine/advertising_service.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/font_measurer.h"
#include "engine/scene_manager.h"
#include "engine/ui_pointer.h"
#include "game_fixture.h"
#include "net/url_opener.h"
#include "net/web_client.h"
#include "race/play_manager.h"
#include "store/profile_store.h"

namespace cs {
namespace {

using Game = testing::GameFixture;

// One row of the exit table: how to bring a button up, and where pressing it must lead.
struct Exit {
    const char* button;
    // Brings the button on screen in a freshly loaded track scene.
    std::function<void(Game&)> open;
    int scene;  // build index the press ends in
};

void Pause(Game& g) { g.Press(Key::P); }

// The result is triggered through the engine's dispatch, as a handler would be, and a frame then
// runs before the test looks for the panel's buttons.
void Won(Game& g) {
    g.engine.Dispatch([] { PlayManager::man->WinReward(); });
    g.Frame();
}

void Lost(Game& g) {
    g.engine.Dispatch([] { PlayManager::man->LoseReward(); });
    g.Frame();
}

TEST(SceneChangeTest, EveryExitOfARunWorksAgainAndAgainThroughThePointer) {
    const Exit exits[] = {
        {"Restart", Pause, 1},  {"LevelMenu", Pause, 0}, {"rest_win", Won, 1},
        {"accept_win", Won, 0}, {"rest_lose", Lost, 1},  {"menu_lose", Lost, 0},
    };
    // All six exits share one game, so 72 presses run in a row and anything left over from one
    // scene change meets the next.
    constexpr int kRounds = 12;
    Game g;
    for (const Exit& exit : exits) {
        SCOPED_TRACE(exit.button);
        for (int round = 0; round < kRounds; ++round) {
            // A restart leaves build index 1 active, so the next round goes on in the reloaded
            // scene. After an exit to the menu the index is 0 and a new run has to be started. The
            // argument 2 is not the build index.
            if (g.engine.scenes().activeBuildIndex() != 1) g.StartTrack(2);
            exit.open(g);
            ASSERT_TRUE(g.WaitShown(exit.button)) << "round " << round;
            // The count is taken before the press so that a load finishing during the click is
            // still noticed. For a restart the index is 1 before and after, so only this count
            // proves that a load happened.
            const int loads = g.engine.scenes().loadsCompleted();
            g.Click(exit.button);
            ASSERT_TRUE(g.WaitForLoad(loads)) << "round " << round;
            EXPECT_EQ(g.engine.scenes().activeBuildIndex(), exit.scene);
            // Whatever the pause or the result panel did to the time scale must not carry over
            // into the next scene.
            EXPECT_EQ(g.engine.time().timeScale(), 1.0f);
            g.Frames(2);
        }
    }
}

TEST(SceneChangeTest, TheGarageStartsARunThroughThePointer) {
    constexpr int kRounds = 10;
    Game g;
    g.profile.WriteInt("car0_buy", 1);
    g.profile.WriteInt("track0_buy", 1);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        g.OpenGarage();
        g.Click("next_mode_btn");
        g.Click("SelectMode_1");
        g.Click("next_track_btn");
        // The position is looked up once, before the first press, so the second press lands on the
        // same point whether or not the button is still there.
        Vec2 play;
        ASSERT_TRUE(g.CenterOf("play_btn", play));
        const int loads = g.engine.scenes().loadsCompleted();
        g.ClickAt(play);
        g.ClickAt(play);  // a second press while the first load runs changes nothing
        ASSERT_TRUE(g.WaitForLoad(loads));
        EXPECT_EQ(g.engine.scenes().activeBuildIndex(), 1);
        // Waiting from the count just reached must fail; a load queued by the second press would
        // raise it.
        EXPECT_FALSE(g.WaitForLoad(g.engine.scenes().loadsCompleted(), 1)) << "a second load followed the first";
    }
}

TEST(SceneChangeTest, TheTestDriveOfferStartsTrackOne) {
    Game g;
    for (int round = 0; round < 6; ++round) {
        // Erasing the profile makes each round a first start again, with the language choice on
        // screen.
        g.profile.EraseAll();
        g.engine.scenes().LoadScene(0);
        g.Frames(2);
        g.Click("select_language/SelectLanguage_1");
        ASSERT_TRUE(g.WaitShown("ClosePanel"));
        g.Click("ClosePanel");
        ASSERT_TRUE(g.WaitShown("Yes_test", 6));
        const int loads = g.engine.scenes().loadsCompleted();
        g.Click("Yes_test");
        ASSERT_TRUE(g.WaitForLoad(loads));
        EXPECT_EQ(g.engine.scenes().activeBuildIndex(), 1);
    }
}

TEST(SceneChangeTest, AScriptClickThatLoadsASceneSwitchesOnlyAfterTheHandler) {
    Game g;
    g.StartTrack(1);
    Pause(g);
    Scene* before = g.engine.scenes().active();
    bool stillActiveInside = false;
    g.engine.Dispatch([&] {
        // Restart is pressed from inside a dispatched handler, without the pointer. The old scene
        // must stay active until that handler returns, so the comparison is made here, before the
        // dispatch ends.
        g.engine.scenes().active()->Find("Restart")->Get<Button>()->Press();
        stillActiveInside = g.engine.scenes().active() == before;
    });
    EXPECT_TRUE(stillActiveInside);
    EXPECT_EQ(g.engine.scenes().activeBuildIndex(), 1);
    EXPECT_NE(g.engine.scenes().loadsCompleted(), 0);
    g.Frames(2);
}

}  // namespace
}  // namespace cs
