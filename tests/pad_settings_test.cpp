// The settings' pad panel: a pad button pressed while a row waits becomes that action's and
// is kept in the profile by its name, a button taken from another action swaps with it, the
// pad's Back and the Escape key cancel, the steppers and the toggle are kept and reach the
// engine's input, Reset brings every default back, and in a run the rebound button fires.
#include <gtest/gtest.h>

#include <string>

#include "common/profile_keys.h"
#include "game_fixture.h"
#include "menu/pad_settings.h"
#include "settings/stored_pad.h"

namespace cs {
namespace {

using Game = testing::GameFixture;

struct PadPanel : Game {
    PadPanel() {
        OpenGarage();
        Click("setting_btn");
        Click("ShowControls");
        Click("ShowPad");
    }
    std::string Label(const char* text) { return engine.scenes().active()->Find(text)->Get<Text>()->text; }
    void PressPad(PadButton button) {
        engine.input().PadButtonEvent(button, true);
        Frame();
        engine.input().PadButtonEvent(button, false);
        Frame();
    }
    PadButton Bound(PadAction action) { return engine.input().padControls().button(action); }
    // A click on the toggle where the window draws it.
    void Flip(const char* toggle) {
        UiTree tree;
        tree.Build(engine.uiScenes(), testing::kScreen);
        const ScreenRect* rect = tree.RectOf(engine.scenes().active()->Find(toggle)->Get<Toggle>());
        ASSERT_NE(rect, nullptr) << toggle << " is not drawn";
        ClickAt(rect->center());
    }
    int listening() { return engine.scenes().active()->Find("PadSettings")->Get<PadSettings>()->listening(); }
};

std::string Listen(PadAction action) { return "ListenPad_" + std::to_string(static_cast<int>(action)); }

TEST(PadSettings, APressedPadButtonBecomesTheActionsSwapsAndResets) {
    PadPanel g;
    EXPECT_EQ(g.Label("pad_nitrous_txt"), "X");
    EXPECT_EQ(g.Label("pad_throttle_txt"), "RB");
    g.Click(Listen(PadAction::Nitrous));
    EXPECT_EQ(g.Label("pad_nitrous_txt"), "Press a button");
    g.PressPad(PadButton::Y);
    EXPECT_EQ(g.profile.ReadString(keys::PadNitrous), "Y");
    EXPECT_EQ(g.Label("pad_nitrous_txt"), "Y");
    EXPECT_EQ(g.Bound(PadAction::Nitrous), PadButton::Y);

    // The handbrake's A: the handbrake takes the Y the nitrous gives up.
    g.Click(Listen(PadAction::Nitrous));
    g.PressPad(PadButton::A);
    EXPECT_EQ(g.Label("pad_nitrous_txt"), "A");
    EXPECT_EQ(g.Label("pad_handbrake_txt"), "Y");
    EXPECT_EQ(g.Bound(PadAction::Handbrake), PadButton::Y);

    // B, the second handbrake, given to the pause: it is the pause's alone.
    g.Click(Listen(PadAction::Pause));
    g.PressPad(PadButton::B);
    EXPECT_EQ(g.engine.input().padControls().handbrakeAlt, PadButton::None);

    // The pad's Back, its Guide and the Escape key cancel the wait and keep the button.
    for (PadButton cancel : {PadButton::Back, PadButton::Guide}) {
        g.Click(Listen(PadAction::Brake));
        g.PressPad(cancel);
        EXPECT_EQ(g.Label("pad_brake_txt"), "LB");
        EXPECT_EQ(g.listening(), -1);
    }
    g.Click(Listen(PadAction::Brake));
    g.Press(Key::Escape);
    EXPECT_EQ(g.Label("pad_brake_txt"), "LB");
    EXPECT_TRUE(g.Shown("pad_panel")) << "Escape ends the wait, not the panel";
    EXPECT_EQ(g.listening(), -1);

    g.Click("DeadZoneUp");
    g.Click("SensitivityDown");
    g.Flip("throttleButtonsToggle");
    g.Click("ResetPad");
    const PadControls defaults;
    EXPECT_EQ(g.engine.input().padControls().buttons, defaults.buttons);
    EXPECT_EQ(g.engine.input().padControls().handbrakeAlt, PadButton::B);
    EXPECT_EQ(g.engine.input().padControls().deadZonePercent, defaults.deadZonePercent);
    EXPECT_EQ(g.profile.ReadString(keys::PadHandbrake), "A");
    EXPECT_EQ(g.Label("dead_zone_txt"), "15%");
    EXPECT_FALSE(g.engine.scenes().active()->Find("throttleButtonsToggle")->Get<Toggle>()->isOn);
}

TEST(PadSettings, TheSteppersStopAtTheirEndsAndEverySettingReachesTheInput) {
    PadPanel g;
    for (int i = 0; i < 20; ++i) g.Click("DeadZoneUp");
    EXPECT_EQ(g.Label("dead_zone_txt"), "50%");
    EXPECT_EQ(g.profile.ReadInt(keys::PadDeadZone), 50);
    g.Click("DeadZoneDown");
    EXPECT_EQ(g.engine.input().padControls().deadZonePercent, 45);
    for (int i = 0; i < 20; ++i) g.Click("SensitivityDown");
    EXPECT_EQ(g.Label("sensitivity_txt"), "50%");
    g.Click("SensitivityUp");
    EXPECT_EQ(g.engine.input().padControls().sensitivityPercent, 60);
    g.Flip("throttleButtonsToggle");
    EXPECT_EQ(g.profile.ReadInt(keys::PadThrottleButtons), 1);
    EXPECT_TRUE(g.engine.input().padControls().throttleOnButtons);

    // Back in the garage after a restart: the panel opens on the stored settings.
    g.Click("ClosePad");
    g.engine.input().SetPadControls({});
    g.OpenGarage();
    EXPECT_EQ(g.engine.input().padControls().sensitivityPercent, 60);
    EXPECT_TRUE(g.engine.scenes().active()->Find("throttleButtonsToggle")->Get<Toggle>()->isOn);
}

TEST(PadSettings, StoredButtonsFallBackWhenTheyCannotBeUsed) {
    const PadControls defaults;
    const struct {
        const char* name;
        const char* nitrous;
        const char* handbrake;
        PadButton nitrousWanted, handbrakeWanted;
    } cases[] = {
        {"nothing stored", nullptr, nullptr, PadButton::X, PadButton::A},
        {"a rebound pair", "Y", "DPadDown", PadButton::Y, PadButton::DPadDown},
        {"an unknown name", "Paddle1", "B", PadButton::X, PadButton::B},
        {"a reserved button", "Back", "Guide", PadButton::X, PadButton::A},
        // The handbrake's stored X clashes with nothing before it; the nitrous, after it, falls
        // back to its default X, which the handbrake holds, so it takes the first free button.
        {"a default already taken", nullptr, "X", PadButton::A, PadButton::X},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StderrLog log(false);
        ProfileStore profile(log);
        profile.OpenInMemory();
        if (c.nitrous) profile.WriteString(keys::PadNitrous, c.nitrous);
        if (c.handbrake) profile.WriteString(keys::PadHandbrake, c.handbrake);
        const PadControls pad = ReadPadControls(profile);
        EXPECT_EQ(pad.button(PadAction::Nitrous), c.nitrousWanted);
        EXPECT_EQ(pad.button(PadAction::Handbrake), c.handbrakeWanted);
        for (int a = 0; a < kPadActions; ++a)
            for (int b = a + 1; b < kPadActions; ++b) EXPECT_NE(pad.buttons[size_t(a)], pad.buttons[size_t(b)]);
        const bool altTaken = pad.handbrakeAlt == PadButton::None;
        EXPECT_EQ(altTaken, c.nitrousWanted == PadButton::B || c.handbrakeWanted == PadButton::B);
    }
    StderrLog log(false);
    ProfileStore profile(log);
    profile.OpenInMemory();
    profile.WriteInt(keys::PadDeadZone, 400);
    profile.WriteInt(keys::PadSensitivity, -7);
    profile.WriteString(keys::PadThrottleButtons, "yes");  // a text where a number belongs
    const PadControls pad = ReadPadControls(profile);
    EXPECT_EQ(pad.deadZonePercent, PadControls::kDeadZoneMax);
    EXPECT_EQ(pad.sensitivityPercent, PadControls::kSensitivityMin);
    EXPECT_EQ(pad.throttleOnButtons, defaults.throttleOnButtons);
}

TEST(PadSettings, InARunTheReboundButtonsFireTheNitrousAndThePause) {
    PadPanel g;
    g.Click(Listen(PadAction::Nitrous));
    g.PressPad(PadButton::DPadUp);
    g.Click(Listen(PadAction::Pause));
    g.PressPad(PadButton::Y);
    g.Click("ClosePad");
    g.profile.WriteInt(keys::NitrousCount, 3);
    g.StartTrack(1);
    ASSERT_TRUE(g.WaitShown("pause", 10));
    g.PressPad(PadButton::X);
    EXPECT_EQ(g.profile.ReadInt(keys::NitrousCount), 3) << "X fires the nitrous no more";
    g.PressPad(PadButton::DPadUp);
    EXPECT_EQ(g.profile.ReadInt(keys::NitrousCount), 2);
    g.PressPad(PadButton::Start);
    EXPECT_FALSE(g.Shown("pause_panel"));
    g.PressPad(PadButton::Y);
    EXPECT_TRUE(g.Shown("pause_panel"));
    g.PressPad(PadButton::Y);
    EXPECT_FALSE(g.Shown("pause_panel")) << "the pause button also continues";
}

}  // namespace
}  // namespace cs
