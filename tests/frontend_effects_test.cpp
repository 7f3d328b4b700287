// Tire smoke and skid marks from sideways slip, and the frame clock's catch-up rule.
#include <gtest/gtest.h>

#include "frontend/frame_clock.h"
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
    for (int i = 0; i <= 60; ++i)
        fx.Step(1.0f / 60, {Tire(slip, grounded, {0, 0, fromZ + static_cast<float>(i) / 6})});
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
    const auto& v = fx.skidMarks()->vertices;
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
    EXPECT_EQ(fx.skidMarks()->vertices.size(), TireEffects::kMaxSegments * 4);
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

}  // namespace
}  // namespace cs
