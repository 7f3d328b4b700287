// Handling: drifting-now over the whole circle and its least speed, the slide steering and
// the keys' ramp, brakes,
// engine braking and the parked hold, and what the anti-roll bars do with load-sensitive
// tires. Each case drives one car of the catalogue on the flat plain of the drift-feel rig.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "cars/car_catalog.h"
#include "engine/game_object.h"
#include "engine/rigidbody.h"
#include "handling/car_figures.h"
#include "handling/drift_rig.h"
#include "vehicle/driving_input.h"
#include "vehicle/vehicle_controller.h"
#include "vehicle/vehicle_settings.h"
#include "vehicle/wheel_collider.h"

namespace cs {
namespace {

Rigidbody& Body(DriftRig& rig) { return *rig.car().gameObject().Get<Rigidbody>(); }
DrivingInput& DriveOf(DriftRig& rig) { return *rig.car().gameObject().Get<DrivingInput>(); }

// Keeps the car travelling at `kmh`, `travelDeg` to the right of its nose, not turning.
void HoldTravel(DriftRig& rig, float travelDeg, float kmh) {
    const Transform& t = rig.car().transform();
    const float a = travelDeg * kDegToRad;
    Body(rig).SetVelocity((t.forward() * std::cos(a) + t.right() * std::sin(a)) * (kmh / 3.6f));
    Body(rig).SetAngularVelocity({});
}

TEST(HandlingTest, AnglesReadOverTheWholeCircleAndASpinIsNeverADrift) {
    struct Case {
        float travelDeg;
        bool drifts;
    };
    for (const Case c : {Case{30, true}, Case{-45, true}, Case{120, false}, Case{-150, false}, Case{180, false}}) {
        SCOPED_TRACE(c.travelDeg);
        DriftRig rig(0);
        rig.TakeWheel();
        bool drifted = false;
        for (int i = 0; i < 30; ++i) {
            HoldTravel(rig, c.travelDeg, 50);
            rig.Frame();
            drifted |= rig.car().isDrifting();
        }
        EXPECT_NEAR(std::fabs(rig.car().driftAngleDeg()), std::fabs(c.travelDeg), 4);
        if (std::fabs(c.travelDeg) < 170) {
            EXPECT_EQ(rig.car().driftAngleDeg() < 0, c.travelDeg < 0);
        }
        EXPECT_EQ(drifted, c.drifts);
        if (!c.drifts) continue;
        // Swung on past 100 degrees the drift ends at once: a spin scores nothing.
        HoldTravel(rig, c.travelDeg < 0 ? -130.0f : 130.0f, 50);
        rig.Frame();
        EXPECT_FALSE(rig.car().isDrifting());
    }
}

TEST(HandlingTest, SlideSteeringActsOnlyOnASlideGoingForwardsAndFollowsTheDriversHands) {
    const float maxSteer = DrivingInput{}.maxSteerDeg, fadeSpeed = DrivingInput{}.steerFadeSpeed;
    const auto range = [&](float kmh) {
        const float f = kmh / 3.6f / fadeSpeed;
        return maxSteer / (1 + f * f);
    };
    {
        SCOPED_TRACE("a grip corner at 100 km/h");
        DriftRig rig(0);
        DriveCommand& drive = rig.engine().input().drive;
        drive = {.active = true, .throttle = 1};
        while (rig.forwardSpeedKmh() < 100) rig.Frame();
        drive.steer = 0.5f;
        drive.throttle = 0.3f;
        rig.Seconds(2);
        EXPECT_EQ(DriveOf(rig).SlideShare(), 0);
        EXPECT_NEAR(rig.car().steerAngleDeg(), 0.5f * range(rig.groundSpeedKmh()), 0.1f);
    }
    {
        SCOPED_TRACE("reversing with the wheel turned");
        DriftRig rig(0);
        DriveCommand& drive = rig.engine().input().drive;
        drive = {.active = true, .throttle = -1, .steer = 1};
        while (rig.forwardSpeedKmh() > -15) rig.Frame();
        EXPECT_EQ(DriveOf(rig).SlideShare(), 0);
        EXPECT_NEAR(rig.car().steerAngleDeg(), range(rig.groundSpeedKmh()), 0.5f);
    }
    {
        SCOPED_TRACE("a handbrake slide");
        DriftRig rig(0);
        rig.Launch(60);
        rig.Hold({.up = true, .left = true, .space = true});
        rig.Seconds(0.5f);
        rig.Hold({.up = true});
        rig.Seconds(0.3f);
        ASSERT_GT(rig.car().rearSlipAngleDeg(), 12);
        EXPECT_EQ(DriveOf(rig).SlideShare(), 1);
        // Toward the travel (on the right) a counter-steer turns the wheels further than no
        // steering does, a turn toward the corner less; a lifted throttle asks for a narrower
        // slide, so the wheels follow the travel further too.
        const float none = DriveOf(rig).SlideSteerDeg(ControllerType::Keyboard, 0, 1);
        EXPECT_GT(none, 5);
        EXPECT_GT(DriveOf(rig).SlideSteerDeg(ControllerType::Keyboard, 1, 1), none + 3);
        EXPECT_LT(DriveOf(rig).SlideSteerDeg(ControllerType::Keyboard, -1, 1), none - 3);
        EXPECT_GT(DriveOf(rig).SlideSteerDeg(ControllerType::Keyboard, 0, 0), none + 3);
    }
}

TEST(HandlingTest, AHeldKeyTurnsTheWheelsOverAMomentThatGrowsWithSpeed) {
    // Seconds until the wheels reach 95% of where a held key takes them, rolling at `kmh`.
    const auto rampSeconds = [](float kmh) {
        DriftRig rig(0);
        rig.Launch(kmh);
        rig.Hold({.left = true});
        float first = 0;
        for (int frame = 1; frame <= 120; ++frame) {
            rig.Frame();
            if (first == 0 && rig.car().steerAngleDeg() < 0) first = rig.car().steerAngleDeg();
        }
        DriftRig again(0);
        again.Launch(kmh);
        again.Hold({.left = true});
        const float target = [&] {
            DriftRig held(0);
            held.Launch(kmh);
            held.Hold({.left = true});
            held.Seconds(1);
            return held.car().steerAngleDeg();
        }();
        for (int frame = 1; frame <= 120; ++frame) {
            again.Frame();
            if (again.car().steerAngleDeg() <= 0.95f * target) return static_cast<float>(frame) / 60;
        }
        return 2.0f;
    };
    const float slow = rampSeconds(10), fast = rampSeconds(80);
    EXPECT_LT(slow, 0.25f);
    EXPECT_GT(fast, 0.35f);
    EXPECT_LT(fast, 0.7f);
}

TEST(HandlingTest, TurningOnTheSpotScoresNoDriftHoweverWide) {
    // The tail swung 40 degrees out: a drift at 30 km/h, none at 20 (a donut).
    for (const float kmh : {20.0f, 30.0f}) {
        SCOPED_TRACE(kmh);
        DriftRig rig(0);
        rig.TakeWheel();
        bool drifted = false;
        for (int i = 0; i < 60; ++i) {
            HoldTravel(rig, 40, kmh);
            rig.Frame();
            drifted |= rig.car().isDrifting();
        }
        EXPECT_EQ(drifted, kmh > 25);
    }
}

TEST(HandlingTest, AScriptDriveSteersExactlyAsTheKeysDoWhateverLayoutTheGameSet) {
    // A handbrake entry and a held counter-steer, once by keys and once by the script's drive.
    struct Step {
        HeldKeys keys;
        float seconds;
    };
    const Step steps[] = {
        {{.up = true}, 3}, {{.up = true, .left = true, .space = true}, 0.45f}, {{.up = true, .right = true}, 2}};
    const auto run = [&](bool script) {
        DriftRig rig(0);
        VehicleSettings::Instance().controllerType = ControllerType::Mobile;  // as a track sets it
        for (const Step& s : steps) {
            if (script) {
                const float steer = (s.keys.right ? 1.0f : 0.0f) - (s.keys.left ? 1.0f : 0.0f);
                rig.engine().input().drive = {
                    .active = true, .throttle = 1, .steer = steer, .handbrake = s.keys.space ? 1.0f : 0.0f};
            } else {
                rig.Hold(s.keys);
            }
            rig.Seconds(s.seconds);
        }
        EXPECT_EQ(DriveOf(rig).steeringDevice(), ControllerType::Keyboard);
        EXPECT_TRUE(rig.car().isDrifting());
        return std::make_pair(rig.position(), rig.car().transform().rotation());
    };
    const auto keys = run(false), script = run(true);
    EXPECT_EQ(std::memcmp(&keys.first, &script.first, sizeof(Vec3)), 0);
    EXPECT_EQ(std::memcmp(&keys.second, &script.second, sizeof(Quat)), 0);
    VehicleSettings::Instance().Reset();
}

TEST(HandlingTest, EveryCarStopsFromHundredWithinFortyMetresTheFrontsAtTheirLimitFirst) {
    for (int car = 0; car < kCarCount; ++car) {
        SCOPED_TRACE(CarCatalog(car).name);
        DriftRig rig(car);
        rig.TakeWheel();
        rig.Launch(100);
        rig.car().throttleInput = -1;
        const Vec3 start = rig.position();
        // The share of its grip each axle uses; below 5 km/h the pedal turns into reverse.
        float frontMost = 0, rearAhead = 0;
        while (rig.forwardSpeedKmh() > 5) {
            rig.Frame();
            const auto& w = rig.car().wheels;
            const float front = std::min(w[0]->state.forwardSlip, w[1]->state.forwardSlip);
            const float rear = std::max(w[2]->state.forwardSlip, w[3]->state.forwardSlip);
            frontMost = std::max(frontMost, front);
            rearAhead = std::max(rearAhead, rear - front);
        }
        while (rig.forwardSpeedKmh() > 0.5f) rig.Frame();
        EXPECT_LT(Distance(start, rig.position()), 40.0f);
        EXPECT_GT(frontMost, 0.99f);
        EXPECT_LT(rearAhead, 1e-4f) << "a rear tire reached further into its grip than the fronts";
    }
}

TEST(HandlingTest, LetGoTheEngineBrakesTheCarToAGentleStopAndALittleThrottleMovesItOff) {
    for (int car : {0, 6}) {
        SCOPED_TRACE(CarCatalog(car).name);
        const RollingFigures f = MeasureRollingFigures(car);
        EXPECT_LT(f.coastFrom20Metres, 25.0f);
        EXPECT_LT(f.stopJoltG, 0.15f);
        EXPECT_LT(f.rollAfterReverseMetres, 35.0f);
        EXPECT_GT(f.leastMovingThrottle, 0.0f);
        EXPECT_LE(f.leastMovingThrottle, 0.15f);
    }
    // Lifting at speed slows the car more with the engine running than with it off.
    const auto speedAfterLift = [](bool engine) {
        DriftRig rig(0);
        rig.TakeWheel();
        rig.car().engineRunning = engine;
        rig.Launch(80);
        rig.Seconds(3);
        return rig.forwardSpeedKmh();
    };
    EXPECT_LT(speedAfterLift(true), speedAfterLift(false) - 5);
    // Asked for no throttle, a standing car stays where it is.
    DriftRig parked(0);
    const Vec3 at = parked.position();
    parked.Seconds(3);
    EXPECT_LT(Distance(at, parked.position()), 0.02f);
}

TEST(HandlingTest, TheStifferAntiRollBarTakesGripFromItsAxle) {
    // Grip per load falls as load rises, so the axle that takes more of the load moved across
    // in a corner loses grip: a stiff rear bar frees the tail, a stiff front bar holds it.
    // With grip proportional to load the bars would hardly matter.
    const auto rearSlip = [](float front, float rear, float loadSensitivity) {
        DriftRig rig(3);
        rig.TakeWheel();
        VehicleController& car = rig.car();
        car.definition.antiRollFront = front;
        car.definition.antiRollRear = rear;
        car.definition.loadSensitivity = loadSensitivity;
        rig.Launch(45);
        car.steerInput = 0.15f;
        float sum = 0;
        for (int i = 0; i < 240; ++i) {
            car.throttleInput = Clamp(0.3f * (45 - rig.groundSpeedKmh()) + 0.2f, 0, 1);
            rig.Frame();
            if (i >= 120) sum += std::fabs(rig.rearSlideDeg());
        }
        return sum / 120;
    };
    const float sensitivity = CarCatalog(3).loadSensitivity;
    ASSERT_GT(sensitivity, 0);
    EXPECT_GT(rearSlip(0, 20000, sensitivity), rearSlip(20000, 0, sensitivity) + 1);
    EXPECT_LT(std::fabs(rearSlip(0, 20000, 0) - rearSlip(20000, 0, 0)), 0.5f);
}

}  // namespace
}  // namespace cs
