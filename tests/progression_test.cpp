// Progression: the achievement ladders and their claims, the story map's sectors, levels and
// briefings, what a run feeds them (distance, reputation, a won level), and a career through
// the real garage, by mouse and by the shipped script.
#include <gtest/gtest.h>
#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/script_driver.h"
#include "common/garage_choice.h"
#include "common/reputation.h"
#include "game_fixture.h"
#include "progression/achievement_script.h"
#include "progression/game_story.h"
#include "race/play_manager.h"
#include "race/score_drift.h"
#include "run_game.h"
#include "test_support.h"
#include "track/career_levels.h"
#include "vehicle/run_stats.h"

namespace cs {
namespace {

using testing::TestEngine;
using Ladder = AchievementScript::Ladder;

Ref<Text> TextOf(Scene& scene, const std::string& name) { return scene.CreateObject(name).Add<Text>(); }

// An achievement screen with rungs 10, 20, ... 90 (distance 100 .. 500, upgrades 1 .. 9),
// rung k paying 100 (k + 1) money and k + 1 keys, and its reward panel hidden.
struct Achievements {
    TestEngine t;
    AchievementScript* a = nullptr;

    Achievements() {
        t.Load([this](Scene& scene) {
            a = &scene.CreateObject("AchievementScript").Add<AchievementScript>();
            // Step k fills one slot in each of four tables, so they stay nine long and in step: k
            // = 3 gives a drift threshold of 40, 4 upgrade levels, 400 money and 4 keys.
            for (int k = 0; k < 9; ++k) {
                a->points_drift.push_back(10 * (k + 1));
                a->upgrades_cars.push_back(k + 1);
                a->money_reward.push_back(100 * (k + 1));
                a->keys_reward.push_back(k + 1);
            }
            // The distance ladder has five thresholds while the reward tables have nine, so its
            // last rung is 4 and the reward slots above that go unused by it.
            a->points_distance = {100, 200, 300, 400, 500};
            // Slot 0 is the Russian string and slot 1 the English one. The claim picks between
            // them by the stored language.
            a->title_str = {"Награда", "Reward"};
            GameObject& panel = scene.CreateObject("reward_panel");
            panel.SetActive(false);
            a->reward_panel = panel;
            a->title_txt = TextOf(scene, "title_txt");
            a->money_txt = TextOf(scene, "money_txt");
            a->keys_txt = TextOf(scene, "keys_txt");
        });
        // This frame runs before a test writes its progress. The script claims from cached
        // numbers, so a test must run one more frame after its own writes, or a press would still
        // see the old counter.
        t.Frames(1);
    }
    ProfileStore& p() { return t.profile; }
    // A missing key reads as 0, so a profile that was never paid compares equal to 0 here and in
    // Keys().
    int Money() { return p().ReadInt("TotalMoney", 0); }
    int Keys() { return p().ReadInt("TotalKeys", 0); }
};

// The rung rule: n = 0 needs v >= 1 and v >= T[0]; n >= 1 needs v > T[n-1] and v >= T[n];
// a counter outside the ladder pays nothing.
TEST(Achievements, APressPaysTheRungTheRuleAllows) {
    struct Case {
        int firstThreshold, counter, progress, paidRung;  // -1: nothing paid
    };
    // The columns follow the rule's terms. {10, 2, 29} is past rung 1's 20 but short of rung 2's
    // 30, so nothing is paid; one more point, {10, 2, 30}, pays rung 2. Counters 9 and -1 lie
    // outside the nine rungs, and a million points do not help them.
    const Case cases[] = {
        {0, 0, 0, -1},  // no point yet, even against a threshold of 0
        {0, 0, 1, 0},         {10, 0, 9, -1},        {10, 0, 10, 0},
        {10, 1, 20, 1},       {10, 1, 10, -1},                        // not past the rung before
        {10, 2, 29, -1},      {10, 2, 30, 2},        {10, 8, 90, 8},  // the last rung
        {10, 9, 1000000, -1}, {10, -1, 1000000, -1},
    };
    for (const Case& c : cases) {
        // A new engine and profile for each case keeps the money, keys and counter of one case out
        // of the next.
        Achievements s;
        // Only rung 0's threshold varies. The others stay at 20, 30 and up, so the cases with a
        // counter of 1 or more test against the ladder as built.
        s.a->points_drift[0] = c.firstThreshold;
        s.p().WriteInt("achieve_driftpoint", c.counter);
        s.p().WriteInt("drift_points", c.progress);
        s.t.Frames(1);
        s.a->GetDriftPointReward();
        const std::string what = "counter " + std::to_string(c.counter) + ", points " + std::to_string(c.progress);
        if (c.paidRung < 0) {
            // A refused press must leave the counter as it was too, even at 9 or -1: it is not
            // pulled back into range.
            EXPECT_EQ(s.p().ReadInt("achieve_driftpoint", 0), c.counter) << what;
            EXPECT_EQ(s.Money(), 0) << what;
            EXPECT_FALSE(s.a->reward_panel->activeSelf()) << what;
        } else {
            // The counter names the next rung to claim, so paying rung k leaves k + 1. For counter
            // 8 that is 9, which is the finished ladder.
            EXPECT_EQ(s.p().ReadInt("achieve_driftpoint", 0), c.counter + 1) << what;
            EXPECT_EQ(s.Money(), 100 * (c.paidRung + 1)) << what;
            EXPECT_EQ(s.Keys(), c.paidRung + 1) << what;
        }
    }
}

TEST(Achievements, EachPressPaysOneRungAndTwoInOneFramePayOne) {
    Achievements s;
    // The thresholds are 10, 20, 30 and 40, so 35 points are worth exactly three presses, and a
    // fourth must fail.
    s.p().WriteInt("drift_points", 35);  // past rungs 0, 1 and 2
    s.t.Frames(1);
    s.a->GetDriftPointReward();
    s.a->GetDriftPointReward();  // the same frame: the cache still says counter 0
    EXPECT_EQ(s.p().ReadInt("achieve_driftpoint", 0), 1);
    EXPECT_EQ(s.Money(), 100);
    // The frame lets the script read the new counter of 1. Without it the next press would still
    // be judged against the stale 0.
    s.t.Frames(1);
    s.a->GetDriftPointReward();
    s.t.Frames(1);
    s.a->GetDriftPointReward();
    EXPECT_EQ(s.p().ReadInt("achieve_driftpoint", 0), 3);
    EXPECT_EQ(s.Money(), 100 + 200 + 300);
    EXPECT_EQ(s.Keys(), 1 + 2 + 3);
    s.t.Frames(1);
    s.a->GetDriftPointReward();  // 35 is short of rung 3's 40
    EXPECT_EQ(s.p().ReadInt("achieve_driftpoint", 0), 3);
}

TEST(Achievements, RungThreePaysTheSameOnEveryLadder) {
    Achievements drift, distance, upgrades;
    // A counter of 3 means rungs 0 to 2 are claimed. Rung 3 asks 40 points, 400 of distance or 4
    // upgrade levels, and each profile gets exactly that, so the test also sits on the lower edge
    // of "v >= T[n]".
    drift.p().WriteInt("achieve_driftpoint", 3);
    drift.p().WriteInt("drift_points", 40);
    distance.p().WriteInt("achieve_distance", 3);
    distance.p().WriteInt("distance", 400);
    upgrades.p().WriteInt("upgrade_car", 3);
    // The upgrade ladder has no progress key of its own here: its progress is the sum of the
    // levels stored per car. Cars 0 and 6 at level 2 each give 4, which also shows that the count
    // reaches past the first car.
    for (int car : {0, 6}) upgrades.p().WriteInt("Speed" + std::to_string(car), 2);  // 4 levels bought
    for (Achievements* s : {&drift, &distance, &upgrades}) s->t.Frames(1);
    drift.a->GetDriftPointReward();
    // This ladder is pressed through its _New variant, so the test covers that path paying the
    // same amounts as the plain one.
    distance.a->GetDistanceReward_New();
    upgrades.a->GetUpgradeCarReward();
    for (Achievements* s : {&drift, &distance, &upgrades}) {
        EXPECT_EQ(s->Money(), 400);
        EXPECT_EQ(s->Keys(), 4);
    }
    EXPECT_EQ(upgrades.p().ReadInt("upgrade_car", 0), 4);
}

TEST(Achievements, TheNewVariantFillsThePanelAndLeavesItHiddenTheButtonHidesIt) {
    Achievements s;
    // 25 points pass rungs 0 and 1 (10 and 20), enough for one claim through each variant. The
    // second claim therefore shows rung 1's 200.
    s.p().WriteInt("drift_points", 25);
    s.t.Frames(1);
    s.a->GetDriftPointReward_New();
    EXPECT_EQ(s.a->money_txt->text, "100");
    EXPECT_EQ(s.a->keys_txt->text, "1");
    EXPECT_EQ(s.a->title_txt->text, "Reward");  // English when no language is stored, as everywhere
    EXPECT_FALSE(s.a->reward_panel->activeSelf());
    s.t.Frames(1);
    s.a->GetDriftPointReward();
    EXPECT_EQ(s.a->money_txt->text, "200");
    EXPECT_TRUE(s.a->reward_panel->activeSelf());
    s.a->GetButton();
    EXPECT_FALSE(s.a->reward_panel->activeSelf());
    // A second press on a hidden panel must keep it hidden, which tells hiding apart from
    // toggling.
    s.a->GetButton();
    EXPECT_FALSE(s.a->reward_panel->activeSelf());
}

TEST(Achievements, NothingPaysBeforeTheFirstStartAndBalancesStopAtTheLimit) {
    Achievements s;
    s.p().WriteInt("drift_points", 25);
    // 25 points would pay rung 0, so the flag of 0 is the one thing that holds the claim back.
    // Setting it to 1 below lets the same points pay.
    s.p().WriteInt("start_game", 0);
    s.t.Frames(1);
    s.a->GetDriftPointReward();
    EXPECT_EQ(s.p().ReadInt("achieve_driftpoint", 0), 0);
    s.p().WriteInt("start_game", 1);
    // Rung 0 pays 100 and only 50 fit below INT_MAX, so a plain sum would overflow. The balance
    // must stop at the limit, and so must the keys, which start there already.
    s.p().WriteInt("TotalMoney", INT_MAX - 50);
    s.p().WriteInt("TotalKeys", INT_MAX);
    s.t.Frames(1);
    s.a->GetDriftPointReward();
    EXPECT_EQ(s.Money(), INT_MAX);
    EXPECT_EQ(s.Keys(), INT_MAX);
}

TEST(Achievements, ShortTablesPayNothingPastTheirEnd) {
    Achievements s;
    // Money now ends at rung 1 while thresholds and keys still reach rung 8. 1000 points meet rung
    // 2's 30, but a rung lacking any of its table entries cannot be claimed.
    s.a->money_reward.resize(2);
    // With one threshold left the distance ladder ends after rung 0, so a counter of 1 is already
    // past its end.
    s.a->points_distance.resize(1);
    s.p().WriteInt("achieve_driftpoint", 2);
    s.p().WriteInt("drift_points", 1000);
    s.p().WriteInt("achieve_distance", 1);
    s.p().WriteInt("distance", 1000);
    s.t.Frames(1);
    // ClaimableRung answers with the rung a press would pay, or -1 for none. The presses below
    // must agree with it.
    EXPECT_EQ(s.a->ClaimableRung(Ladder::DriftPoints), -1);
    EXPECT_EQ(s.a->ClaimableRung(Ladder::Distance), -1);
    s.a->GetDriftPointReward();
    s.a->GetDistanceReward();
    EXPECT_EQ(s.Money(), 0);
}

// A story map with its panels and buttons, the requirements 100, 300, 500 and one level per
// sector (levels 1, 2 in sector 1; 4 in sector 2), reputation as given.
struct Story {
    TestEngine t;
    GameStory* s = nullptr;

