// The pad's driving input as a pure function of what it reads and the player's settings:
// the stick's dead zone and sensitivity curve, the throttle on the triggers or on buttons,
// full lock always reaching 1, and nothing a pad or a profile can hold making a NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/pad_controls.h"

namespace cs {
namespace {

// Tables of readings and settings go through PadSteer and MapPad, and the button names are then
// checked in both directions. No engine or profile is needed, as the settings are passed in as
// plain values and each row stands on its own. PadSteer turns a stick position, with its dead zone
// and sensitivity in percent, into signed steering from -1 to 1. MapPad takes a whole reading with
// a PadControls and gives the throttle, the handbrake and whether the pad is in use.
TEST(PadControls, TheStickSteersThroughItsDeadZoneAndSensitivity) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The expected values stretch what lies past the dead zone back to 0..1, then raise it to the
    // power 100 / sensitivity, keeping the sign. At 0.575 with 15%, (0.575 - 0.15) / 0.85 = 0.5. A
    // sensitivity of 50 squares 0.5 to 0.25, and 200 takes the root of 0.25, 0.5. A dead zone of
    // 90 counts as 50, so 0.55 gives 0.05 / 0.5 = 0.1.
    const struct {
        const char* name;
        float stick;
        int deadZone, sensitivity;
        float steer;
    } cases[] = {
        {"centred", 0, 15, 100, 0},
        {"inside the dead zone", 0.14f, 15, 100, 0},
        {"at its edge", -0.15f, 15, 100, 0},
        {"half way past it, in proportion", 0.575f, 15, 100, 0.5f},
        {"no dead zone", -0.3f, 0, 100, -0.3f},
        {"full lock", 1, 15, 100, 1},
        {"full lock, wide dead zone, finest curve", -1, 50, 50, -1},
        {"full lock, quickest curve", 1, 0, 200, 1},
        {"past full lock (SDL's -32768)", -1.00003f, 15, 100, -1},
        {"finer around the centre", 0.5f, 0, 50, 0.25f},
        {"quicker around the centre", 0.25f, 0, 200, 0.5f},
        {"a dead zone past its range is its most", 0.55f, 90, 100, 0.1f},
        {"a sensitivity past its range is its most", 0.25f, 0, 1000, 0.5f},
        {"a sensitivity below its range is its least", 0.5f, 0, -5, 0.25f},
        {"NaN reads as centred", nan, 15, 100, 0},
        {"infinity reads as centred", inf, 15, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const float steer = PadSteer(c.stick, c.deadZone, c.sensitivity);
        EXPECT_NEAR(steer, c.steer, 1e-5f);
        EXPECT_TRUE(std::isfinite(steer));
    }
    // The curve never turns back: more stick is never less steering, at any setting.
    for (int sensitivity : {50, 100, 200})
        for (int deadZone : {0, 25, 50}) {
            // Starts over for each pair of settings, as the sweep does. Beginning at 0 also rules
            // out negative steering from a stick pushed to the positive side.
            float last = 0;
            for (int i = 0; i <= 100; ++i) {
                const float steer = PadSteer(static_cast<float>(i) / 100, deadZone, sensitivity);
                EXPECT_GE(steer, last) << deadZone << "% " << sensitivity << "% at " << i;
                last = steer;
            }
        }
}

TEST(PadControls, TheThrottleComesFromTheTriggersOrFromItsButtons) {
    PadControls triggers;
    PadControls buttons;
    buttons.throttleOnButtons = true;
    // Only the listed buttons are held, and a trigger that is not given is at rest, so each row
    // shows just what it tests.
    auto held = [](std::initializer_list<PadButton> pressed, float rt = 0, float lt = 0) {
        PadReading r;
        r.rightTrigger = rt;
        r.leftTrigger = lt;
        for (PadButton b : pressed) r.held[static_cast<size_t>(b)] = true;
        return r;
    };
    // Each row points at one of the two settings above, which differ only in throttleOnButtons.
    // The brake counts against the throttle, so both triggers pulled fully give 1 - 1 = 0, and the
    // brake alone gives -1.
    const struct {
        const char* name;
        PadReading pad;
        const PadControls* controls;
        float throttle, handbrake;
        // Not the same as a non-zero result: both triggers pulled cancel out to 0, yet the pad is
        // in use. Input that is ignored, such as a trigger at 0.1 or the throttle button while on
        // triggers, leaves this false.
        bool inUse;
    } cases[] = {
        {"at rest", held({}), &triggers, 0, 0, false},
        {"right trigger all the way", held({}, 1), &triggers, 1, 0, true},
        {"a trigger resting a little open", held({}, 0.1f), &triggers, 0, 0, false},
        {"left trigger brakes", held({}, 0, 1), &triggers, -1, 0, true},
        {"both triggers", held({}, 1, 1), &triggers, 0, 0, true},
        {"a NaN trigger", held({}, std::numeric_limits<float>::quiet_NaN()), &triggers, 0, 0, false},
        {"on triggers the throttle button does nothing", held({PadButton::RightShoulder}), &triggers, 0, 0, false},
        {"on buttons the trigger does nothing", held({}, 1), &buttons, 0, 0, false},
        {"throttle button", held({PadButton::RightShoulder}), &buttons, 1, 0, true},
        {"brake button", held({PadButton::LeftShoulder}), &buttons, -1, 0, true},
        {"handbrake", held({PadButton::A}), &triggers, 0, 1, true},
        {"the second handbrake", held({PadButton::B}), &buttons, 0, 1, true},
        {"nitrous is no driving input", held({PadButton::X, PadButton::Start}), &triggers, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PadDrive d = MapPad(c.pad, *c.controls);
        EXPECT_FLOAT_EQ(d.throttle, c.throttle);
        EXPECT_FLOAT_EQ(d.handbrake, c.handbrake);
        EXPECT_EQ(d.inUse, c.inUse);
    }
    // Rebound: the throttle on Y, and no second handbrake.
    PadControls rebound = buttons;
    // The copy comes from the button settings, since on triggers a throttle button is not read at
    // all.
    rebound.buttons[static_cast<size_t>(PadAction::Throttle)] = PadButton::Y;
    rebound.handbrakeAlt = PadButton::None;
    EXPECT_FLOAT_EQ(MapPad(held({PadButton::Y}), rebound).throttle, 1);
    // The new binding replaces the old one, so RightShoulder must no longer give any throttle.
    EXPECT_FLOAT_EQ(MapPad(held({PadButton::RightShoulder, PadButton::B}), rebound).throttle, 0);
    // With the second handbrake set to None, B drives nothing and must not mark the pad as in use.
    EXPECT_FALSE(MapPad(held({PadButton::B}), rebound).inUse);
}

TEST(PadControls, ButtonsKeepTheirStoredNames) {
    for (int i = 0; i < kPadButtons; ++i) {
        const auto b = static_cast<PadButton>(i);
        // Bindings are kept in the profile by name, so a name that did not read back as the same
        // button would lose the player's choice.
        EXPECT_EQ(PadButtonFromName(PadButtonName(b)), b) << PadButtonName(b);
        EXPECT_FALSE(PadButtonLabel(b).empty());
    }
    EXPECT_EQ(PadButtonName(PadButton::LeftShoulder), "LeftShoulder");
    // Letter case is ignored when reading. Otherwise the match is strict: the label LB is not a
    // stored name, and the trailing space in "A " is not trimmed.
    EXPECT_EQ(PadButtonFromName("rightshoulder"), PadButton::RightShoulder);
    for (const char* bad : {"", "Paddle1", "LB", "A "}) EXPECT_EQ(PadButtonFromName(bad), PadButton::None) << bad;
    EXPECT_EQ(PadButtonName(PadButton::None), "");
}

}  // namespace
}  // namespace cs
