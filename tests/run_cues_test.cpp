// What a run shows beside the driving, none of which changes the run: the start's count,
// the nitrous flame and the wider view, the speed lines, and the wrong-way sign.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cars/car_catalog.h"
#include "cars/car_template.h"
#include "engine/collider.h"
#include "engine/render.h"
#include "engine/rigidbody.h"
#include "game_fixture.h"
#include "race/exhaust_flame.h"
#include "race/nitrous.h"
#include "race/play_manager.h"
#include "race/score_drift.h"
#include "race/speed_lines.h"
#include "race/start_count.h"
#include "race/timer.h"
#include "race/wrong_way.h"
#include "test_support.h"
#include "vehicle/center_line.h"

namespace cs {
namespace {

using Game = testing::GameFixture;
constexpr float kFrame = 1.0f / 60;

GameObject& Car() { return *PlayManager::man->playerObj.get(); }
Rigidbody& Body() { return *Car().Get<Rigidbody>(); }

// The track's direction of travel where the run's car is.
Vec3 TrackHere(Game& g) {
    long hint = -1;
    const CenterLine* line = g.engine.scenes().active()->FindObjectOfType<CenterLine>();
    return line ? WrongWay::TrackDirection(*line, Car().transform.position(), hint) : Vec3{};
}

// ---- the start's count --------------------------------------------------------------------

TEST(StartCount, SaysThreeTwoOneGoABeepEachWhileTheCarDrivesAndTheClockRuns) {
    Game g;
    g.profile.WriteInt("language", 1);
    g.profile.WriteInt("TrackMode", 2);
    auto& sound = dynamic_cast<SilentAudio&>(g.engine.audio());
    int oneShots = sound.oneShots;
    ASSERT_TRUE(g.engine.scenes().LoadScene(1));
    std::vector<std::string> said, beeps;
    if (sound.oneShots != oneShots) beeps.push_back(sound.lastClip);  // the first beep comes with the scene
    oneShots = sound.oneShots;
    g.engine.input().drive = {true, 1, 0, 0};
    Timer& clock = *PlayManager::man->gameObject().Get<Timer>();
    const float clockAtStart = clock.minutes * 60 + clock.seconds;
    std::vector<int> saidAt;
    bool droveDuringThree = false;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        g.Frame();
        if (sound.oneShots != oneShots) beeps.push_back(sound.lastClip);
        oneShots = sound.oneShots;
        const std::string shown =
            g.Shown("start_count_text") ? g.engine.scenes().active()->Find("start_count_text")->Get<Text>()->text : "";
        if (!shown.empty() && (said.empty() || said.back() != shown)) {
            said.push_back(shown);
            saidAt.push_back(frame);
        }
        if (shown == "3" && Body().velocity().length() > 0.5f) droveDuringThree = true;
        if (frame == 90) {
            EXPECT_NEAR(clock.minutes * 60 + clock.seconds, clockAtStart - 91 * kFrame, 1e-3)
                << "the clock runs from the first frame, as it did before the count";
        }
    }
    EXPECT_EQ(said, (std::vector<std::string>{"3", "2", "1", "Go!"}));
    ASSERT_EQ(saidAt.size(), 4u);
    for (size_t beat = 1; beat < saidAt.size(); ++beat)
        EXPECT_NEAR(saidAt[beat] - saidAt[beat - 1], 48, 1) << "0.8 s a beat";
    EXPECT_FALSE(g.Shown("start_count_text")) << "gone after Go!";
    EXPECT_EQ(beeps, (std::vector<std::string>{"count", "count", "count", "go"}));
    EXPECT_TRUE(droveDuringThree) << "the count holds nobody back";
}

// The same autopilot run, with the count and without it (its component off before its first
// frame): the same points, reward, clock, gates and place, frame for frame.
TEST(StartCount, AnAutopilotRunEndsTheSameWithTheCountAsWithout) {
    struct End {
        int score, money, gates;
        float clock;
        Vec3 at;
        PlayManager::RunResult result;
    };
    auto run = [](bool count) {
        Game g;
        g.profile.WriteInt("TrackMode", 2);
        EXPECT_TRUE(g.engine.scenes().LoadScene(1));
        if (!count) g.engine.scenes().active()->FindObjectOfType<StartCount>()->SetEnabled(false);
        g.engine.input().drive.autopilot = true;
        for (int frame = 0; frame < 300 * 60 && PlayManager::man->result() == PlayManager::RunResult::Open; ++frame)
            g.engine.Tick();
        const PlayManager& m = *PlayManager::man;
        const Timer& clock = *m.gameObject().Get<Timer>();
        return End{m.dr->score_total,          m.money,   m.gatesPassed(), clock.minutes * 60 + clock.seconds,
                   Car().transform.position(), m.result()};
    };
    const End with = run(true), without = run(false);
    EXPECT_NE(with.result, PlayManager::RunResult::Open) << "the run was decided";
    EXPECT_GT(with.score, 0);
    EXPECT_EQ(with.score, without.score);
    EXPECT_EQ(with.money, without.money);
    EXPECT_EQ(with.gates, without.gates);
    EXPECT_EQ(with.clock, without.clock);
    EXPECT_EQ(with.result, without.result);
    EXPECT_LT(Distance(with.at, without.at), 1e-4f);
}

TEST(StartCount, BeatsFollowTheGameTimeAndEndAfterGo) {
    const struct {
        float seconds;
        int beat;
    } cases[] = {{-1, 3}, {0, 3}, {0.79f, 3}, {0.8f, 2}, {1.6f, 1}, {2.4f, 0}, {3.19f, 0}, {3.2f, -1}, {60, -1}};
    for (const auto& c : cases) EXPECT_EQ(StartCount::BeatAt(c.seconds, 0.8f), c.beat) << c.seconds << " s";
}

// ---- the nitrous flame and the speed cue ------------------------------------------------

TEST(ExhaustFlame, EveryCarsFlameStandsAtTheEndsOfItsPipesBehindTheTail) {
    testing::TestEngine t;
    for (int index = 0; index < kCarCount; ++index) {
        SCOPED_TRACE("car " + std::to_string(index));
        Scene& scene = t.Load([index](Scene& s) { CreateCarTemplate(s, index); });
        const GameObject& car = *scene.roots().front();
        const BoxCollider& shell = *car.Get<BoxCollider>();
        const std::vector<Vec3> tips = ExhaustFlame::ExhaustTips(car);
        ASSERT_FALSE(tips.empty());
        for (const Vec3& tip : tips) {
            EXPECT_LT(tip.z, shell.center.z - shell.size.z * 0.45f) << "at the tail";
            EXPECT_LT(std::fabs(tip.x), shell.size.x * 0.5f) << "within the car's width";
            EXPECT_GT(tip.y, 0.05f);
            EXPECT_LT(tip.y, shell.center.y) << "low on the tail";
        }
    }
    // A car of no pipes (a body part without them): one flame, low at the middle of the tail.
    Scene& bare = t.Load([](Scene& s) {
        auto& shell = s.CreateObject("box").Add<BoxCollider>();
        shell.size = {1.8f, 1.2f, 4};
        shell.center = {0, 0.8f, 0};
    });
    const std::vector<Vec3> tips = ExhaustFlame::ExhaustTips(*bare.roots().front());
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_NEAR(tips[0].z, -2, 1e-5f);
    EXPECT_LT(tips[0].y, 0.8f);
}

// On track 1's straight: the flame burns at the car's tail while the boost lasts and the view
// widens, both going when it ends.
TEST(ExhaustFlame, BurnsBehindTheCarWhileTheBoostLastsAndTheViewWidens) {
    Game g;
    g.profile.WriteInt("TrackMode", 1);
    g.profile.WriteInt("NitrousCount", 1);
    ASSERT_TRUE(g.engine.scenes().LoadScene(1));
    g.engine.input().drive = {true, 1, 0, 0};
    g.Frames(60);
    const Camera& camera = *g.engine.scenes().active()->Find("Main Camera")->Get<Camera>();
    const float plainView = camera.fieldOfViewDeg;
    EXPECT_FALSE(g.Shown("exhaust_flame"));
    PlayManager::man->gameObject().Get<Nitrous>()->Fire();
    g.Frames(30);
    ASSERT_TRUE(g.Shown("exhaust_flame"));
    const Vec3 flame = g.engine.scenes().active()->Find("exhaust_flame")->transform.position();
    const Vec3 back = flame - Car().transform.position();
    EXPECT_LT(Dot(back, Car().transform.forward()), -1.5f) << "behind the car";
    EXPECT_LT(back.length(), 3.5f) << "at its tail";
    EXPECT_GT(camera.fieldOfViewDeg, plainView + 2) << "the boost widens the view";
    g.Frames(120);
    EXPECT_FALSE(g.Shown("exhaust_flame")) << "out with the boost";
    const float boosted = camera.fieldOfViewDeg;
    g.engine.input().drive = {true, 0, 0, 0.2f};
    g.Frames(240);
    EXPECT_LT(camera.fieldOfViewDeg, boosted - 2) << "narrowing back as the car slows";
}

TEST(SpeedLines, NoneStandingMoreAsTheCarGetsFasterMoreStillWithABoost) {
    SpeedLines lines;
    EXPECT_EQ(lines.Strength(0, false), 0);
    EXPECT_EQ(lines.Strength(lines.fromKmh, false), 0);
    EXPECT_GT(lines.Strength(170, false), lines.Strength(140, false));
    EXPECT_GT(lines.Strength(140, true), lines.Strength(140, false));
    EXPECT_LE(lines.Strength(400, true), 1);

    Game g;
    g.StartTrack(1);
    auto shown = [&g] {
        int n = 0;
        for (int i = 0; i < 10; ++i) n += g.Shown("speed_lines_" + std::to_string(i));
        return n;
    };
    EXPECT_EQ(shown(), 0);
    for (int frame = 0; frame < 5; ++frame) {
        Body().SetVelocity(TrackHere(g) * (220 / 3.6f));
        g.Frame();
    }
    EXPECT_GE(shown(), 8) << "at 220 km/h";
}

// ---- the wrong-way cue -----------------------------------------------------------------

// The rule alone, stepped at 60 frames a second through legs of travel: each leg a heading
// from the track's direction and a speed.
TEST(WrongWayWatch, ShowsAfterTwoSecondsAgainstTheTrackNeverForAShortSlideASideslipOrStanding) {
    struct Leg {
        float seconds, headingDeg, speedMs;
    };
    const struct {
        const char* what;
        std::vector<Leg> legs;
        bool shownAtEnd, everShown;
    } cases[] = {
        {"1.9 s the wrong way", {{1.9f, 180, 12}}, false, false},
        {"2.1 s the wrong way", {{2.1f, 180, 12}}, true, true},
        {"turned back", {{3, 180, 12}, {0.1f, 0, 12}}, false, true},
        {"a spin: short slides the wrong way",
         {{1.5f, 170, 9}, {0.4f, 20, 9}, {1.5f, 190, 8}, {1, 0, 10}},
         false,
         false},
        {"sideways through a long drift", {{5, 95, 10}}, false, false},
        {"rolling back at walking pace", {{5, 180, 1}}, false, false},
        {"a sideways moment once shown", {{2.5f, 180, 12}, {0.5f, 100, 12}}, true, true},
        {"stopping once shown", {{2.5f, 180, 12}, {0.2f, 180, 2}}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WrongWayWatch watch;
        bool ever = false;
        for (const Leg& leg : c.legs) {
            const float a = leg.headingDeg * kDegToRad;
            const Vec3 velocity = Vec3{std::sin(a), 0, std::cos(a)} * leg.speedMs;
            for (int f = 0; f < static_cast<int>(std::lround(leg.seconds * 60)); ++f) {
                watch.Step(kFrame, velocity + Vec3{0, -3, 0}, {0, 0.2f, 5});  // a slope and any length
                ever = ever || watch.showing();
            }
        }
        EXPECT_EQ(watch.showing(), c.shownAtEnd);
        EXPECT_EQ(ever, c.everShown);
    }
}

// On track 1: the car turned round at the start and driven off, the sign comes up two seconds
// after it got going the wrong way, not before, and goes once it runs with the track.
TEST(WrongWay, ACarDrivenBackTheTrackShowsTheSignAfterTwoSecondsUntilItTurnsBack) {
    Game g;
    g.StartTrack(1);
    Car().transform.SetRotation(Car().transform.rotation() * Quat::Euler(0, 180, 0));
    g.engine.input().drive = {true, 1, 0, 0};
    int goingFrom = -1, shownAt = -1;
    for (int frame = 0; frame < 8 * 60 && shownAt < 0; ++frame) {
        g.Frame();
        const Vec3 v = Body().velocity();
        if (goingFrom < 0 && Vec3{v.x, 0, v.z}.length() > 4.5f && Dot(v, TrackHere(g)) < 0) goingFrom = frame;
        if (g.Shown("wrong_way_sign")) shownAt = frame;
    }
    ASSERT_GE(goingFrom, 0) << "the car got going";
    ASSERT_GE(shownAt, 0) << "the sign came up";
    EXPECT_NEAR((shownAt - goingFrom) * kFrame, 2.0f, 0.15f);
    g.engine.input().drive = {};
    Body().SetVelocity(TrackHere(g) * 10);
    g.Frame();
    EXPECT_FALSE(g.Shown("wrong_way_sign")) << "running with the track again";
}

// A drift that swings the car round: its travel goes against the track for a second and a
// half at a time, and with it again in between. No sign.
TEST(WrongWay, ADriftWithShortBackwardSlidesShowsNoSign) {
    Game g;
    g.StartTrack(1);
    for (int swing = 0; swing < 3; ++swing)
        for (const auto& [frames, along] : {std::pair{90, -9.0f}, std::pair{40, 9.0f}})
            for (int f = 0; f < frames; ++f) {
                Body().SetVelocity(TrackHere(g) * along);
                g.Frame();
                ASSERT_FALSE(g.Shown("wrong_way_sign")) << "swing " << swing;
            }
}

}  // namespace
}  // namespace cs