    explicit Story(int reputation) {
        // Reputation and language are written before the scene loads, so the story map finds them
        // in place when it starts.
        t.profile.WriteInt("ReputationPlayer", reputation);
        t.profile.WriteInt("language", 1);
        t.Load([this](Scene& scene) {
            s = &scene.CreateObject("GameStory").Add<GameStory>();
            // These four start hidden, so a test that finds one shown knows that the call under
            // test did it. They share the name "o" because the script reaches them through its
            // fields and not by name.
            for (Ref<GameObject>* field :
                 {&s->panel_info_sector, &s->unlock_btn_sector, &s->cross_btn_sector, &s->panel_info_level}) {
                GameObject& o = scene.CreateObject("o");
                o.SetActive(false);
                *field = o;
            }
            s->title_txt = TextOf(scene, "title_txt");
            s->reward_win_txt = TextOf(scene, "reward_win_txt");
            s->reward_lose_txt = TextOf(scene, "reward_lose_txt");
            s->time_txt = TextOf(scene, "time_txt");
            s->level_state_txt = TextOf(scene, "level_state_txt");
            s->title_panel = {"уровень", "level"};
            s->reward_win = {"Победа", "Win"};
            s->reward_lose = {"Поражение", "Loss"};
            s->time = {"Время", "Time"};
            s->won_str = {"Пройден", "Won"};
            s->not_won_str = {"Не пройден", "Not won"};
            // Each row is level, sector, track, win, lose and seconds: {4, 2, 3, 3000, 400, 90} is
            // level 4 in sector 2 on track 3, paying 3000 or 400, with 90 seconds on the clock.
            // Level 3 is absent, and a test below relies on that gap.
            s->levels = {{1, 1, 0, 1000, 200, 120}, {2, 1, 1, 1500, 200, 150}, {4, 2, 3, 3000, 400, 90}};
        });
    }
    ProfileStore& p() { return t.profile; }
    bool Shown(const Ref<GameObject>& o) { return o->activeSelf(); }
};

TEST(StoryMap, ReputationOpensTheSectorsItMeets) {
    // 299 meets sector 1's 100 and misses sector 2's 300 by one, so the two halves of the test
    // fall on either side of the rule.
    Story m(299);
    m.s->SelectSector(1);
    EXPECT_TRUE(m.Shown(m.s->panel_info_sector));
    EXPECT_TRUE(m.Shown(m.s->unlock_btn_sector));
    EXPECT_FALSE(m.Shown(m.s->cross_btn_sector));
    m.s->UnlockSector();
    EXPECT_EQ(m.p().ReadInt("UnclockSector1", 0), 1);
    EXPECT_TRUE(m.Shown(m.s->cross_btn_sector));
    EXPECT_FALSE(m.Shown(m.s->unlock_btn_sector));
    m.s->SelectSector(2);
    // Selecting a locked sector offers the unlock button even when the reputation falls short. The
    // refusal comes in UnlockSector, which then leaves the buttons as they are.
    EXPECT_TRUE(m.Shown(m.s->unlock_btn_sector));
    m.s->UnlockSector();
    // Contains is asked rather than ReadInt, because a refused unlock must not write the key at
    // all, not even as 0.
    EXPECT_FALSE(m.p().Contains("UnclockSector2"));
    EXPECT_TRUE(m.Shown(m.s->unlock_btn_sector));
}

TEST(StoryMap, AnUnlockedSectorUnlockedAgainShowsItsLevelsAndTwoPressesInAFrameWriteOnce) {
    Story m(500);
    m.p().WriteInt("UnclockSector3", 1);
    m.s->SelectSector(3);
    EXPECT_TRUE(m.Shown(m.s->cross_btn_sector));
    m.p().WriteInt("UnclockSector3", 7);  // stands for "already written this frame"
    m.t.Frames(1);
    m.s->UnlockSector();
    // The 7 turned back into 1, so the unlock did write again on a new frame.
    EXPECT_EQ(m.p().ReadInt("UnclockSector3", 0), 1);
    EXPECT_TRUE(m.Shown(m.s->cross_btn_sector));
    m.p().WriteInt("UnclockSector3", 7);
    m.s->UnlockSector();  // the same frame
    // Here the 7 survives: the second press in the frame wrote nothing, where another write would
    // have left 1.
    EXPECT_EQ(m.p().ReadInt("UnclockSector3", 0), 7);
}

TEST(StoryMap, NumbersOutsideTheTablesAreInert) {
    // 1000 is above all three requirements, so nothing below is refused for lack of reputation.
    Story m(1000);
    m.s->SelectSector(4);
    // The chosen number is stored even when no such sector exists. The later calls must therefore
    // check it themselves.
    EXPECT_EQ(m.p().ReadInt("Sector", 0), 4);
    EXPECT_TRUE(m.Shown(m.s->panel_info_sector));
    EXPECT_FALSE(m.Shown(m.s->unlock_btn_sector));  // the buttons keep their state
    EXPECT_FALSE(m.Shown(m.s->cross_btn_sector));
    m.s->UnlockSector();
    EXPECT_FALSE(m.p().Contains("UnclockSector4"));
    // Level 1 is in the table but belongs to sector 1, while the selected sector is 4.
    m.s->SelectLevel(1);
    EXPECT_FALSE(m.Shown(m.s->panel_info_level));
    m.s->SelectSector(0);
    m.s->UnlockSector();
    EXPECT_FALSE(m.p().Contains("UnclockSector0"));
    m.s->SelectSector(1);
    m.s->SelectLevel(3);  // no such level in the table
    m.s->SelectLevel(-1);
    EXPECT_FALSE(m.Shown(m.s->panel_info_level));
    m.s->StartLevel(7);
    EXPECT_FALSE(m.p().Contains("CareerTrack7"));
}

TEST(StoryMap, ALevelOfAnotherSectorShowsNoBriefing) {
    Story m(1000);
    // Level 2 exists, but in sector 1. The briefing needs the level's sector to match the selected
    // one, so it stays hidden until level 4 is chosen.
    m.s->SelectSector(2);
    m.s->SelectLevel(2);
    EXPECT_FALSE(m.Shown(m.s->panel_info_level));
    m.s->SelectLevel(4);
    EXPECT_TRUE(m.Shown(m.s->panel_info_level));
    EXPECT_EQ(m.s->reward_win_txt->text, "Win 3,000 $");
    // 90 seconds split into 1 minute and 30 seconds.
    EXPECT_EQ(m.s->time_txt->text, "Time 1 m 30 sec");
}

TEST(StoryMap, TheBriefingReadsAsTheLevelTableSaysAndShowsTheRecord) {
    Story m(0);  // a briefing does not need the sector open
    m.s->SelectSector(1);
    m.s->SelectLevel(1);
    EXPECT_TRUE(m.Shown(m.s->panel_info_level));
    EXPECT_EQ(m.s->title_txt->text, "1 level");
    EXPECT_EQ(m.s->reward_win_txt->text, "Win 1,000 $");
    EXPECT_EQ(m.s->reward_lose_txt->text, "Loss 200 $");
    // 120 seconds leave a remainder of 0, which is padded to two digits: "2 m 00 sec".
    EXPECT_EQ(m.s->time_txt->text, "Time 2 m 00 sec");
    EXPECT_EQ(m.s->level_state_txt->text, "Not won");
    // A record of 1 reads as won. Level 1 above had no record at all and read as not won.
    m.p().WriteInt("CareerTrack2", 1);
    m.s->SelectLevel(2);
    EXPECT_EQ(m.s->title_txt->text, "2 level");
    EXPECT_EQ(m.s->time_txt->text, "Time 2 m 30 sec");
    EXPECT_EQ(m.s->level_state_txt->text, "Won");
    m.s->BackMapSector(2);
    EXPECT_FALSE(m.Shown(m.s->panel_info_level));
}

TEST(StoryMap, StartingALevelWritesItsRecordOnceAndNothingElse) {
    Story m(0);
    // The frame lets the story map write whatever it writes at its start, so the key list taken
    // next differs from the later one by StartLevel's work alone.
    m.t.Frames(1);
    const std::vector<std::string> before = m.p().Keys();
    m.s->StartLevel(2);
    EXPECT_EQ(m.p().ReadInt("CareerTrack2", -1), 0);
    // One key more, together with the record read above, shows that the start wrote CareerTrack2
    // and no other new key.
    EXPECT_EQ(m.p().Keys().size(), before.size() + 1);
    // The 1 serves as a marker: another write in this frame would turn it back to 0.
    m.p().WriteInt("CareerTrack2", 1);
    m.s->StartLevel(2);  // the same frame
    EXPECT_EQ(m.p().ReadInt("CareerTrack2", -1), 1);
    m.t.Frames(1);
    m.s->StartLevel(2);
    // On a later frame the start writes again and puts the record back to 0, even where a 1 stood.
    EXPECT_EQ(m.p().ReadInt("CareerTrack2", -1), 0);
    const int loads = m.t.engine.scenes().loadsCompleted();
    m.s->PlayLevel(2);  // no menu, and sector 1 locked: nothing plays
    m.t.Frames(2);
    EXPECT_EQ(m.t.engine.scenes().loadsCompleted(), loads);
}

TEST(StoryMap, TheShippedLevelTableReads) {
    std::string error;
    const std::vector<CareerLevel> levels = LoadCareerLevels(CareerLevelsFile(), error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(levels.size(), 9u);
    // Sectors count from 1 to 3, so slot 0 stays unused. The loader leaves out a sector outside
    // that range, which keeps the index below within the array.
    int sectorLevels[4] = {};
    for (const CareerLevel& level : levels) ++sectorLevels[level.sector];
    EXPECT_EQ(sectorLevels[1], 3);
    EXPECT_EQ(sectorLevels[2], 3);
    EXPECT_EQ(sectorLevels[3], 3);
    const std::string bad = std::filesystem::temp_directory_path() / "career_levels_bad.json";
    {
        // The inner block closes the stream, so the text is on disk before the loader opens the
        // file.
        std::ofstream out(bad);
        out << R"({"levels": [{"level": 1, "sector": 4, "track": 0, "win": 1, "lose": 1, "seconds": 60},
                              {"level": 2, "sector": 1, "track": 9, "win": 1, "lose": 1, "seconds": 60},
                              {"level": 3, "sector": 1, "track": 0, "win": 1, "lose": 1, "seconds": 60},
                              {"level": 3, "sector": 2, "track": 0, "win": 1, "lose": 1, "seconds": 60}]})";
    }
    const std::vector<CareerLevel> kept = LoadCareerLevels(bad, error);
    ASSERT_EQ(kept.size(), 1u) << "a sector or track outside its range, or a repeated level, is left out";
    EXPECT_EQ(kept[0].level, 3);
    // The message counts entries from 0, so levels[0] is the row with sector 4.
    EXPECT_NE(error.find("levels[0]: \"sector\" needs a whole number from 1 to 3"), std::string::npos) << error;
    std::filesystem::remove(bad);
}

