// The race rules on small fixture scenes: drift scoring, the race manager's modes and exits,
// the countdown and slow motion, pausing, and the upgrade loader.
#include <gtest/gtest.h>

#include "core/number_format.h"
#include "engine/collider.h"
#include "engine/collision.h"
#include "engine/game_object.h"
#include "menu/menu_script.h"
#include "objectives/trigger_checkpoint.h"
#include "race/finish.h"
#include "race/pause_menu.h"
#include "race/play_manager.h"
#include "race/score_drift.h"
#include "race/time_slow.h"
#include "race/timer.h"
#include "race/upgrade_loader.h"
#include "scripted_drift.h"
#include "test_support.h"
#include "vehicle/vehicle_controller.h"

namespace cs {
namespace {

using testing::TestEngine;

using testing::ScriptedDrift;

// Holds one car whose drifting is a flag the test sets by hand, so combos are counted in whole
// frames with no physics behind them. The pointers are filled while the scene loads and belong to
// that scene.
struct DriftFixture : ::testing::Test {
    TestEngine t;
    ScriptedDrift* drift = nullptr;
    Text* combo = nullptr;
    Text* total = nullptr;
    void SetUp() override {
        t.Load([this](Scene& s) {
            combo = &s.CreateObject("drift_tex").Add<Text>();
            total = &s.CreateObject("total_text_score").Add<Text>();
            drift = &s.CreateObject("car").Add<ScriptedDrift>();
            drift->scoreText_drifting = *combo;
            drift->total_text_score = *total;
        });
    }
    // Clears the flag once the frames have run, so the quiet time that banks a combo begins with
    // the next frames the test steps.
    void Drift(int frames) {
        drift->drifting = true;
        t.Frames(frames);
        drift->drifting = false;
    }
};

// A score between two rungs matches none and keeps the multiplier passed in: 500 still gives 2,
// 502 keeps the current 2, and 505 gives 3. A score below 300 falls back to 1 whatever the
// multiplier was, as {0, 5, 1} shows.
TEST(ScoreDriftLadder, PicksTheFirstMatchingRungAndKeepsTheMultiplierInTheGaps) {
    const struct {
        float s;
        int current, expected;
    } cases[] = {{0, 5, 1},      {99.9f, 3, 1},   {150, 1, 1},     {299.9f, 1, 1},  {300, 1, 2},
                 {500, 1, 2},    {502, 2, 2},     {505, 2, 3},     {1204, 4, 4},    {1205, 4, 5},
                 {8003, 10, 10}, {15005, 11, 12}, {70004, 14, 14}, {70005, 14, 15}, {1e9f, 1, 15}};
    for (const auto& c : cases) EXPECT_EQ(ScoreDrift::LadderMultiplier(c.s, c.current), c.expected) << c.s;
}

TEST_F(DriftFixture, CombosBankTwoSecondsAfterTheLastDriftingFrame) {
    // The figures fit 2.25 points a frame, cut to whole points when banked. 133 frames make
    // 299.25, banked as 299 at multiplier 1; 134 make 301.5, which is past 300 and so banks 301 *
    // 2 = 602.
    const struct {
        int driftFrames;
        int banked;
    } cases[] = {{1, 2}, {134, 301 * 2}, {133, 299}};
    int expectedTotal = 0;
    for (const auto& c : cases) {
        Drift(c.driftFrames);
        t.Frames(119);  // 1.98 s of quiet: still live
        EXPECT_TRUE(drift->isdrifting);
        EXPECT_EQ(drift->score_total, expectedTotal);
        // Brings the quiet to 121 frames. The two checks stand one frame either side of the 120
        // that make two seconds, so float rounding in the summed frame times cannot tip them.
        t.Frames(2);
        expectedTotal += c.banked;
        EXPECT_EQ(drift->score_total, expectedTotal) << c.driftFrames << " drifting frames";
        EXPECT_EQ(total->text, "Drift Points:   " + std::to_string(expectedTotal));
    }
    // The best combo is kept after its multiplier, 602 and not 301, and the smaller 299 banked
    // after it does not replace it.
    EXPECT_EQ(drift->best_combo, 602);
}

TEST_F(DriftFixture, AWallHitLosesTheLiveCombo) {
    Drift(450);  // a combo of about 1000 points
    GameObject& wall = t.engine.scenes().active()->CreateObject("wall");
    wall.tag = "Wall";
    Collision hit;
    hit.gameObject = &wall;
    // The hit is handed straight to the handler, so the wall needs no collider; its tag and the
    // collision's gameObject are what the test supplies.
    drift->OnCollisionEnter(hit);
    // Long enough for a live combo to have been banked, so a total of 0 means the points were
    // dropped and not merely still waiting.
    t.Frames(121);
    EXPECT_EQ(drift->score_total, 0);
    EXPECT_EQ(combo->text, "+ 0");
}

TEST_F(DriftFixture, PauseFreezesTheComboUntilItIsLifted) {
    Drift(10);
    // The pause reaches the scoring through this profile key. The engine's time scale is left
    // alone here, so the 300 frames below pass at full speed and the key alone must hold the
    // combo.
    t.profile.WriteInt("Pause", 1);
    drift->drifting = true;
    t.Frames(300);  // drifting while paused adds nothing, and the grace does not run out
    drift->drifting = false;
    EXPECT_EQ(drift->score_drifting, 22);
    EXPECT_EQ(drift->score_total, 0);
    t.profile.WriteInt("Pause", 0);
    t.Frames(121);
    EXPECT_EQ(drift->score_total, 22);
}

// A track scene in miniature: manager with countdown, three gates and a fourth, a car
// template, the result panel and its four buttons.
struct RaceFixture : ::testing::Test {
    // The pointers below lead into the scene loaded last. A new Start, or a restart from the
    // result panel, builds the scene again and sets them afresh, so a test must not keep its own
    // copies across a load.
    TestEngine t;
    PlayManager* manager = nullptr;
    Timer* clock = nullptr;
    std::vector<Trigger_checkpoint*> gates;
    GameObject* panel = nullptr;
    Text* title = nullptr;
    Text* money = nullptr;

