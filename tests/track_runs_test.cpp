// Whole runs on the shipped tracks: the autopilot drives each track in mode 1 to the win
// panel, which the report matches, drifting at least a fifth of the run for a positive score
// (Green Sweepers and Figure Eight in one combo past the x5 rung); Accept pays score/5 and the
// score into the profile; a timed run that runs out of time shows the lose panel and pays
// nothing; on the tracks with drops a fall after any gate still ends in a win; every car wins
// every track and level on the autopilot.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/game_app.h"
#include "app/script_driver.h"
#include "common/garage_choice.h"
#include "common/profile_keys.h"
#include "core/number_format.h"
#include "engine/rigidbody.h"
#include "garage/game_scenes.h"
#include "menu/level_selection.h"
#include "objectives/trigger_checkpoint.h"
#include "race/play_manager.h"
#include "race/respawn_point.h"
#include "race/score_drift.h"
#include "test_support.h"
#include "track/track_definition.h"
#include "track/track_geometry.h"
#include "track/track_scene.h"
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
    // A script that stops on the win frame reports what the result panel shows.
    const auto report = nlohmann::json::parse(RunReportLine(t.engine));
    EXPECT_EQ(report["result"], "win");
    EXPECT_EQ(report["money"], score / 5);
    EXPECT_EQ(report["score_total"], score);
    EXPECT_TRUE(manager->get_money_text_reward->text.ends_with(" " + FormatMoney(score / 5, 1)))
        << manager->get_money_text_reward->text;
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
    // Standing still until 0:00 pays no money: the track's fixed reward is mode 3's alone.
    std::istringstream script(R"(set TrackMode 2
set language 1
set TotalMoney 500
scene 1
expect active:timer_g true
until active:rest_lose true 400
expect text:title_text "You Lose!"
expect text:get_money_text_reward "Earned: 0 $"
expect active:menu_lose true
expect active:accept_win false
click menu_lose
until scene 0 10
expect key:TotalMoney 500
)");
    EXPECT_EQ(driver.Run(script), 0) << err.str();
}

// The tracks with respawn volumes, by build index.
std::vector<int> TracksWithRespawnVolumes() {
    std::vector<int> found;
    for (int i = 0; i < kTrackCount; ++i) {
        TrackDefinition def;
        std::string error;
        if (LoadTrackDefinition(TrackFile(i), def, error) && !def.respawn.empty()) found.push_back(i + 1);
    }
    return found;
}

// A fall off the road: the car dropped into the respawn volume nearest to it, falling and
// sliding sideways.
void DropIntoNearestVolume(Scene& scene, GameObject& car) {
    GameObject* nearest = nullptr;
    float best = 1e9f;
    for (int i = 0; GameObject* volume = scene.Find("respawn_" + std::to_string(i)); ++i) {
        const Vec3 d = volume->transform.position() - car.transform.position();
        const float flat = Vec3{d.x, 0, d.z}.length();
        if (flat < best) best = flat, nearest = volume;
    }
    ASSERT_NE(nearest, nullptr);
    car.transform.SetPosition(nearest->transform.position());
    if (auto* body = car.Get<Rigidbody>())
        body->SetVelocity(body->velocity() + car.transform.rotation().right() * 12 + Vec3{0, -25, 0});
}

// Where the car stands against a pose on the road: metres on along it, metres off to the
// side, how straight it faces along it (1 straight on) and its speed, m/s.
struct Placement {
    float on, off, facing, speed;
};

Placement PlacementOf(GameObject& car, const Pose& mark) {
    const Vec3 d = car.transform.position() - mark.position;
    const auto* body = car.Get<Rigidbody>();
    return {Dot(d, mark.rotation.forward()), std::fabs(Dot(d, mark.rotation.right())),
            Dot(car.transform.forward(), mark.rotation.forward()), body ? body->velocity().length() : 0};
}

std::ostream& operator<<(std::ostream& os, const Placement& p) {
    return os << p.on << " m on, " << p.off << " m off the centre, facing " << p.facing << ", at " << p.speed << " m/s";
}

struct TrackFall : ::testing::TestWithParam<int> {};