// A broken level table emptied the story map with no log line: it is logged now, naming the
// field, as a track file's error is.
TEST(CareerLevels, ABrokenTableIsLoggedNamingTheField) {
    // The process id in the name keeps two test runs on one machine out of each other's directory.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("cs_levels_" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    {
        // COUNTERSTEER_DATA points the game at this directory, so the file must carry the name the
        // game looks for.
        std::ofstream out(data / "career_levels.json");
        out << R"({"levels": [{"level": 1, "sector": 1, "track": 0, "win": 1, "lose": 1, "seconds": "sixty"}]})";
    }
    ::setenv("COUNTERSTEER_DATA", data.c_str(), 1);
    StderrLog log(false);
    const std::vector<CareerLevel> levels = CareerLevels(log);
    ::unsetenv("COUNTERSTEER_DATA");
    // The variable and the directory are cleared before the checks, because a failed ASSERT
    // returns at once and would leave both to the tests after it.
    std::filesystem::remove_all(data);
    EXPECT_TRUE(levels.empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("career levels: "), std::string::npos);
    EXPECT_NE(log.lines()[0].find("\"seconds\" needs a whole number from 10 to 3600"), std::string::npos)
        << log.lines()[0];
}

// What a run feeds the progress: its distance, and the reputation of a win.
TEST(RunProgress, APaidRunAddsItsDistanceAndAWonRunItsReputation) {
    testing::GameFixture g;
    g.profile.WriteInt("distance", INT_MAX - 10);  // the sum stops at the limit
    g.StartTrack(1);
    g.engine.input().drive.autopilot = true;
    PlayManager* manager = PlayManager::man.get();
    ASSERT_NE(manager, nullptr);
    // The loop gives up after 7200 ticks, so a run that never finishes fails the ASSERT below
    // instead of hanging the suite.
    for (int i = 0; i < 60 * 120 && manager->result() == PlayManager::RunResult::Open; ++i) g.engine.Tick();
    ASSERT_EQ(manager->result(), PlayManager::RunResult::Won);
    // The stored distance goes back to 0 just before the pay, so what is read afterwards is this
    // run's metres alone.
    g.profile.WriteInt("distance", 0);
    const auto* stats = manager->playerObj->Get<RunStats>();
    // The cast drops the fraction, and the profile must hold the same whole number.
    const int metres = static_cast<int>(stats->distanceMetres());
    // The score is copied now because the accepted race leads to another scene, and the checks
    // further down still need it.
    const int score = manager->dr->score_total;
    EXPECT_GT(metres, 100);
    manager->AcceptRace();
    manager->AcceptRace();  // paid once
    EXPECT_EQ(g.profile.ReadInt("distance", 0), metres);
    EXPECT_EQ(g.profile.ReadInt("ReputationPlayer", 0), Reputation::OfWin(score));
    // The division is whole: a score of 1999 gives 10 + 7 = 17.
    EXPECT_EQ(Reputation::OfWin(score), 10 + score / 250);

    // A lost run pays its metres and no reputation; a very long career stops at the limit.
    ASSERT_TRUE(g.WaitForLoad(g.engine.scenes().loadsCompleted()));
    // One metre is all that fits, so a run of two metres or more would overflow a plain sum.
    g.profile.WriteInt("distance", INT_MAX - 1);
    g.StartTrack(2);
    g.engine.input().drive.autopilot = true;
    // The autopilot needs these frames to cover some ground, since a run with no metres would
    // leave the distance below the limit.
    g.Frames(120);
    // The manager is fetched again because the first one belonged to the scene that was left.
    manager = PlayManager::man.get();
    manager->LoseReward();
    manager->BackMenu();
    EXPECT_EQ(g.profile.ReadInt("distance", 0), INT_MAX);
    // Still the first run's reputation: the loss added nothing and took nothing away.
    EXPECT_EQ(g.profile.ReadInt("ReputationPlayer", 0), Reputation::OfWin(score));
}

