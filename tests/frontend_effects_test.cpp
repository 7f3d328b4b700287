// Tire smoke and skid marks from sideways slip, their budgets over a long drift, which slots
// of the mark ring a frame sends and draws, how much smoke a frame draws, and the frame
// clock's catch-up rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frontend/frame_cap.h"
#include "frontend/frame_clock.h"
#include "frontend/skid_mark_buffer.h"
#include "frontend/smoke_layout.h"
#include "frontend/tire_effects.h"

namespace cs {
namespace {

TireContact Tire(float slip, bool grounded, Vec3 at) {
    TireContact t;
    t.id = 1;
    t.sidewaysSlip = slip;
    t.grounded = grounded;
    t.contact = at;
    t.rear = true;
    return t;
}

// Drives one tire 10 m along +Z in 1/60 s steps at the given slip.
void Slide(TireEffects& fx, float slip, bool grounded, float fromZ = 0) {
    for (int i = 0; i <= 60; ++i) fx.Step(1.0f / 60, {Tire(slip, grounded, {0, 0, fromZ + static_cast<float>(i) / 6})});
}

TEST(TireEffects, MarksAndSmokeAppearOnlyWhileSlidingOnTheGround) {
    struct Case {
        float slip;
        bool grounded;
        bool marks;
    } cases[] = {{0.5f, true, false}, {4.0f, true, true}, {-4.0f, true, true}, {8.0f, false, false}};
    for (const auto& c : cases) {
        TireEffects fx;
        Slide(fx, c.slip, c.grounded);
        EXPECT_EQ(fx.segments() > 0, c.marks) << c.slip << " " << c.grounded;
        EXPECT_EQ(!fx.puffs().empty(), c.marks) << c.slip << " " << c.grounded;
    }
}

TEST(TireEffects, AMarkIsAStripAlongThePathAndGapsWhereTheTireGripped) {
    TireEffects fx;
    Slide(fx, 5, true);
    const size_t first = fx.segments();
    // A vertex every quarter metre at most: 10 m gives a few dozen segments.
    EXPECT_GE(first, 25u);
    EXPECT_LE(first, 40u);
    Slide(fx, 0, true, 10);  // gripping: no new mark
    EXPECT_EQ(fx.segments(), first);
    Slide(fx, 5, true, 20);
    // The new strip starts at 20 m, not joined back to 10 m.
    const auto& v = fx.markVertices();
    EXPECT_GE(v[first * 4].position.z, 19.9f);
    for (const auto& vertex : v) EXPECT_GT(vertex.position.y, 0) << "lies just above the road";
}

TEST(TireEffects, SmokeRisesFadesAndIsGone) {
    TireEffects fx;
    Slide(fx, 6, true);
    ASSERT_FALSE(fx.puffs().empty());
    const float startY = fx.puffs().front().position.y;
    for (int i = 0; i < 30; ++i) fx.Step(1.0f / 60, {});
    EXPECT_GT(fx.puffs().front().position.y, startY);
    for (int i = 0; i < 300; ++i) fx.Step(1.0f / 60, {});
    EXPECT_TRUE(fx.puffs().empty());
    EXPECT_GT(fx.segments(), 0u) << "marks stay on the road";
    fx.Clear();
    EXPECT_EQ(fx.segments(), 0u);
}

TEST(TireEffects, OldMarksAreOverwrittenSoTheBufferStaysBounded) {
    TireEffects fx;
    for (int lap = 0; lap < 150; ++lap) Slide(fx, 5, true, static_cast<float>(lap) * 10);
    EXPECT_GT(fx.segments(), TireEffects::kMaxSegments);
    EXPECT_EQ(fx.markVertices().size(), TireEffects::kMaxSegments * 4);
}

// Sixteen tires sliding round a 15 m circle at full strength, far more smoke than one car
// makes, for two minutes of game time: the mark ring wraps thirty times.
TEST(TireEffects, ALongDriftStaysWithinTheBudgetsAndRecyclesTheOldest) {
    TireEffects fx;
    const MeshVertex* marks = nullptr;
    const size_t puffCapacity = fx.puffs().capacity();
    size_t mostPuffs = 0;
    std::vector<TireContact> tires(16);
    constexpr int kFrames = 2 * 3600;
    for (int frame = 0; frame < kFrames; ++frame) {
        const float angle = static_cast<float>(frame) / 60 * 0.8f;  // 12 m/s round the circle
        for (size_t i = 0; i < tires.size(); ++i) {
            TireContact& t = tires[i];
            t.id = i + 1;
            t.grounded = true;
            t.sidewaysSlip = 8;
            t.contact = {std::cos(angle) * 15 + static_cast<float>(i) * 0.3f, 0, std::sin(angle) * 15};
        }
        fx.Step(1.0f / 60, tires);
        ASSERT_LE(fx.puffs().size(), TireEffects::kMaxPuffs) << "frame " << frame;
        mostPuffs = std::max(mostPuffs, fx.puffs().size());
        ASSERT_LE(fx.markVertices().size(), TireEffects::kMaxSegments * 4) << "frame " << frame;
        if (fx.markVertices().size() == TireEffects::kMaxSegments * 4 && !marks) marks = fx.markVertices().data();
    }
    EXPECT_EQ(mostPuffs, TireEffects::kMaxPuffs) << "the budget is reached";
    EXPECT_EQ(fx.puffs().capacity(), puffCapacity) << "puffs are reused, never reallocated";
    EXPECT_EQ(fx.markVertices().data(), marks) << "the full ring is overwritten in place";
    EXPECT_GT(fx.segments(), 10 * TireEffects::kMaxSegments);
    // The newest quad sits where the ring says, at the tires' last positions.
    const size_t newest = (fx.segments() - 1) % TireEffects::kMaxSegments;
    const float lastAngle = static_cast<float>(kFrames - 1) / 60 * 0.8f;
    const Vec3 last{std::cos(lastAngle) * 15, 0, std::sin(lastAngle) * 15};
    float nearest = 1e9f;
    for (int v = 0; v < 4; ++v)
        nearest = std::min(nearest, Distance(fx.markVertices()[newest * 4 + static_cast<size_t>(v)].position, last));
    EXPECT_LT(nearest, 6.0f) << "within the row of tires";
    for (const SmokePuff& p : fx.puffs()) EXPECT_LT(p.age, p.life);

    const uint64_t generation = fx.generation();
    fx.Clear();
    EXPECT_NE(fx.generation(), generation) << "a copy of the ring knows to start over";
    EXPECT_TRUE(fx.markVertices().empty());
}

TEST(SkidMarkRing, TheNewestSegmentsAreOneSpanOrTwoWhenTheyWrap) {
    struct Case {
        size_t written, count;
        RingSpan first, second;
    } cases[] = {
        {0, 10, {0, 0}, {0, 0}},    // nothing written
        {5, 10, {0, 5}, {0, 0}},    // fewer than asked
        {8, 3, {5, 3}, {0, 0}},     // the last three of eight
        {10, 4, {6, 4}, {0, 0}},    // up to the ring's end exactly
        {12, 5, {7, 3}, {0, 2}},    // wrapping: slots 7..9 then 0..1
        {25, 100, {5, 5}, {0, 5}},  // more asked than the ring holds: the whole ring
        {20, 10, {0, 10}, {0, 0}},  // a full ring that ends at its last slot
    };
    for (const auto& c : cases) {
        const auto spans = SkidMarkBuffer::NewestSlots(c.written, c.count, 10);
        EXPECT_EQ(spans[0].first, c.first.first) << c.written << "/" << c.count;
        EXPECT_EQ(spans[0].count, c.first.count) << c.written << "/" << c.count;
        EXPECT_EQ(spans[1].first, c.second.first) << c.written << "/" << c.count;
        EXPECT_EQ(spans[1].count, c.second.count) << c.written << "/" << c.count;
    }
}

SmokePuff PuffAt(Vec3 at, float age = 0.5f) {
    SmokePuff p;
    p.position = at;
    p.age = age;
    return p;
}

TEST(SmokeLayout, PuffsFadeAsTheyNearTheCameraAndAreGoneBeforeIt) {
    SmokeView view;
    view.eye = {0, 1, 0};
    view.forward = {0, 0, 1};
    const float depths[] = {-2.0f, 0.3f, SmokeLayout::kFadeEnd, 2.0f, 6.0f, 12.0f};
    std::vector<SmokePuff> puffs;
    for (float d : depths) puffs.push_back(PuffAt({0, 1, d}));
    SmokeLayout layout;
    layout.Build(puffs, view, {500, 100, 1});
    ASSERT_EQ(layout.sprites().size(), 3u) << "behind, inside and at the fade's end are dropped";
    // Far to near, for blending.
    EXPECT_FLOAT_EQ(layout.sprites()[0].center.z, 12.0f);
    EXPECT_FLOAT_EQ(layout.sprites()[1].center.z, 6.0f);
    EXPECT_FLOAT_EQ(layout.sprites()[2].center.z, 2.0f);
    EXPECT_FLOAT_EQ(layout.sprites()[0].alpha, puffs[0].alpha()) << "full strength past the fade";
    EXPECT_LT(layout.sprites()[2].alpha, puffs[0].alpha() * 0.6f) << "fading";
}

TEST(SmokeLayout, ACameraInsideACloudBlendsNoMoreThanTheBudget) {
    SmokeView view;
    view.eye = {0, 1, 0};
    view.forward = {0, 0, 1};
    std::vector<SmokePuff> cloud;
    for (int i = 0; i < 500; ++i)  // old, big puffs from 1.2 m to 7 m ahead
        cloud.push_back(PuffAt({static_cast<float>(i % 5) - 2, 1, 1.2f + static_cast<float>(i) * 0.0116f}, 1.6f));
    const SmokeLayout::Budget budgets[] = {{500, 12, 1}, {200, 1.2f, 0.5f}, {60, 0.5f, 0.5f}};
    for (const auto& b : budgets) {
        SmokeLayout layout;
        layout.Build(cloud, view, b);
        EXPECT_LE(layout.sprites().size(), static_cast<size_t>(b.maxPuffs));
        EXPECT_LE(layout.fill(), b.fillScreens * 1.001f) << b.maxPuffs;
        EXPECT_GT(layout.fill(), b.fillScreens * 0.5f) << "the cloud still shows";
        for (const SmokeSprite& s : layout.sprites()) {
            const float depth = s.center.z - view.eye.z;
            EXPECT_LE(s.radius, b.maxScreenRadius * depth * view.tanHalfFov * 1.001f);
            EXPECT_GE(s.center.z, cloud[cloud.size() - static_cast<size_t>(b.maxPuffs)].position.z) << "the newest";
        }
    }
    // The same puffs seen from 30 m away are small: nothing is shrunk.
    view.eye = {0, 1, -30};
    SmokeLayout far;
    far.Build(cloud, view, {});
    EXPECT_FLOAT_EQ(far.sprites().front().radius, cloud.front().radius());
}

TEST(FrameClock, RunsFixedFramesAndCapsTheCatchUp) {
    FrameClock clock(1.0 / 60);
    EXPECT_EQ(clock.Advance(1.0 / 120), 0);
    EXPECT_EQ(clock.Advance(1.0 / 120 + 1e-9), 1);
    EXPECT_EQ(clock.Advance(3.0 / 60 + 1e-6), 3);
    EXPECT_EQ(clock.Advance(2.0), FrameClock::kMaxCatchUp) << "a stall is not fast-forwarded";
    EXPECT_EQ(clock.Advance(0), 0) << "and its backlog is dropped";
    // A display drawing 8 frames a second still plays 60 game frames a second.
    int frames = 0;
    for (int draw = 0; draw < 8; ++draw) frames += clock.Advance(1.0 / 8);
    EXPECT_EQ(frames, 60);
}

// Pictures drawn in a second of steps under each cap: the game's 60 steps arrive with timer
// jitter of up to a millisecond either way; each step draws when the cap lets it. A drawing
// slow enough to take most of the period (28 ms at a cap of 30) still keeps the rate.
TEST(FrameCap, HoldsThePicturesASecondToTheCapAtTheStepsTheyFallOn) {
    const struct {
        int cap;
        double drawSeconds;
        int pictures;
    } cases[] = {{60, 0, 60}, {0, 0, 60}, {120, 0, 60}, {30, 0, 30}, {20, 0, 20}, {30, 0.028, 30}};
    for (const auto& c : cases) {
        FrameCap cap;
        cap.SetCap(c.cap);
        int pictures = 0;
        double busyUntil = 0;
        for (int step = 0; step < 60; ++step) {
            const double jitter = (step % 3 - 1) * 0.001;
            const double now = std::max(step / 60.0 + jitter, busyUntil);
            if (!cap.Due(now)) continue;
            cap.Started(now);
            busyUntil = now + c.drawSeconds;
            ++pictures;
        }
        EXPECT_EQ(pictures, c.pictures) << "cap " << c.cap << ", drawing " << c.drawSeconds << " s";
    }
}

}  // namespace
}  // namespace cs
