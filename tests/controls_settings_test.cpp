// Rebinding the driving keys in the settings: a pressed key becomes the action's and is kept
// in the profile, a key taken from another action swaps with it, reset brings the defaults
// back, and the car drives on the keys the profile names.
#include <gtest/gtest.h>

#include <string>

#include "common/profile_keys.h"
#include "game_fixture.h"
#include "menu/controls_settings.h"
#include "race/play_manager.h"
#include "settings/stored_keys.h"
#include "vehicle/vehicle_controller.h"

namespace cs {
namespace {

using Game = testing::GameFixture;

struct ControlsPanel : Game {
    ControlsPanel() {
        OpenGarage();
        Click("setting_btn");
        Click("ShowControls");
    }
    std::string Shown(const char* text) { return engine.scenes().active()->Find(text)->Get<Text>()->text; }
};

TEST(ControlsSettings, APressedKeyBecomesTheActionsAndResetBringsTheDefaultsBack) {
    ControlsPanel g;
    EXPECT_EQ(g.Shown("throttle_key_txt"), "Up");
    g.Click("Listen_0");
    EXPECT_EQ(g.Shown("throttle_key_txt"), "Press a key");
    g.Press(Key::I);
    EXPECT_EQ(g.profile.ReadString(keys::KeyThrottle), "I");
    EXPECT_EQ(g.Shown("throttle_key_txt"), "I");
    EXPECT_EQ(g.engine.input().driveKeys().throttle, Key::I);

    // The brake's key: the brake takes the one the throttle gives up.
    g.Click("Listen_0");
    g.Press(Key::Down);
    EXPECT_EQ(g.Shown("throttle_key_txt"), "Down");
    EXPECT_EQ(g.Shown("brake_key_txt"), "I");

    // Escape and the game's own keys cancel the wait and keep the key.
    for (Key reserved : {Key::Escape, Key::F12}) {
        g.Click("Listen_2");
        g.Press(reserved);
        EXPECT_EQ(g.Shown("left_key_txt"), "Left");
    }

    g.Click("ResetKeys");
    EXPECT_EQ(g.Shown("throttle_key_txt"), "Up");
    EXPECT_EQ(g.Shown("brake_key_txt"), "Down");
    EXPECT_EQ(g.engine.input().driveKeys().throttle, Key::Up);
    EXPECT_EQ(g.profile.ReadString(keys::KeyBrake), "Down");
}

// Escape first ends a wait for a key or a pad button, then closes the panel on top: the pad's,
// then the controls', then the settings go back as before.
TEST(ControlsSettings, EscapeEndsAWaitThenClosesThePanelOnTop) {
    ControlsPanel g;
    auto& controls = *g.engine.scenes().active()->FindObjectOfType<ControlsSettings>();
    auto open = [&](const char* name) { return g.Game::Shown(name); };
    g.Click("Listen_0");
    g.Press(Key::Escape);
    EXPECT_EQ(controls.listening(), -1);
    EXPECT_TRUE(open("controls_panel"));
    EXPECT_EQ(g.Shown("throttle_key_txt"), "Up");

    g.Click("ShowPad");
    g.Click("ListenPad_3");
    g.Press(Key::Escape);
    EXPECT_TRUE(open("pad_panel")) << "the first Escape ends the pad's wait";
    g.Press(Key::Escape);
    EXPECT_FALSE(open("pad_panel"));
    EXPECT_TRUE(open("controls_panel"));
    g.Press(Key::Escape);
    EXPECT_FALSE(open("controls_panel"));
    EXPECT_TRUE(open("options_panel")) << "the settings stay open under the panel";
}

TEST(ControlsSettings, StoredKeysFallBackToTheDefaultsWhenTheyCannotDrive) {
    struct Case {
        const char* name;
        const char* throttle;
        const char* brake;
        Key throttleWanted, brakeWanted;
    };
    const Case cases[] = {
        {"no keys stored", nullptr, nullptr, Key::Up, Key::Down},
        {"a rebound pair", "I", "K", Key::I, Key::K},
        {"an unknown name", "Joystick", "K", Key::Up, Key::K},
        {"a reserved key", "Escape", "P", Key::Up, Key::Down},
        {"two actions on one key", "K", "K", Key::K, Key::Down},
        {"the fallback taken too", "Down", "Down", Key::Up, Key::Down},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StderrLog log(false);
        ProfileStore profile(log);
        profile.OpenInMemory();
        if (c.throttle) profile.WriteString(keys::KeyThrottle, c.throttle);
        if (c.brake) profile.WriteString(keys::KeyBrake, c.brake);
        const DriveKeys k = ReadDriveKeys(profile);
        EXPECT_EQ(k.throttle, c.throttleWanted);
        EXPECT_EQ(k.brake, c.brakeWanted);
    }
    // A WASD alternate another action now stands on drives only that action.
    StderrLog log(false);
    ProfileStore profile(log);
    profile.OpenInMemory();
    profile.WriteString(keys::KeyHandbrake, "A");
    const DriveKeys k = ReadDriveKeys(profile);
    EXPECT_EQ(k.handbrake, Key::A);
    EXPECT_EQ(k.leftAlt, Key::Unknown);
    EXPECT_EQ(k.throttleAlt, Key::W);
}

TEST(ControlsSettings, TheCarDrivesOnTheReboundKey) {
    ControlsPanel g;
    g.Click("Listen_0");
    g.Press(Key::I);
    g.Click("CloseControls");
    g.StartTrack(1);
    ASSERT_TRUE(g.WaitShown("pause", 10));  // the countdown is over once the pause button shows
    g.engine.input().KeyEvent(Key::Up, true);
    g.Frames(60);
    const auto* car = PlayManager::man->playerObj->Get<VehicleController>();
    EXPECT_LT(car->currentSpeed(), 2.0f) << "Up drives no more";
    g.engine.input().KeyEvent(Key::Up, false);
    g.engine.input().KeyEvent(Key::I, true);
    g.Frames(90);
    EXPECT_GT(car->currentSpeed(), 10.0f);
}

}  // namespace
}  // namespace cs
