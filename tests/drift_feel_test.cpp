// The drift-feel measurement on a few of its drivers: the whole grid (every car, 4,592 drivers
// each) is countersteer_drift_feel's; these keep the slowest and the fastest car honest.
#include <gtest/gtest.h>

#include <vector>

#include "handling/drift_trial.h"

namespace cs {
namespace {

// Keyboard drivers of the handling grid after a handbrake entry at 60 km/h (0.15 s reactions,
// taps of 0.1 s): each throttle habit that steers holds its drift near what it aims for, and
// holding Up without steering neither holds one nor spins.
KeyboardDriver::Style Driver(float aim, KeyboardDriver::Throttle habit, bool left) {
    KeyboardDriver::Style s;
    s.entryKmh = 60;
    s.counterSeconds = s.reactionSeconds = 0.15f;
    s.tapSeconds = 0.1f;
    s.targetDeg = aim;
    s.throttle = habit;
    s.turnLeft = left;
    return s;
}

TEST(DriftFeelTest, EveryThrottleHabitThatSteersHoldsItsAimAndPowerAloneHoldsNothing) {
    using T = KeyboardDriver::Throttle;
    for (int car : {0, 6}) {
        for (T habit : {T::UpHeld, T::LiftWhenWide, T::OnOffAtAim})
            for (float aim : {35.0f, 45.0f}) {
                SCOPED_TRACE(::testing::Message()
                             << "car " << car << " habit " << static_cast<int>(habit) << " aim " << aim);
                const DriftTrialResult r = RunDriftTrial(car, Driver(aim, habit, aim < 40));
                EXPECT_TRUE(r.held);
                EXPECT_FALSE(r.spun);
                EXPECT_NEAR(r.heldAngleDeg, aim, 10);
            }
        SCOPED_TRACE(::testing::Message() << "car " << car << ", Up and no steering");
        const DriftTrialResult upOnly = RunDriftTrial(car, Driver(35, T::UpOnly, true));
        EXPECT_FALSE(upOnly.held);
        EXPECT_FALSE(upOnly.spun);
    }
}

// Steady is a 3 s stretch inside a 20 degree band anywhere in the drift, not only from its
// start: a quick tapper at 25 degrees with Up held is steady; pumping the throttle at the aim
// holds the drift but swings it wider than that.
TEST(DriftFeelTest, AQuickTapperHoldsASteadyDriftAndPumpingTheThrottleSwingsIt) {
    KeyboardDriver::Style s = Driver(25, KeyboardDriver::Throttle::UpHeld, true);
    s.entryKmh = 50;
    s.tapSeconds = 0.05f;
    const DriftTrialResult held = RunDriftTrial(0, s);
    EXPECT_TRUE(held.held && held.steady);
    s.throttle = KeyboardDriver::Throttle::OnOffAtAim;
    const DriftTrialResult pumped = RunDriftTrial(0, s);
    EXPECT_TRUE(pumped.held);
    EXPECT_FALSE(pumped.steady);
}

TEST(DriftFeelTest, LettingEveryKeyGoStraightensTheCar) {
    for (int car : {0, 6}) {
        SCOPED_TRACE(car);
        const DriftTrialResult r = RunDriftTrial(car, Driver(35, KeyboardDriver::Throttle::UpHeld, true), 2.0f);
        ASSERT_TRUE(r.letGoFromSlide);
        EXPECT_FALSE(r.spun);
        EXPECT_GT(r.letGoSeconds, 0.3f);
        EXPECT_LT(r.letGoSeconds, 2.5f);
    }
}

TEST(DriftFeelTest, AWiderAimHoldsAWiderDrift) {
    for (int car : {0, 6}) {
        SCOPED_TRACE(car);
        const DriftTrialResult narrow = RunDriftTrial(car, Driver(25, KeyboardDriver::Throttle::UpHeld, true));
        const DriftTrialResult wide = RunDriftTrial(car, Driver(55, KeyboardDriver::Throttle::UpHeld, true));
        ASSERT_TRUE(narrow.held && wide.held);
        EXPECT_FALSE(wide.spun);
        EXPECT_GE(wide.heldAngleDeg, 40);
        EXPECT_GE(wide.heldAngleDeg, narrow.heldAngleDeg + 15);
    }
}

}  // namespace
}  // namespace cs