// A fall before the first gate (with a respawn point left by an earlier run in the profile)
// and one after each gate has closed behind the car: each puts the car back at rest on the
// road, at the start or past the gate it passed last, facing on; the autopilot still wins.
TEST_P(TrackFall, PutsTheCarBackPastTheLastGateAndTheAutopilotStillFinishes) {
    const int buildIndex = GetParam();
    TrackDefinition def;
    std::string error;
    ASSERT_TRUE(LoadTrackDefinition(TrackFile(buildIndex - 1), def, error)) << error;
    const TrackGeometry geo = BuildTrackGeometry(def);

    TestEngine t;
    RegisterGameScenes(t.engine.scenes());
    t.profile.WriteInt("TrackMode", 1);
    StoreRespawnPoint(t.profile, {500, 80, -300});
    t.engine.input().drive.autopilot = true;
    ASSERT_TRUE(t.engine.scenes().LoadScene(buildIndex));
    std::ostringstream out, err;
    ScriptDriver driver(t.engine, out, err);
    Scene& scene = *t.engine.scenes().active();
    PlayManager* manager = PlayManager::man.get();
    ASSERT_NE(manager, nullptr);
    // Drops the car and lets the respawn volume catch it; where it was put back.
    auto fallAndPlace = [&](const Pose& mark) {
        GameObject& car = *manager->playerObj.get();
        DropIntoNearestVolume(scene, car);
        driver.RunLine("frames 2", 0);
        return PlacementOf(car, mark);
    };

    driver.RunLine("seconds 3", 1);
    const Placement start = fallAndPlace(geo.spawn);
    EXPECT_LT(std::fabs(start.on), 1.5f) << start;
    EXPECT_LT(start.off, 1.5f) << start;
    EXPECT_GT(start.facing, 0.95f) << start;
    EXPECT_LT(start.speed, 3.0f) << start;

    for (size_t i = 0; i < geo.gates.size(); ++i) {
        const std::string gate = "gate_" + std::to_string(i);
        ASSERT_EQ(driver.RunLine("until active:" + gate + "/gateMesh true 120", 2), 0) << err.str();
        const TrackGate& g = geo.gates[i];
        const Placement p = fallAndPlace({g.center, g.rotation});
        // Clear of the closed block by more than half a car's length, on the road within its width.
        EXPECT_GT(p.on, g.size.z * 0.5f + 3.0f) << "after " << gate << ": " << p;
        EXPECT_LT(p.on, 30.0f) << "after " << gate << ": " << p;
        EXPECT_LT(p.off, geo.HalfDrivableWidth(g.distanceM) - 1.0f) << "after " << gate << ": " << p;
        EXPECT_GT(p.facing, 0.95f) << "after " << gate << ": " << p;
        EXPECT_LT(p.speed, 3.0f) << "after " << gate << ": " << p;
    }
    ASSERT_EQ(driver.RunLine("until active:accept_win true 300", 3), 0) << err.str();
    EXPECT_EQ(manager->result(), PlayManager::RunResult::Won);
}

INSTANTIATE_TEST_SUITE_P(WithRespawnVolumes, TrackFall, ::testing::ValuesIn(TracksWithRespawnVolumes()));

// Every car, every track in mode 1 and every level place in both modes: the autopilot wins
// each with a score, drifting a fifth of each run at least.
struct EveryCar : ::testing::TestWithParam<int> {};

TEST_P(EveryCar, TheAutopilotWinsEveryTrackAndLevelDriftingAFifthOfTheRun) {
    const int car = GetParam();
    std::vector<std::pair<std::string, int>> runs;  // scene, track mode
    for (int track = 1; track <= 8; ++track) runs.push_back({std::to_string(track), 1});
    for (int place = 1; place <= 3; ++place)
        for (int mode = 1; mode <= 2; ++mode) runs.push_back({levelSelection::SceneName(place, mode), mode});
    for (const auto& [scene, mode] : runs) {
        SCOPED_TRACE("car " + std::to_string(car) + ", scene " + scene);
        TestEngine t;
        RegisterGameScenes(t.engine.scenes());
        GarageChoice::carIndex = car;
        t.profile.WriteInt(keys::CarBought(car), 1);
        t.profile.WriteInt("TrackMode", mode);
        t.engine.input().drive.autopilot = true;
        std::ostringstream out, err;
        ScriptDriver driver(t.engine, out, err);
        ASSERT_EQ(driver.RunLine("scene " + scene, 1), 0) << err.str();
        ASSERT_EQ(driver.RunLine("until active:accept_win true 300", 2), 0) << err.str();
        const PlayManager* manager = PlayManager::man.get();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->result(), PlayManager::RunResult::Won);
        EXPECT_GT(manager->dr->score_total, 0);
        const GameObject* driven = manager->playerObj.get();
        ASSERT_NE(driven, nullptr);
        const double drift = driven->Get<RunStats>()->driftSeconds(), run = t.engine.time().time();
        EXPECT_GE(drift, 0.2 * run) << drift << " s drifting of a " << run << " s run";
    }
    GarageChoice::carIndex = 0;
}

INSTANTIATE_TEST_SUITE_P(Cars, EveryCar, ::testing::Range(0, 7));

}  // namespace
}  // namespace cs
