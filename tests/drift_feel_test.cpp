// The drift-feel measurement on a few of its drivers: the whole table (every car, all 120
// drivers) is countersteer_drift_feel's; these keep the slowest and the fastest car honest.
#include <gtest/gtest.h>

#include <vector>

#include "handling/drift_trial.h"

namespace cs {
namespace {

// Drivers of KeyboardDriverSet: entries from 50 to 80 km/h, short and long handbrake pulls,
// quick and slow counter-steer, throttle kept or brought back, both turns.
constexpr size_t kDrivers[] = {8, 35, 62, 93, 110};

TEST(DriftFeelTest, KeyboardDriversHoldAHandbrakeDriftWithoutSpinning) {
    const std::vector<KeyboardDriver::Style> drivers = KeyboardDriverSet();
    for (int car : {0, 6}) {
        for (size_t i : kDrivers) {
            SCOPED_TRACE(::testing::Message() << "car " << car << " driver " << i);
            const DriftTrialResult r = RunDriftTrial(car, drivers[i]);
            EXPECT_TRUE(r.held);
            EXPECT_FALSE(r.spun);
            EXPECT_LT(r.widestDeg, 80);
        }
    }
}

TEST(DriftFeelTest, LettingEveryKeyGoStraightensTheCarInAboutASecond) {
    const std::vector<KeyboardDriver::Style> drivers = KeyboardDriverSet();
    for (int car : {0, 6}) {
        SCOPED_TRACE(car);
        const DriftTrialResult r = RunDriftTrial(car, drivers[kDrivers[2]], 2.0f);
        ASSERT_TRUE(r.letGoFromSlide);
        EXPECT_FALSE(r.spun);
        EXPECT_GT(r.letGoSeconds, 0.3f);
        EXPECT_LT(r.letGoSeconds, 1.6f);
    }
}

TEST(DriftFeelTest, ADriverAimingWideHoldsFortyFiveDegrees) {
    KeyboardDriver::Style wide;
    wide.entryKmh = 70;
    wide.handbrakeSeconds = 0.65f;
    wide.targetDeg = 65;
    for (int car : {0, 6}) {
        SCOPED_TRACE(car);
        const DriftTrialResult r = RunDriftTrial(car, wide);
        EXPECT_TRUE(r.held);
        EXPECT_FALSE(r.spun);
        EXPECT_GE(r.heldAngleDeg, 45);
    }
}

}  // namespace
}  // namespace cs