TEST(RunProgress, TwoUpgradeLevelsBoughtRaiseTheUpgradeLadderByTwo) {
    testing::GameFixture g;
    g.OpenGarage();
    g.profile.WriteInt("TotalMoney", 100000);
    auto* a = g.engine.scenes().active()->FindObjectOfType<AchievementScript>();
    ASSERT_NE(a, nullptr);
    g.Click("unlock_car_btn");
    g.Click("BuyCar");
    // The count is taken after the car is bought and before any upgrade, so the difference comes
    // from the two upgrades alone.
    const int before = a->count_upgrade_car;
    g.Click("customize_btn");
    g.Click("upgrade_btn");
    g.Click("ShowModification_1");
    g.Click("SpeedUpgrade");
    g.Click("BuyUpgrade");  // the question's Yes
    g.Click("ShowModification_2");
    g.Click("BrakeUpgrade");
    g.Click("BuyUpgrade");
    // The count is a cached number, so it needs a frame to take up the last purchase.
    g.Frame();
    EXPECT_EQ(a->count_upgrade_car, before + 2);
}

// A story map level in the real garage, by mouse: the briefing's track in the timed mode
// with the briefing's countdown; a loss pays the lose reward and leaves the level unwon.
TEST(CareerLevel, ALevelPlaysItsTrackAgainstItsClockAndPaysItsLoss) {
    testing::GameFixture g;
    // 120 is enough for sector 1's 100, and the map shows both numbers side by side.
    g.profile.WriteInt("ReputationPlayer", 120);
    g.OpenGarage();
    g.Click("unlock_car_btn");
    g.Click("BuyCar");
    // The test drive offer is answered only if it turns up, so the test passes with or without it.
    if (g.WaitShown("Test_drive_no", 4)) g.Click("Test_drive_no");
    g.Click("next_mode_btn");
    g.Click("open_map_btn");
    ASSERT_TRUE(g.Shown("Map_missions"));
    EXPECT_FALSE(g.Shown("back_garage_btn"));
    EXPECT_EQ(g.engine.scenes().active()->Find("requirement_txt_0")->Get<Text>()->text, "Reputation 120 / 100");
    g.Click("SelectSector_1");
    g.Click("unlock_btn_sector");
    g.Click("level_btn_1");
    // With the balance at 0, the money read at the end is exactly the pay for the loss.
    g.profile.WriteInt("TotalMoney", 0);
    const int loads = g.engine.scenes().loadsCompleted();
    // The level buttons count from 0 and the levels from 1, so start_btn_1 plays level 2, as
    // careerLevel and CareerTrack2 confirm.
    g.Click("start_btn_1");
    ASSERT_TRUE(g.WaitForLoad(loads));
    g.Frames(2);
    EXPECT_EQ(g.engine.scenes().active()->buildIndex(), 2);
    PlayManager* manager = PlayManager::man.get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->mode, 2);
    EXPECT_EQ(manager->careerLevel, 2);
    EXPECT_EQ(g.profile.ReadInt("CareerTrack2", -1), 0);
    manager->LoseReward();
    // LoseReward sets the amount on the manager, and BackMenu is what brings it into the profile.
    EXPECT_EQ(manager->money, 200);
    manager->BackMenu();
    EXPECT_EQ(g.profile.ReadInt("TotalMoney", 0), 200);
    EXPECT_EQ(g.profile.ReadInt("CareerTrack2", -1), 0);
    ASSERT_TRUE(g.WaitForLoad(g.engine.scenes().loadsCompleted()));
    g.Frames(2);
    // A run started afterwards with no setup (a script's scene load) is a plain one.
    ASSERT_TRUE(g.engine.scenes().LoadScene(2));
    g.Frames(2);
    ASSERT_NE(PlayManager::man.get(), nullptr);
    EXPECT_EQ(PlayManager::man->careerLevel, 0) << "no story level is left over for the next run";
}

