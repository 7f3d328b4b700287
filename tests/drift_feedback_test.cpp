// The HUD's answer to the combo on a real track: a pop for every multiplier rung reached, a
// "combo lost" pop with the points a wall threw away, a "combo not banked" pop for one still
// live at the finish, a banked combo flying to the total, and
// the slide gauge while drifting. The run's drift scoring is driven by its own rules: frames
// of drifting, a wall hit, the two quiet seconds that bank a combo.
#include <gtest/gtest.h>

#include "core/number_format.h"
#include "engine/collision.h"
#include "game_fixture.h"
#include "race/drift_feedback.h"
#include "race/play_manager.h"
#include "race/score_drift.h"
#include "scripted_drift.h"

namespace cs {
namespace {

using Game = testing::GameFixture;

using testing::ScriptedDrift;

struct Track : Game {
    ScriptedDrift* drift = nullptr;
    Track() {
        profile.WriteInt("TrackMode", 1);
        profile.WriteInt("language", 1);
        engine.scenes().LoadScene(1);
        Frames(2);
        // The run's scoring hands over to a scripted one wired the same way.
        PlayManager& man = *PlayManager::man;
        GameObject& car = *man.playerObj;
        ScoreDrift& real = *man.dr;
        drift = &car.Add<ScriptedDrift>();
        drift->vehicle = real.vehicle;
        drift->scoreText_drifting = real.scoreText_drifting;
        drift->Mult = real.Mult;
        drift->total_text_score = real.total_text_score;
        real.SetEnabled(false);
        man.dr = drift;
        Frames(1);
    }
    std::string Text(const std::string& name) { return engine.scenes().active()->Find(name)->Get<cs::Text>()->text; }
    // What the physics dispatch hands the scoring when the car hits one of the track's walls.
    void HitWall() {
        Collision hit;
        hit.gameObject = engine.scenes().active()->FindWithTag("Wall");
        ASSERT_NE(hit.gameObject, nullptr);
        drift->OnCollisionEnter(hit);
    }
};

TEST(DriftFeedbackTest, RungsPopTheGaugeShowsAWallHitSaysWhatItCostAndABankFliesToTheTotal) {
    Track g;
    g.drift->drifting = true;
    g.Frames(10);
    EXPECT_TRUE(g.Shown("drift_gauge")) << "the gauge shows while drifting";
    EXPECT_FALSE(g.Shown("rung_pop"));
    g.Frames(130);  // past 300 points: the x2 rung
    ASSERT_TRUE(g.Shown("rung_pop"));
    EXPECT_EQ(g.Text("rung_pop"), "x2!");
    g.Frames(100);  // past 505: x3
    EXPECT_EQ(g.Text("rung_pop"), "x3!");
    const int live = g.drift->score_drifting * g.drift->MultiDrift;
    g.HitWall();
    g.drift->drifting = false;
    g.Frames(1);
    ASSERT_TRUE(g.Shown("combo_lost_pop"));
    EXPECT_EQ(g.Text("combo_lost_pop"), "Combo lost  -" + FormatCount(live, 1));
    EXPECT_FALSE(g.Shown("drift_gauge"));
    EXPECT_EQ(g.drift->score_total, 0) << "the wall threw the combo away";
    g.Frames(80);
    EXPECT_FALSE(g.Shown("combo_lost_pop")) << "a pop leaves after its second";

    g.drift->drifting = true;
    g.Frames(60);
    g.drift->drifting = false;
    g.Frames(121);  // two quiet seconds bank it
    ASSERT_GT(g.drift->score_total, 0);
    ASSERT_TRUE(g.Shown("banked_pop"));
    EXPECT_EQ(g.Text("banked_pop"), "+" + std::to_string(g.drift->score_total));
    g.Frames(60);
    EXPECT_FALSE(g.Shown("banked_pop")) << "it has reached the total";
}

// The combo box a wall emptied leaves with its "combo lost" pop, not a second later with the
// car standing still; in slow motion too, as the pop runs on real time. A slide before then
// starts a new combo in it.
TEST(DriftFeedbackTest, ALostCombosBoxClearsAsItsPopFades) {
    for (const float timeScale : {1.0f, 0.25f}) {
        SCOPED_TRACE(timeScale);
        Track g;
        g.drift->drifting = true;
        g.Frames(120);
        g.engine.time().SetTimeScale(timeScale);
        g.HitWall();
        g.drift->drifting = false;
        g.Frame();  // the pop comes up
        int pop = 0, box = 0;
        for (int frame = 0; frame < 600 && g.Shown("combo_lost_pop"); ++frame, g.Frame()) {
            ++pop;
            box += g.Shown("drift_point_panel");
        }
        EXPECT_NEAR(pop, DriftFeedback::kPopSeconds * 60, 2) << "the pop shows its real second";
        EXPECT_NEAR(box, pop, 1) << "the box shows what was lost while the pop says so, and goes with it";
        EXPECT_FALSE(g.Shown("drift_point_panel"));
        EXPECT_EQ(g.Text("drift_tex"), "+ 0");
        EXPECT_EQ(g.Text("Mult"), "");
        g.drift->drifting = true;
        g.Frames(10);
        EXPECT_TRUE(g.Shown("drift_point_panel")) << "the next slide";
        EXPECT_NE(g.Text("drift_tex"), "+ 0");
    }
    Track g;
    g.drift->drifting = true;
    g.Frames(120);
    g.HitWall();
    g.Frames(30);  // still sliding after the hit: a new combo, which keeps its grace
    g.drift->drifting = false;
    g.Frames(100);
    EXPECT_TRUE(g.Shown("drift_point_panel")) << "a live combo waits out its two seconds";
}

TEST(DriftFeedbackTest, AComboStillLiveAtTheFinishIsNotBankedAndTheHudSaysWhatItWasWorth) {
    Track g;
    g.drift->drifting = true;
    g.Frames(240);
    const int live = g.drift->score_drifting * g.drift->MultiDrift;
    ASSERT_GT(live, 0);
    g.drift->StopAtFinish();  // what the finish line does as the car crosses it
    g.Frames(1);
    EXPECT_EQ(g.drift->unbankedAtFinish, live);
    ASSERT_TRUE(g.Shown("combo_lost_pop"));
    EXPECT_EQ(g.Text("combo_lost_pop"), "Combo not banked  -" + FormatCount(live, 1));
    g.drift->drifting = false;
    g.Frames(150);
    EXPECT_EQ(g.drift->score_total, 0) << "the rule stands: the live combo is not banked";
}

}  // namespace
}  // namespace cs
