// A game pad end to end without hardware: one of SDL's virtual game controllers plugged in,
// its events taken by the window's own event pump into the engine's input, the pad panel
// rebinding from them, and the pad's drive command shaped by the stored settings in a run.
#include <SDL.h>
#include <gtest/gtest.h>

#include "common/profile_keys.h"
#include "frontend/gamepad.h"
#include "frontend/sdl_event_pump.h"
#include "game_fixture.h"
#include "menu/pad_settings.h"
#include "settings/stored_pad.h"

namespace cs {
namespace {

// The dummy video driver's window (the pump asks it for the drawable size) and a virtual
// pad with every button and axis of SDL's game controller layout.
struct VirtualPad {
    VirtualPad() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        // SDL drops a pad's events while a window exists and none has the keyboard focus,
        // which a hidden window never gets.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ready = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) == 0;
        if (!ready) return;
        window = SDL_CreateWindow("pad", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Virtual pad";
        index = SDL_JoystickAttachVirtualEx(&desc);
        joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        ready = window && joystick;
    }
    ~VirtualPad() {
        if (joystick) SDL_JoystickClose(joystick);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }
    void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0); }
    // -1..1 on a stick, 0..1 on a trigger.
    void Axis(SDL_GameControllerAxis a, float v) {
        SDL_JoystickSetVirtualAxis(joystick, a, static_cast<Sint16>(v * 32767));
    }

    bool ready = false;
    SDL_Window* window = nullptr;
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

struct PadGame : testing::GameFixture {
    PadGame() : pump(engine.input(), gamepad) {}
    // One frame as the window runs it: SDL's events into the input, the pad's drive, the tick.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            pump.Poll(pad.window);
            gamepad.Feed(engine.input());
            Frame();
        }
    }
    void Tap(SDL_GameControllerButton b) {
        pad.Button(b, true);
        Step();
        pad.Button(b, false);
        Step();
    }

    VirtualPad pad;
    Gamepad gamepad;
    SdlEventPump pump;
};

TEST(FrontendGamepad, AVirtualPadRebindsInTheSettingsAndDrivesWithTheStoredSettings) {
    PadGame g;
    ASSERT_TRUE(g.pad.ready) << SDL_GetError();
    g.OpenGarage();
    g.Step();
    ASSERT_TRUE(g.gamepad.connected()) << "the pad is opened when SDL reports it";
    g.Click("setting_btn");
    g.Click("ShowControls");
    g.Click("ShowPad");
    g.Click("ListenPad_" + std::to_string(static_cast<int>(PadAction::Nitrous)));
    g.Tap(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(g.profile.ReadString(keys::PadNitrous), "Y");
    g.Click("ListenPad_" + std::to_string(static_cast<int>(PadAction::Throttle)));
    g.Tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(g.profile.ReadString(keys::PadThrottle), "DPadUp");
    for (int i = 0; i < 3; ++i) g.Click("DeadZoneUp");      // 30%
    for (int i = 0; i < 10; ++i) g.Click("SensitivityUp");  // 200%: |x|^0.5
    g.Click("ClosePad");

    g.profile.WriteInt(keys::NitrousCount, 3);
    g.StartTrack(1);
    ASSERT_TRUE(g.WaitShown("pause", 10));
    const DriveCommand& drive = g.engine.input().drive;
    g.pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.25f);
    g.Step();
    EXPECT_FALSE(drive.active) << "inside the dead zone the pad is idle";
    g.pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -0.65f);
    g.pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    g.Step();
    ASSERT_TRUE(drive.active);
    EXPECT_EQ(drive.device, ControllerType::Pad);
    EXPECT_NEAR(drive.steer, -0.7071f, 1e-3f);  // half the travel past the dead zone, square-rooted
    EXPECT_FLOAT_EQ(drive.throttle, 1);

    g.Tap(SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(g.profile.ReadInt(keys::NitrousCount), 3) << "X fires the nitrous no more";
    g.Tap(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(g.profile.ReadInt(keys::NitrousCount), 2);

    // Throttle on buttons, set while racing: the trigger stops driving, the rebound button drives.
    g.profile.WriteInt(keys::PadThrottleButtons, 1);
    ApplyPadControls(g.profile, g.engine.input());
    g.pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    g.Step();
    EXPECT_FALSE(drive.active) << "a held trigger no longer counts";
    g.pad.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    g.Step();
    EXPECT_TRUE(drive.active);
    EXPECT_FLOAT_EQ(drive.throttle, 1);

    // Pulled out with the throttle held: the car is handed back.
    SDL_JoystickClose(g.pad.joystick);
    g.pad.joystick = nullptr;
    SDL_JoystickDetachVirtual(g.pad.index);
    g.pad.index = -1;
    g.Step();
    EXPECT_FALSE(g.gamepad.connected());
    EXPECT_FALSE(drive.active);
    EXPECT_FALSE(g.engine.input().pad().Held(PadButton::DPadUp));
}

}  // namespace
}  // namespace cs
