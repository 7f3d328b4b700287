// The level props: the spawner's upright car, the launcher's two-second delay, the sound zone,
// the spinner and the scrolling sky, the flying camera's pitch stop; and the nine named levels
// driven to the finish by the autopilot.
#include <gtest/gtest.h>

#include <cmath>

#include "app/script_driver.h"
#include "engine/audio.h"
#include "engine/collider.h"
#include "engine/collision.h"
#include "engine/game_object.h"
#include "engine/render.h"
#include "engine/rigidbody.h"
#include "garage/game_scenes.h"
#include "menu/level_selection.h"
#include "objectives/fly_controller_script.h"
#include "objectives/gun_script.h"
#include "objectives/parallax.h"
#include "objectives/rotate_script.h"
#include "objectives/sound_script.h"
#include "objectives/spawner.h"
#include "race/play_manager.h"
#include "race/score_drift.h"
#include "test_support.h"

namespace cs {
namespace {

using testing::TestEngine;

// Runs two loads over one engine. The first has no "CarID" stored, so the id_car set on the
// component picks the template; the second stores a key that must override it.
TEST(Spawner, SpawnsTheRunsCarUprightWhateverThePointsRotation) {
    TestEngine t;
    Spawner* spawner = nullptr;
    t.Load([&](Scene& s) {
        spawner = &s.CreateObject("Spawner").Add<Spawner>();
        spawner->id_car = 1;  // the run's setup
        for (int i = 0; i < 3; ++i) {
            GameObject& car = s.CreateObject("car" + std::to_string(i));
            car.SetActive(false);
            spawner->spawnPrefabs.push_back(car);
        }
        GameObject& point = s.CreateObject("spawn");
        point.transform.localPosition = {5, 1, -3};
        // Tilted about all three axes, so a clone that took the point's rotation would fail the up
        // and forward checks below, while its position must still match.
        point.transform.localRotation = Quat::Euler(20, 70, 35);
        spawner->spawnLocations.push_back(point);
    });
    t.Frames(1);
    // The clone list is as long as the template list and the run's car sits at its own index,
    // which is why slot 1 is read for id_car 1.
    ASSERT_EQ(spawner->spawnClonePrefabs.size(), 3u);
    GameObject* car = spawner->spawnClonePrefabs[1].get();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(spawner->id_car, 1);
    EXPECT_NEAR(Distance(car->transform.position(), {5, 1, -3}), 0, 1e-4);
    EXPECT_NEAR(car->transform.up().y, 1, 1e-5);
    EXPECT_NEAR(car->transform.forward().z, 1, 1e-5);

    // "CarID", when stored, wins; an index outside the templates spawns nothing.
    t.profile.WriteInt("CarID", 9);
    // The new load replaces the first scene, so the pointer is assigned again before any use. With
    // one template, the stored index 9 lies far outside the list.
    t.Load([&](Scene& s) {
        spawner = &s.CreateObject("Spawner").Add<Spawner>();
        spawner->spawnPrefabs.push_back(s.CreateObject("car0"));
        spawner->spawnLocations.push_back(s.CreateObject("spawn"));
    });
    t.Frames(1);
    EXPECT_TRUE(spawner->spawnClonePrefabs.empty());
}

// Holds a 10 kg body carrying the script and a trigger box. The tests hand tagged objects straight
// to the script's handlers, so the moment of arming is exact and depends on no flight path.
struct Launcher : ::testing::Test {
    TestEngine t;
    gunScript* gun = nullptr;
    Rigidbody* body = nullptr;
    void SetUp() override {
        t.Load([&](Scene& s) {
            GameObject& o = s.CreateObject("launcher");
            o.transform.localPosition = {0, 50, 0};
            body = &o.Add<Rigidbody>();
            body->mass = 10;
            // Without gravity the body stays at rest until the script pushes it, so any speed
            // measured is the push.
            body->useGravity = false;
            o.Add<BoxCollider>().isTrigger = true;
            gun = &o.Add<gunScript>();
            gun->force = {100, 0, 0};
        });
        t.Frames(1);
    }
    // Makes a new tagged object at each call. It gets no position of its own while the launcher
    // hangs at height 50, so the two do not meet in the physics world and the direct handler calls
    // are the sole contacts.
    Collider& Body(const std::string& tag) {
        GameObject& o = t.engine.scenes().active()->CreateObject(tag);
        o.tag = tag;
        return o.Add<BoxCollider>();
    }
};

TEST_F(Launcher, ClearedWithinTwoSecondsItNeverPushesAndArmedLongerItPushesAlongX) {
    gun->OnTriggerEnter(Body("zatvor"));
    EXPECT_TRUE(gun->isCarCollide);
    t.Frames(100);  // 1.7 s
    gun->OnTriggerEnter(Body("zatvorEnd"));
    // At 60 frames a second this brings the total to 220 frames, well past the 120 of the delay,
    // so a countdown still running after the clear would show up as speed.
    t.Frames(120);
    EXPECT_FALSE(gun->isCarCollide);
    EXPECT_NEAR(body->velocity().length(), 0, 1e-4) << "cleared before two seconds: never pushed";

    gun->OnTriggerEnter(Body("Player"));
    EXPECT_FALSE(gun->isCarCollide) << "other tags change nothing";
    // The striking object, with its tag, is all the test fills in; no contact points or speeds are
    // needed to arm the launcher.
    Collision hit;
    GameObject& striker = t.engine.scenes().active()->CreateObject("striker");
    striker.tag = "zatvor";
    hit.gameObject = &striker;
    gun->OnCollisionEnter(hit);  // a solid body striking it arms it the same way
    // 115 frames are 1.92 s, just short of the delay. The 30 that follow make 145 frames, or 2.42
    // s, which leaves the force some 25 frames to build up speed.
    t.Frames(115);
    EXPECT_NEAR(body->velocity().length(), 0, 1e-4) << "not yet two seconds";
    t.Frames(30);
    EXPECT_GT(body->velocity().x, 1);
    EXPECT_NEAR(body->velocity().y, 0, 1e-3);
    EXPECT_NEAR(body->velocity().z, 0, 1e-3);
}

// Calls the stay and exit handlers by hand, so the order of two colliders is fixed. The zone does
// not count who is inside: one exit silences it even though the other collider has not left.
TEST(SoundZone, OnWhileAnyColliderStaysOffAsSoonAsOneLeavesAndOnAgainAtTheNextStay) {
    TestEngine t;
    SoundScript* zone = nullptr;
    GameObject* sound = nullptr;
    Collider* a = nullptr;
    Collider* b = nullptr;
    t.Load([&](Scene& s) {
        sound = &s.CreateObject("sound");
        auto& source = sound->Add<AudioSource>();
        source.clip = {"crowd"};
        source.loop = true;
        // Starts inactive, so the first stay has something to switch on.
        sound->SetActive(false);
        GameObject& o = s.CreateObject("zone");
        o.Add<BoxCollider>().isTrigger = true;
        zone = &o.Add<SoundScript>();
        zone->sound = *sound;
        a = &s.CreateObject("a").Add<BoxCollider>();
        b = &s.CreateObject("b").Add<BoxCollider>();
    });
    zone->OnTriggerStay(*a);
    zone->OnTriggerStay(*b);
    EXPECT_TRUE(sound->activeSelf());
    // The test does not call Play itself: activating the object has to be enough to start the
    // source.
    EXPECT_TRUE(sound->Get<AudioSource>()->isPlaying());
    zone->OnTriggerExit(*a);
    EXPECT_FALSE(sound->activeSelf()) << "one of two left: off at once";
    zone->OnTriggerStay(*b);
    EXPECT_TRUE(sound->activeSelf()) << "the other still stays: on again";
    EXPECT_TRUE(sound->Get<AudioSource>()->isPlaying());
}

// Through the physics world: a box dropped through the zone switches the sound on and off.
TEST(SoundZone, ABodyFallingThroughTheZoneSwitchesItsSound) {
    TestEngine t;
    GameObject* sound = nullptr;
    t.Load([&](Scene& s) {
        sound = &s.CreateObject("sound");
        sound->SetActive(false);
        GameObject& o = s.CreateObject("zone");
        auto& box = o.Add<BoxCollider>();
        box.isTrigger = true;
        box.size = {4, 1, 4};
        o.Add<SoundScript>().sound = *sound;
        GameObject& falling = s.CreateObject("falling");
        falling.transform.localPosition = {0, 2, 0};
        falling.Add<Rigidbody>().mass = 1;
        falling.Add<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    });
    bool wasOn = false;
    // The falling box starts with its centre at 2 m and touches the zone's top at 0.5 m after
    // falling 1.25 m, about 0.5 s in. It is clear of the bottom after 2.75 m, about 0.75 s in. The
    // sound is therefore on for a short stretch only, so it is polled after each frame; 90 frames
    // cover the whole fall.
    for (int i = 0; i < 90; ++i) {
        t.Frames(1);
        wasOn = wasOn || sound->activeSelf();
    }
    EXPECT_TRUE(wasOn);
    EXPECT_FALSE(sound->activeSelf()) << "gone through and out";
}

TEST(Props, TheSpinnerTurnsPerFrameTheSkyScrollsAndTheFlyingCameraStopsAtNinetyDegrees) {
    TestEngine t;
    GameObject* spinner = nullptr;
    // The test keeps a share of the material the renderer uses, so it can read the scrolled offset
    // straight from it.
    std::shared_ptr<Material> sky = MakeMaterial("sky", Color::White());
    flyControllerScript* fly = nullptr;
    t.Load([&](Scene& s) {
        spinner = &s.CreateObject("spinner");
        spinner->Add<rotateScript>().Axis = {0, 3, 0};
        GameObject& band = s.CreateObject("band");
        band.Add<MeshRenderer>().material = sky;
        auto& parallax = band.Add<Parallax>();
        parallax.speed = 0.5f;
        parallax.start = 0.25f;
        fly = &s.CreateObject("fly").Add<flyControllerScript>();
    });
    t.Frames(60);
    EXPECT_NEAR(spinner->transform.localRotation.eulerAngles().y, 180, 0.5f) << "3 degrees a frame, 60 frames";
    // The offset is start plus speed times elapsed time: after about one second, 0.25 + 0.5 * 1 =
    // 0.75. The tolerance of 0.02 allows for 0.04 s, a little over two frames.
    EXPECT_NEAR(sky->textureOffset.x, 0.25f + 0.5f * static_cast<float>(t.engine.time().time()), 0.02f);
    EXPECT_NEAR(sky->textureOffset.y, 0, 1e-6);

    // Both moves are far larger than the pitch range, and the second goes the opposite way from
    // the stop the first reached. The absolute value leaves open which direction is up.
    for (float pointerY : {-4000.0f, 8000.0f}) {
        t.engine.input().MouseMotion({640, 360}, {0, pointerY});
        t.Frames(1);
        EXPECT_FLOAT_EQ(std::fabs(fly->rotationY), 90) << "pointer " << pointerY;
    }
}

// Each place in its timed and one-side modes, driven by the autopilot to the win panel.
struct LevelRun : ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(LevelRun, TheAutopilotFinishesTheLevel) {
    const auto [place, mode] = GetParam();
    TestEngine t;
    RegisterGameScenes(t.engine.scenes());
    // Set on the engine's input before the load, because the level's car does not exist yet.
    t.engine.input().drive.autopilot = true;
    const std::string name = levelSelection::SceneName(place, mode);
    ASSERT_TRUE(t.engine.scenes().LoadScene(name)) << name;
    std::ostringstream out, err;
    ScriptDriver driver(t.engine, out, err);
    // The driver waits for the win panel's button to become active and returns 0 on success; the
    // last figure limits the wait, so a car that gets stuck fails the test instead of hanging it.
    ASSERT_EQ(driver.RunLine("until active:accept_win true 300", 1), 0) << name << ": " << err.str();
    // The manager is reached through a static holder, so it is read after the level has loaded and
    // set it.
    PlayManager* manager = PlayManager::man.get();
    EXPECT_EQ(manager->result(), PlayManager::RunResult::Won);
    EXPECT_EQ(manager->mode, mode);
    EXPECT_GT(manager->dr->score_total, 0) << name << " has corners to drift";
}

// A level is reached by name only: restarting it from the result panel reloads it by name.
TEST(LevelRestart, TheResultPanelsRestartReloadsTheNamedLevel) {
    TestEngine t;
    RegisterGameScenes(t.engine.scenes());
    t.engine.input().drive.autopilot = true;
    ASSERT_TRUE(t.engine.scenes().LoadScene("Level_City_TimeMode"));
    std::ostringstream out, err;
    ScriptDriver driver(t.engine, out, err);
    ASSERT_EQ(driver.RunLine("until active:accept_win true 300", 1), 0) << err.str();
    // The restarted level has the same name as the one just won, so the name alone could not prove
    // a reload; the load count can.
    const int loads = t.engine.scenes().loadsCompleted();
    ASSERT_EQ(driver.RunLine("click rest_win", 2), 0) << err.str();
    // After the click, the wait ends when the win button is no longer active, so the checks below
    // look at the restarted level.
    ASSERT_EQ(driver.RunLine("until active:accept_win false 10", 3), 0) << err.str();
    EXPECT_GT(t.engine.scenes().loadsCompleted(), loads);
    EXPECT_EQ(t.engine.scenes().active()->name(), "Level_City_TimeMode");
    // Looked up afresh, since the reload brings its own manager. An open result shows that the
    // earlier win was not carried over.
    EXPECT_EQ(PlayManager::man->result(), PlayManager::RunResult::Open);
}

// Places 1 to 3, each in modes 1 and 2, give six runs; SceneName turns each pair into the scene to
// load.
INSTANTIATE_TEST_SUITE_P(Places, LevelRun,
                         ::testing::Values(std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 1}, std::pair{2, 2},
                                           std::pair{3, 1}, std::pair{3, 2}));

}  // namespace
}  // namespace cs