// The garage's way to the achievements overlaps no other box the garage draws, at every
// window size the text-fit walk uses, with a car for sale and with an owned one.
TEST(Achievements, TheGaragesButtonOverlapsNothingAtAnyWindowSize) {
    testing::GameFixture g;
    g.OpenGarage();
    const Vec2 sizes[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {2400, 1080}, {3840, 2160}, {854, 480}};
    // The lambda returns one line for each clash, naming the state, window size and object. An
    // empty string is a pass, and a failure lists the clashes together.
    auto overlaps = [&](const std::string& state) {
        std::string out;
        const GameObject* button = g.engine.scenes().active()->Find("achievements_btn");
        for (Vec2 size : sizes) {
            // The layout is computed afresh for each size from the live scenes, so no real window
            // has to be resized.
            UiTree tree;
            tree.Build(g.engine.uiScenes(), size);
            const ScreenRect* mine = tree.RectOf(button->Get<Button>());
            // A button that is not drawn would overlap nothing and pass unnoticed, so it is
            // reported as a failure.
            if (!mine) {
                out += state + ": not drawn\n";
                continue;
            }
            for (const UiItem& item : tree.items()) {
                const GameObject& o = item.widget->gameObject();
                if (!o.Get<Panel>() && !o.Get<Button>() && !o.Get<Image>()) continue;
                bool related = false;  // its own label, or a box it stands on (the canvas)
                // The walk starts at the object itself, so the button counts as related to itself
                // as well as to what it contains.
                for (const GameObject* up = &o; up && !related; up = up->parent()) related = up == button;
                for (const GameObject* up = button->parent(); up && !related; up = up->parent()) related = up == &o;
                const ScreenRect& r = item.rect;
                if (related || r.w >= size.x) continue;  // full-width strips lie elsewhere, checked below
                // The boxes are apart if one ends at or before the point where the other begins,
                // on either axis. Touching edges are allowed: a box ending at x = 200 clears one
                // starting at 200.
                const bool apart = r.x >= mine->x + mine->w || mine->x >= r.x + r.w || r.y >= mine->y + mine->h ||
                                   mine->y >= r.y + r.h;
                if (!apart)
                    out += state + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) + ": " +
                           o.path() + "\n";
            }
            // The loop above skips strips as wide as the window, so the top bar is checked by
            // itself. Here y grows downward, so the button's top must not lie above the bar's
            // lower edge.
            const ScreenRect* top = tree.RectOf(g.engine.scenes().active()->Find("top_panel")->Get<Panel>());
            if (top && mine->y < top->y + top->h) out += state + ": under the top bar\n";
        }
        return out;
    };
    EXPECT_EQ(overlaps("a car for sale"), "");
    // The garage offers other buttons for an owned car than for one on sale, so the walk is
    // repeated after buying one.
    g.profile.WriteInt("TotalMoney", 100000);
    g.Click("unlock_car_btn");
    g.Click("BuyCar");
    g.Frame();
    EXPECT_EQ(overlaps("an owned car"), "");
}

TEST(CareerLevel, TheCareerScriptPassesFromAFreshProfile) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("career_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string output;
    // The profile file does not exist yet, so the script starts from nothing. Its output becomes
    // the failure message if the exit code is not 0.
    EXPECT_EQ(testing::RunScriptFile((dir / "profile.db").string(), "progression_career.txt", output), 0) << output;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace cs