    void SetUp() override {
        // CarIndex is static and outlives a test. It is set back to 0 because the scene has a
        // single car template, at index 0.
        MenuScript::CarIndex = 0;
        // The order gives the build indices: Menu is 0 and Track is 1, the number that Start loads
        // and that the restart test expects to find active.
        t.engine.scenes().SetBuildList(
            {{"Menu", [](SceneBuilder&) {}}, {"Track", [this](SceneBuilder& b) { Build(b.scene()); }}});
    }
    void Build(Scene& s) {
        // Build runs on each load of the track; without this the list would still begin with gates
        // of the scene before.
        gates.clear();
        GameObject& managerObject = s.CreateObject("PlayManager");
        clock = &managerObject.Add<Timer>();
        // The clock is off when the scene is built, so finding it enabled in the timed-mode test
        // shows that starting the run switched it on.
        clock->SetEnabled(false);
        manager = &managerObject.Add<PlayManager>();
        manager->timer = managerObject;
        manager->fixedReward = 1500;
        GameObject& carTemplate = s.CreateObject("car_0");
        carTemplate.tag = "Player";
        // Scoring is disabled on the template too, yet the finish test finds it enabled on the
        // run's car. Tests reach that car through the manager's playerObj and dr, not through this
        // object.
        carTemplate.Add<ScriptedDrift>().SetEnabled(false);
        carTemplate.SetActive(false);
        manager->player_cars = {carTemplate};
        manager->spawnLocations = {s.CreateObject("spawn")};
        for (int i = 0; i < 4; ++i) {
            GameObject& gate = s.CreateObject("gate_" + std::to_string(i));
            gates.push_back(&gate.Add<Trigger_checkpoint>());
            // Gates and triggers are filled in step, so index i means the same gate in both.
            manager->triggers.push_back(gate);
        }
        panel = &s.CreateObject("panel_reward");
        title = &s.CreateObject("title_text", panel).Add<Text>();
        money = &s.CreateObject("get_money_text_reward", panel).Add<Text>();
        manager->panel_reward = *panel;
        manager->title_text = *title;
        manager->get_money_text_reward = *money;
        // Indexed by the language key: Start writes 1, which picks "Earned:".
        manager->earned_cash = {"Заработано:", "Earned:"};
        for (const char* name : {"rest_win", "accept_win", "rest_lose", "menu_lose"}) {
            GameObject& button = s.CreateObject(name, panel);
            button.SetActive(false);
        }
        panel->SetActive(false);
    }
    // Mode and language go into the profile before the load so that the run starts with them, and
    // the one frame lets the manager set itself up. The profile outlives the load, so money and
    // drift points add up over several Starts in one test.
    void Start(int mode) {
        t.profile.WriteInt("TrackMode", mode);
        t.profile.WriteInt("language", 1);
        t.engine.scenes().LoadScene(1);
        t.Frames(1);
    }
    ScoreDrift& scoring() { return *manager->dr; }
    // Marks the gates directly, with no car driven through, then steps a frame for the manager to
    // notice. Gates marked by an earlier call stay marked, so {0, 1, 3} followed by {2} leaves all
    // four passed.
    void PassGates(std::initializer_list<int> which) {
        for (int i : which) gates[static_cast<size_t>(i)]->check = true;
        t.Frames(1);
    }
};

TEST_F(RaceFixture, WinRewardFollowsTheModeTable) {
    // Mode 1 pays a fifth of the score and mode 2 a half, both cut to whole money: 12 / 5 gives 2
    // and 13 / 2 gives 6. Mode 3 pays fixedReward, 1500, whatever the score.
    const struct { int mode, score, reward; } cases[] = {{1, 12, 2}, {2, 13, 6}, {1, 0, 0}, {3, 500, 1500}};
    for (const auto& c : cases) {
        Start(c.mode);
        scoring().score_total = c.score;
        manager->WinReward();
        EXPECT_EQ(manager->money, c.reward) << "mode " << c.mode;
        EXPECT_EQ(money->text, "Earned: " + FormatMoney(c.reward, 1));
        EXPECT_TRUE(panel->activeSelf());
    }
}

TEST_F(RaceFixture, ALostRunPaysItsDriftPointsAndLessMoneyThanAWinOfTheSameScore) {
    t.profile.WriteInt("TotalMoney", 100);
    Start(2);
    EXPECT_EQ(manager->money, 0) << "the fixed reward belongs to mode 3 alone";
    scoring().score_total = 300;
    manager->LoseReward();
    EXPECT_EQ(money->text, "Earned: 0 $") << "the lose panel shows what it pays";
    manager->BackMenu();
    t.Frames(5);
    // Takes off the 100 the profile began with. The drift points are stored for a lost run as
    // well, though its money is 0.
    const int paidForLoss = t.profile.ReadInt("TotalMoney") - 100;
    EXPECT_EQ(t.profile.ReadInt("drift_points"), 300);

    Start(2);
    scoring().score_total = 300;
    manager->WinReward();
    manager->AcceptRace();
    t.Frames(5);
    // Takes off the starting 100 and whatever the loss paid, leaving the win's own share: 300 / 2
    // = 150 in mode 2.
    const int paidForWin = t.profile.ReadInt("TotalMoney") - 100 - paidForLoss;
    EXPECT_EQ(paidForWin, 150);
    EXPECT_LT(paidForLoss, paidForWin);
    EXPECT_EQ(t.profile.ReadInt("drift_points"), 600);
}

TEST_F(RaceFixture, OnlyTheFirstThreeGatesMakeTheRunComplete) {
    Start(1);
    // Three gates are passed here, but the fourth does not stand in for gate 2: which gates are
    // passed matters, not how many.
    PassGates({0, 1, 3});
    EXPECT_FALSE(manager->complete);
    PassGates({2});
    EXPECT_TRUE(manager->complete);
    gates[0]->check = false;
    t.Frames(1);
    EXPECT_TRUE(manager->complete) << "complete is never cleared";
}

TEST_F(RaceFixture, AMissingModeNeverEnds) {
    // Mode 0 has neither ending: with the three gates passed and the clock at zero, the run is
    // still Open.
    Start(0);
    PassGates({0, 1, 2});
    clock->minutes = 0;
    clock->seconds = 0;
    t.Frames(10);
    EXPECT_FALSE(manager->complete);
    EXPECT_EQ(manager->result(), PlayManager::RunResult::Open);
}

TEST_F(RaceFixture, TheTimedModeIsLostAtZeroAndADecidedRunStaysDecided) {
    Start(2);
    EXPECT_TRUE(clock->enabled());
    // Three frames' worth of time, so ten frames run well past zero. The minutes keep their
    // default of 0.
    clock->seconds = 0.05f;
    t.Frames(10);
    EXPECT_EQ(manager->result(), PlayManager::RunResult::Lost);
    EXPECT_EQ(title->text, "You Lose!");
    manager->WinReward();
    EXPECT_EQ(manager->result(), PlayManager::RunResult::Lost) << "a lost run is not won at the finish";

    Start(2);
    scoring().score_total = 40;
    manager->WinReward();
    clock->minutes = 0;
    clock->seconds = 0;
    t.Frames(5);
    EXPECT_EQ(manager->result(), PlayManager::RunResult::Won) << "a later time-out does not undo a win";
    EXPECT_NE(title->text, "You Lose!");
}

TEST_F(RaceFixture, ExitsPayTheRunExactlyOnce) {
    t.profile.WriteInt("TotalMoney", 100);
    Start(1);
    scoring().score_total = 50;
    manager->WinReward();
    manager->RestartWin();
    manager->RestartWin();
    manager->AcceptRace();
    // 50 points in mode 1 pay 10, added to the 100 once. The first exit settles the run, and the
    // second restart and the accept after it add nothing.
    EXPECT_EQ(t.profile.ReadInt("TotalMoney"), 110);
    EXPECT_EQ(t.profile.ReadInt("drift_points"), 50);
    EXPECT_EQ(t.engine.time().timeScale(), 1.0f);
    t.Frames(5);
    EXPECT_EQ(t.engine.scenes().activeBuildIndex(), 1) << "the restart reloaded the track";
    EXPECT_EQ(t.profile.ReadInt("TotalMoney"), 110);
}

TEST_F(RaceFixture, TheFinishWinsOneSecondOfGameTimeAfterACompleteRunEnters) {
    Start(1);
    Scene& s = *t.engine.scenes().active();
    auto& finish = s.CreateObject("finish").Add<Finish>();
    finish.man = *manager;
    GameObject& car = *manager->playerObj.get();
    auto& body = car.Add<BoxCollider>();
    GameObject& stranger = s.CreateObject("cone");
    stranger.tag = "Prop";
    auto& cone = stranger.Add<BoxCollider>();

    // The trigger is called by hand, so the moment of crossing is exact and no physics step is
    // needed.
    finish.OnTriggerEnter(body);  // gates not passed yet: the car drives through
    // One and a half seconds, longer than the panel's one-second wait, so a win that had been
    // started would show by now.
    t.Frames(90);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(scoring().enabled());

    PassGates({0, 1, 2});
    finish.OnTriggerEnter(cone);
    t.Frames(90);
    EXPECT_FALSE(panel->activeSelf()) << "only the car's tags finish";

    finish.OnTriggerEnter(body);
    EXPECT_FALSE(scoring().enabled()) << "scoring stops at the line";
    // With the three frames below this makes 61, so the checks stand on either side of the 60
    // frames in one second.
    t.Frames(58);
    EXPECT_FALSE(panel->activeSelf()) << "the panel waits one second";
    t.Frames(3);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(t.engine.time().timeScale(), 0.01f);
}

TEST_F(RaceFixture, ALostRunNeitherWinsNorSlowsTheWorldAtTheFinish) {
    // Lost before the car rolls over the line, and lost during the second the panel waits.
    for (const bool lostFirst : {true, false}) {
        Start(2);
        Scene& s = *t.engine.scenes().active();
        auto& finish = s.CreateObject("finish").Add<Finish>();
        finish.man = *manager;
        auto& body = manager->playerObj->Add<BoxCollider>();
        PassGates({0, 1, 2});
        if (lostFirst) manager->LoseReward();
        finish.OnTriggerEnter(body);
        // The loss lands after the win is already pending, so the run's result must be looked at
        // again when the wait is over and not just at the line.
        if (!lostFirst) manager->LoseReward();
        t.Frames(90);
        EXPECT_EQ(manager->result(), PlayManager::RunResult::Lost) << "lost first: " << lostFirst;
        EXPECT_EQ(t.engine.time().timeScale(), 1.0f) << "lost first: " << lostFirst;
        EXPECT_EQ(title->text, "You Lose!");
    }
}

// A minute used to last 59 s, so a career level briefed "3 m 00 sec" ran out at about 178 s.
TEST(Countdown, EveryMinuteLasts60SecondsAndTheClockStaysAtZero) {
    TestEngine t;
    Timer* clock = nullptr;
    Text* shown = nullptr;
    t.Load([&](Scene& s) {
        shown = &s.CreateObject("timer_text").Add<Text>();
        clock = &s.CreateObject("timer").Add<Timer>();
        clock->_text = *shown;
    });
    // The clock starts from its default 59 seconds and shows whole seconds cut down, so a single
    // frame already turns 59 into 58.
    t.Frames(1);
    EXPECT_EQ(shown->text, "0:58");
    t.Frames(59 * 60);  // the 59th second ends in this frame or the next
    // "0:0" is the last fraction of a second still running, "0:00" the stopped clock; rounding
    // decides which of them this frame shows.
    EXPECT_TRUE(shown->text == "0:0" || shown->text == "0:00") << shown->text;
    t.Frames(1);
    EXPECT_EQ(shown->text, "0:00");
    t.Frames(60);
    EXPECT_EQ(shown->text, "0:00");

    TestEngine slow;
    Timer* twoMinutes = nullptr;
    slow.Load([&](Scene& s) {
        twoMinutes = &s.CreateObject("timer").Add<Timer>();
        twoMinutes->minutes = 2;
    });
    slow.engine.time().SetTimeScale(0.25f);
    // The default 59 s and two minutes make 179 s. At a quarter of normal speed a game second
    // takes 4 * 60 frames, so about one second is left here and the two seconds stepped next run
    // past the end.
    slow.Frames(4 * 178 * 60);  // 178 s of game time in slow motion: 59 s and two whole minutes
    EXPECT_GT(twoMinutes->minutes + twoMinutes->seconds, 0.0f);
    slow.Frames(4 * 2 * 60);
    EXPECT_EQ(twoMinutes->minutes, 0.0f);
    EXPECT_EQ(twoMinutes->seconds, 0.0f);

    // Set as a career level's briefing is, to the second.
    for (const int briefed : {180, 150}) {
        TestEngine level;
        Timer* levelClock = nullptr;
        level.Load([&](Scene& s) {
            levelClock = &s.CreateObject("timer").Add<Timer>();
            // Subtracting 1 first keeps the seconds between 1 and 60: 180 becomes 2 minutes and 60
            // seconds, 150 becomes 2 minutes and 30. Both still add up to the briefed time.
            levelClock->minutes = static_cast<float>((briefed - 1) / 60);
            levelClock->seconds = static_cast<float>(briefed - 60 * ((briefed - 1) / 60));
        });
        int frames = 0;
        // The limit of 400 seconds makes a clock that never reaches zero fail the check below
        // instead of looping for ever.
        while ((levelClock->minutes > 0 || levelClock->seconds > 0) && frames < 400 * 60) {
            level.Frames(1);
            ++frames;
        }
        EXPECT_NEAR(frames / 60.0, briefed, 2.0 / 60) << briefed;  // the first frame starts the clock
    }
}

TEST(SlowMotion, EachButtonActsOnlyWhileItIsShown) {
    TestEngine t;
    TimeSlow* slow = nullptr;
    t.Load([&](Scene& s) {
        slow = &s.CreateObject("TimeSlow").Add<TimeSlow>();
        slow->Time_btn = s.CreateObject("Time_btn");
        slow->Slow_btn = s.CreateObject("Slow_btn");
        // Normal speed is the state with Time_btn shown and Slow_btn hidden. SlowButton acts from
        // that state and TimeButton leads back to it.
        slow->Slow_btn->SetActive(false);
    });
    slow->TimeButton();
    EXPECT_EQ(t.engine.time().timeScale(), 1.0f);
    slow->SlowButton();
    EXPECT_EQ(t.engine.time().timeScale(), 0.25f);
    // A marker value: had the second SlowButton acted, the scale would be 0.25 again.
    t.engine.time().SetTimeScale(0.01f);
    slow->SlowButton();  // already in slow motion: nothing
    EXPECT_EQ(t.engine.time().timeScale(), 0.01f);
    slow->TimeButton();
    EXPECT_EQ(t.engine.time().timeScale(), 1.0f);
    EXPECT_TRUE(slow->Time_btn->activeSelf());
}

TEST(Pause, PPausesAndContinueRestoresNormalSpeed) {
    TestEngine t;
    PauseMenu* pause = nullptr;
    t.Load([&](Scene& s) {
        pause = &s.CreateObject("PauseMenu").Add<PauseMenu>();
        pause->pause_panel = s.CreateObject("pause_panel");
        pause->pause_panel->SetActive(false);
    });
    t.Frames(1);
    // The default of -1 tells a missing key from a written 0, so this shows that the menu clears
    // the pause as the scene starts.
    EXPECT_EQ(t.profile.ReadInt("Pause", -1), 0);
    // Pausing from slow motion shows that Continue sets the speed to 1 and does not bring back the
    // 0.25 from before.
    t.engine.time().SetTimeScale(0.25f);
    t.engine.input().KeyEvent(Key::P, true);
    t.Frames(1);
    EXPECT_EQ(t.profile.ReadInt("Pause"), 1);
    EXPECT_EQ(t.engine.time().timeScale(), 0.01f);
    pause->Continue();
    EXPECT_EQ(t.engine.time().timeScale(), 1.0f);
    EXPECT_EQ(t.profile.ReadInt("Pause"), 0);

    EXPECT_TRUE(t.engine.NotifyFocusLost()) << "leaving the window pauses the run";
    EXPECT_TRUE(pause->pause_panel->activeSelf());
    EXPECT_EQ(t.engine.time().timeScale(), 0.01f);
}

// Each car reads its own levels: car 2's loader ignores car 0's keys and the garage's SetCar.
TEST(UpgradeLoader, AppliesItsOwnCarsLevelsAndFallsBackOutsideTheTables) {
    TestEngine t;
    VehicleController* car = nullptr;
    t.Load([&](Scene& s) {
        GameObject& o = s.CreateObject("car");
        car = &o.Add<VehicleController>();
        auto& loader = o.Add<UpgradeLoader>();
        loader.maxSpeed = {150, 160, 170, 180, 190, 200};
        loader.brakeUpgrade = {1000, 1100, 1200, 1300, 1400, 1500};
        loader.engine = {300, 320, 340, 360, 380, 400};
        loader.maxEngineRPM = {6000, 6200, 6400, 6600, 6800, 7000};
        loader.carIndex = 2;
    });
    // Decoys: a loader that followed SetCar or read car 0's level 5 would give a top speed of 200,
    // not the 180 at index 3 of its own table.
    t.profile.WriteInt("SetCar", 0);
    t.profile.WriteInt("Speed2", 3);
    t.profile.WriteInt("Speed0", 5);
    t.profile.WriteInt("Brake2", 99);  // beyond the table
    t.profile.WriteInt("EngineTorque2", -1);
    t.Frames(1);
    EXPECT_EQ(car->maxSpeed, 180);
    // A level outside the table on either side, 99 here and -1 for the torque, gives the first
    // entry, not the nearest one.
    EXPECT_EQ(car->brakeTorque, 1000);
    EXPECT_EQ(car->engineTorque, 300);
    EXPECT_EQ(car->maxEngineRPM, 6000);
    // Written after the loader has already run once, so the new top speed shows that the levels
    // are read again while the scene runs.
    t.profile.WriteInt("Speed2", 4);
    t.Frames(1);
    EXPECT_EQ(car->maxSpeed, 190) << "a purchase shows in the next frame";
}

}  // namespace
}  // namespace cs
