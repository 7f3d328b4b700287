// Whole runs on the shipped tracks: the autopilot drives each track in mode 1 to the win
// panel, drifting at least a fifth of the run for a positive score (Green Sweepers and
// Figure Eight in one combo past the x5 rung); Accept pays score/5 and the score into the profile;
// a timed run that runs out of time shows the lose panel.
#include <gtest/gtest.h>

#include <sstream>

#include "app/script_driver.h"
#include "content/game_scenes.h"
#include "race/play_manager.h"
#include "race/score_drift.h"
#include "test_support.h"
#include "vehicle/run_stats.h"

namespace cs {
namespace {

using testing::TestEngine;

struct TrackRun : ::testing::TestWithParam<int> {};

TEST_P(TrackRun, AutopilotWinsModeOneAndAcceptPaysTheRun) {
    TestEngine t;
    RegisterGameScenes(t.engine.scenes());
    t.profile.WriteInt("TrackMode", 1);
    t.profile.WriteInt("TotalMoney", 1000);
    t.engine.input().drive.autopilot = true;
    const int buildIndex = GetParam();
    ASSERT_TRUE(t.engine.scenes().LoadScene(buildIndex));

    std::ostringstream out, err;
    ScriptDriver driver(t.engine, out, err);
    // Five minutes of frames at most; a lap takes one to two.
    ASSERT_EQ(driver.RunLine("until active:accept_win true 300", 1), 0) << err.str();
    PlayManager* manager = PlayManager::man.get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->result(), PlayManager::RunResult::Won);
    const int score = manager->dr->score_total;
    EXPECT_GT(score, 0);
    EXPECT_EQ(manager->money, score / 5);
    EXPECT_EQ(manager->gatesPassed() >= 3, true);
    const GameObject* car = manager->playerObj.get();
    ASSERT_NE(car, nullptr);
    const double drift = car->Get<RunStats>()->driftSeconds(), run = t.engine.time().time();
    EXPECT_GE(drift, 0.2 * run) << drift << " s drifting of a " << run << " s run";
    // A live combo of 1205 points reaches the x5 rung: banked, 1205 x 5. Green Sweepers (the
    // first track a player buys) and Figure Eight get there, the straights linked by flicks.
    if (buildIndex == 1 || buildIndex == 4) {
        EXPECT_GE(manager->dr->best_combo, 1205 * 5);
    }

    ASSERT_EQ(driver.RunLine("click accept_win", 2), 0) << err.str();
    ASSERT_EQ(driver.RunLine("until scene 0 10", 3), 0) << err.str();
    EXPECT_EQ(t.profile.ReadInt("TotalMoney"), 1000 + score / 5);
    EXPECT_EQ(t.profile.ReadInt("drift_points"), score);
    EXPECT_EQ(t.engine.time().timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, TrackRun, ::testing::Range(1, 9));

TEST(TimedRun, RunningOutOfTimeShowsTheLosePanel) {
    TestEngine t;
    RegisterGameScenes(t.engine.scenes());
    std::ostringstream out, err;
    ScriptDriver driver(t.engine, out, err);
    std::istringstream script(R"(set TrackMode 2
scene 1
expect active:timer_g true
until active:rest_lose true 400
expect text:title_text "You Lose!"
expect active:menu_lose true
expect active:accept_win false
click menu_lose
until scene 0 10
)");
    EXPECT_EQ(driver.Run(script), 0) << err.str();
}

}  // namespace
}  // namespace cs
