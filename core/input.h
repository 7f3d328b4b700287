#pragma once
// Input state for one frame, filled by the front end (or the script driver) before the
// frame runs and read by components during it. Screen positions are in pixels with the
// origin at the top-left corner, y pointing down.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/pad_controls.h"
#include "core/screen_metrics.h"
#include "core/vec.h"

namespace cs {

// Physical keys the game knows; names follow SDL's key names ("A", "Space", "Left", "F12").
// clang-format off
enum class Key : uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Return, Escape, Tab, Backspace,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

// Case-insensitive SDL key name to Key; Key::Unknown when the name is not known.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;
};

// What a pointer (the mouse as pointer 0, fingers 1..n) did, in arrival order, for the UI's
// buttons, toggles and sliders (UiPointer). Move also carries the mouse hovering unpressed.
struct PointerAction {
    enum class Kind { Down, Move, Up, Cancel, CancelAll } kind = Kind::Move;
    int pointer = 0;
    Vec2 position;
};

// The kind of control a driver steers with: keys (full on or off), the on-screen buttons
// and wheel, or a gamepad's stick.
enum class ControllerType { Keyboard, Mobile, Pad };

// Driving input from a script, the autopilot switch, or a gamepad.
struct DriveCommand {
    bool active = false;  // when false, the vehicle reads the keyboard and touch controls
    float throttle = 0;   // -1..1, negative brakes and reverses
    float steer = 0;      // -1 (left)..1 (right)
    float handbrake = 0;  // 0..1
    // What the command stands for: a script's drive counts as the keyboard unless it names
    // another device; the gamepad writes Pad. The car shapes it as that device's input.
    ControllerType device = ControllerType::Keyboard;
    bool autopilot = false;
};

// The keys that drive the car: a primary each, which the player may rebind, and the WASD
// alternates, dropped where a rebinding put another action on them.
struct DriveKeys {
    Key throttle = Key::Up, brake = Key::Down, left = Key::Left, right = Key::Right, handbrake = Key::Space;
    Key throttleAlt = Key::W, brakeAlt = Key::S, leftAlt = Key::A, rightAlt = Key::D;
};

class Input {
public:
    // ---- queries (components) ----
    bool GetKey(Key key) const { return held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return down_[Index(key)]; }
    bool GetKeyUp(Key key) const { return up_[Index(key)]; }
    bool anyKeyDown() const { return anyDown_; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The i-th touch of this frame; a default touch when i is out of range.
    Touch GetTouch(int index) const;

    // Primary pointer (left mouse button, or the first finger).
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseScrollDelta() const { return scroll_; }

    // "Horizontal", "Vertical" (keys, smoothed), "Mouse X", "Mouse Y" (pointer motion),
    // "Mouse ScrollWheel". Unknown names read 0.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;

    Vec2 screenSize() const { return screenSize_; }
    // Its density, safe area and pointer kind (core/screen_metrics.h).
    const ScreenMetrics& screenMetrics() const { return screenMetrics_; }
    // Finger id that the mouse pointer uses when it acts as a touch.
    static constexpr int kPointerFinger = 0;

    DriveCommand drive;
    // The device's accelerometer (a phone's), m/s² in SDL's axes for the device held upright:
    // x to the right of the screen, y up it, z out of it; gravity reads as +9.8 away from the
    // ground. Empty where there is none (the desktop). The front end writes it every frame.
    std::optional<Vec3> accelerometer;
    const DriveKeys& driveKeys() const { return driveKeys_; }
    void SetDriveKeys(const DriveKeys& keys) { driveKeys_ = keys; }

    // The game pad: what it reads now, its buttons' edges this frame, and the player's
    // settings for it (which the front end's pad reads every frame).
    const PadReading& pad() const { return pad_; }
    bool GetPadButtonDown(PadButton button) const;
    bool anyPadButtonDown() const { return anyPadDown_; }
    // The action's button (for the handbrake also its second one) went down this frame.
    bool GetPadActionDown(PadAction action) const;
    const PadControls& padControls() const { return padControls_; }
    void SetPadControls(const PadControls& controls) { padControls_ = controls; }

    // ---- feeding (front ends, script driver) ----
    void SetScreenSize(Vec2 size) { screenSize_ = size; }
    void SetScreenMetrics(const ScreenMetrics& metrics) { screenMetrics_ = metrics; }
    void KeyEvent(Key key, bool pressed);
    void MouseButtonEvent(int button, bool pressed, Vec2 position);
    void MouseMotion(Vec2 position, Vec2 delta);
    void ScrollEvent(Vec2 delta) { scroll_ = scroll_ + delta; }
    void TouchEvent(int fingerId, TouchPhase phase, Vec2 position);
    // The primary pointer: the left mouse button, which also acts as the single touch 0,
    // so screens written for fingers work with a mouse.
    void PointerEvent(bool pressed, Vec2 position);
    void PointerMotion(Vec2 position, Vec2 delta);
    void PadButtonEvent(PadButton button, bool pressed);
    // A stick axis -1..1 or a trigger 0..1.
    void PadAxisEvent(PadAxis axis, float value);
    // The pad went away (or the window lost the focus, when the pad's events stop coming):
    // its buttons read released and its stick and triggers at rest.
    void ReleasePad();
    // Releases everything that is held (focus lost), the pad too.
    void ReleaseAll();

    // ---- engine ----
    // Advances the smoothed axes by one frame (unscaled seconds).
    void BeginFrame(float dt);
    // The pointer actions since the last call, for the UI; the queue is left empty.
    std::vector<PointerAction> TakePointerActions();
    // Clears this frame's edges and deltas; touches that ended are dropped.
    void EndFrame();

private:
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    float RawHorizontal() const;
    float RawVertical() const;

    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    std::array<bool, kKeys> held_{}, down_{}, up_{};
    bool anyDown_ = false;
    std::vector<Touch> touches_;
    std::vector<PointerAction> pointerActions_;
    std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    Vec2 mousePosition_, mouseDelta_, scroll_, screenSize_{1280, 720};
    ScreenMetrics screenMetrics_;
    float horizontal_ = 0, vertical_ = 0;
    DriveKeys driveKeys_;
    PadReading pad_;
    std::array<bool, kPadButtons> padDown_{};
    bool anyPadDown_ = false;
    PadControls padControls_;
};

}  // namespace cs
