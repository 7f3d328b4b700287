// The result panel's further lines: time, drift share, best combo, stars and the player's best
// per track and mode, in both languages.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "race/play_manager.h"
#include "race/run_summary.h"
#include "race/score_drift.h"

namespace cs {
namespace {

using Game = testing::GameFixture;

TEST(RunSummaryTest, StarsCountTheThresholdsMetAndTimesReadAsMinutes) {
    RunSummary s;
    // The scores below sit on both sides of each threshold, which is inclusive: 499 earns no star
    // and 500 earns the first.
    s.starScores = {500, 1500, 4000};
    const struct {
        int score, stars;
    } cases[] = {{0, 0}, {499, 0}, {500, 1}, {1499, 1}, {1500, 2}, {3999, 2}, {4000, 3}, {1000000, 3}};
    for (const auto& c : cases) EXPECT_EQ(s.StarsFor(c.score), c.stars) << c.score;
    s.starScores = {};
    EXPECT_EQ(s.StarsFor(5000), 0) << "a track without thresholds rates no run";
    EXPECT_EQ(RunSummary::FormatTime(0), "0:00.0");
    // Tenths are cut off, not rounded: 59.96 stays 59.9 because rounding up would show sixty
    // seconds, and 83.45 leaves 23.45 after the minute, shown as 23.4.
    EXPECT_EQ(RunSummary::FormatTime(59.96), "0:59.9");
    EXPECT_EQ(RunSummary::FormatTime(83.45), "1:23.4");
    EXPECT_EQ(RunSummary::FormatTime(-3), "0:00.0");
}

struct Decided : Game {
    // Track 1 in `mode`, a drift of `score` points banked, then won or lost.
    void Run(int mode, int language, int score, bool won) {
        // Mode and language go into the profile before the load, so the scene is built with them
        // already set.
        profile.WriteInt("TrackMode", mode);
        profile.WriteInt("language", language);
        engine.scenes().LoadScene(1);
        // 120 frames make the two seconds that the time line is expected to show.
        Frames(120);
        PlayManager& man = *PlayManager::man;
        // The score is written straight into the scoring object instead of being driven, so the
        // panel's numbers are exact.
        man.dr->score_total = score;
        man.dr->best_combo = score;
        man.dr->best_multiplier = 3;
        engine.Dispatch([&] { won ? man.WinReward() : man.LoseReward(); });
        Frame();
    }
    std::string Line(const std::string& name) { return engine.scenes().active()->Find(name)->Get<Text>()->text; }
};

TEST(RunSummaryTest, AWonRunShowsItsLinesInBothLanguagesAndKeepsTheBestPerTrackAndMode) {
    const struct {
        int language;
        const char* time;
        const char* newBest;
        const char* combo;
    } languages[] = {{1, "Time  0:02.0", "New best!", "700 (x3)"}, {0, "Время  0:02.0", "Новый рекорд!", "700 (×3)"}};
    // Each language gets its own game, since the same 700 must count as a new best both times.
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        Decided g;
        g.Run(1, l.language, 700, true);
        EXPECT_EQ(g.Line("run_time_text"), l.time);
        // Only the percent sign is checked here, not the share itself.
        EXPECT_NE(g.Line("drift_share_text").find('%'), std::string::npos);
        EXPECT_NE(g.Line("best_combo_text").find(l.combo), std::string::npos);
        EXPECT_EQ(g.Line("personal_best_text"), l.newBest);
        EXPECT_EQ(g.profile.ReadInt("BestScore1_1"), 700);
    }
    Decided g;
    g.profile.WriteInt("BestScore1_1", 900);
    g.Run(1, 1, 700, true);
    EXPECT_EQ(g.Line("personal_best_text"), "Best  900") << "a lower score keeps the best";
    EXPECT_EQ(g.profile.ReadInt("BestScore1_1"), 900);
    // The key ends in track and mode, so a run in mode 1 must leave the mode 2 key unwritten.
    EXPECT_FALSE(g.profile.Contains("BestScore1_2")) << "each mode keeps its own";
}

TEST(RunSummaryTest, ALossSetsNoBestAndEarnsNoStars) {
    Decided g;
    // 5000 points would beat an empty record, so only the loss can explain the missing key and the
    // three hollow stars.
    g.Run(2, 1, 5000, false);
    EXPECT_FALSE(g.profile.Contains("BestScore1_2"));
    EXPECT_EQ(g.Line("stars_text"), "\u2606\u2606\u2606");
    EXPECT_EQ(g.Line("personal_best_text"), "Best  0");
}

}  // namespace
}  // namespace cs
