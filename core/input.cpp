/*
 * Turns device events into the state read during a frame: held flags, one-frame edges, summed
 * motion, touches and a queue of pointer actions. BeginFrame eases the keyboard axes from the keys
 * held at that moment, and EndFrame clears edges and deltas while held state carries over. The
 * left mouse button is also fed through TouchEvent as a finger, so both views of it stay in step.
 * The pointer queue stands outside this cycle: EndFrame leaves it alone and TakePointerActions
 * empties it.
 */
#include "core/input.h"

#include <algorithm>
#include <cctype>

#include "core/text_compare.h"

namespace cs {

namespace {

struct KeyNameEntry {
    Key key;
    std::string_view name;
};

// Read in both directions, by KeyFromName and KeyName, so a name given out by one is understood by
// the other.
constexpr KeyNameEntry kNamedKeys[] = {
    {Key::Space, "Space"},
    {Key::Return, "Return"},
    {Key::Escape, "Escape"},
    {Key::Tab, "Tab"},
    {Key::Backspace, "Backspace"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::LeftShift, "Left Shift"},
    {Key::RightShift, "Right Shift"},
    {Key::LeftCtrl, "Left Ctrl"},
    {Key::RightCtrl, "Right Ctrl"},
    {Key::LeftAlt, "Left Alt"},
    {Key::RightAlt, "Right Alt"},
};

}  // namespace

Key KeyFromName(std::string_view name) {
    if (name.size() == 1) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        // Relies on the letters being consecutive in Key: 'c' becomes 'C', 2 past 'A', and so
        // Key::A + 2. The digits work the same way from Num0.
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Num0) + (c - '0'));
    }
    // A lone "F" has already returned as the letter. "F12" builds n as 1, then 12, and gives F1 +
    // 11; "F13" or "Fx" gives Unknown without reaching the table.
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        int n = 0;
        for (size_t i = 1; i < name.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(name[i]))) return Key::Unknown;
            n = n * 10 + (name[i] - '0');
        }
        if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
        return Key::Unknown;
    }
    // An extra spelling accepted on input only; KeyName answers "Return" for this key.
    if (EqualsIgnoreCase(name, "Enter")) return Key::Return;
    for (const auto& entry : kNamedKeys)
        if (EqualsIgnoreCase(entry.name, name)) return entry.key;
    return Key::Unknown;
}

std::string_view KeyName(Key key) {
    // These are static because the returned view points into them and must outlive the call.
    static const std::string kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static const std::string kDigits = "0123456789";
    static const std::string_view kF[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    const int k = static_cast<int>(key);
    if (key >= Key::A && key <= Key::Z)
        return std::string_view(kLetters).substr(static_cast<size_t>(k - static_cast<int>(Key::A)), 1);
    if (key >= Key::Num0 && key <= Key::Num9)
        return std::string_view(kDigits).substr(static_cast<size_t>(k - static_cast<int>(Key::Num0)), 1);
    if (key >= Key::F1 && key <= Key::F12) return kF[k - static_cast<int>(Key::F1)];
    for (const auto& entry : kNamedKeys)
        if (entry.key == key) return entry.name;
    return "Unknown";
}

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) return {};
    return touches_[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int button) const {
    return button >= 0 && button < 3 && mouseHeld_[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < 3 && mouseDown_[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && mouseUp_[static_cast<size_t>(button)];
}

float Input::RawHorizontal() const {
    float v = 0;
    // An arrow and its letter together still count once, and opposite directions cancel to 0.
    if (GetKey(Key::Left) || GetKey(Key::A)) v -= 1;
    if (GetKey(Key::Right) || GetKey(Key::D)) v += 1;
    return v;
}

float Input::RawVertical() const {
    float v = 0;
    if (GetKey(Key::Down) || GetKey(Key::S)) v -= 1;
    if (GetKey(Key::Up) || GetKey(Key::W)) v += 1;
    return v;
}

float Input::GetAxisRaw(std::string_view name) const {
    if (name == "Horizontal") return RawHorizontal();
    if (name == "Vertical") return RawVertical();
    // Only the two keyboard axes are smoothed, so the other names read the same in both functions.
    return GetAxis(name);
}

float Input::GetAxis(std::string_view name) const {
    // Pointer motion in hundreds of pixels per frame, like a mouse axis with sensitivity 0.1.
    constexpr float kMouseAxisScale = 0.1f;
    if (name == "Horizontal") return horizontal_;
    if (name == "Vertical") return vertical_;
    if (name == "Mouse X") return mouseDelta_.x * kMouseAxisScale;
    if (name == "Mouse Y") return -mouseDelta_.y * kMouseAxisScale;  // up is positive
    if (name == "Mouse ScrollWheel") return scroll_.y * kMouseAxisScale;
    return 0;
}

void Input::KeyEvent(Key key, bool pressed) {
    if (key == Key::Unknown) return;
    const size_t i = Index(key);
    // Only a change of state makes an edge, so a repeated press of a held key adds none. A press
    // and release within one frame leave both edges set with the key no longer held, so a quick
    // tap is still seen.
    if (pressed && !held_[i]) {
        down_[i] = true;
        anyDown_ = true;
    }
    if (!pressed && held_[i]) up_[i] = true;
    held_[i] = pressed;
}

void Input::MouseButtonEvent(int button, bool pressed, Vec2 position) {
    if (button < 0 || button >= 3) return;
    const auto b = static_cast<size_t>(button);
    mousePosition_ = position;
    if (pressed && !mouseHeld_[b]) mouseDown_[b] = true;
    if (!pressed && mouseHeld_[b]) mouseUp_[b] = true;
    mouseHeld_[b] = pressed;
}

void Input::MouseMotion(Vec2 position, Vec2 delta) {
    mousePosition_ = position;
    // Several motions may arrive in one frame; their deltas add up until EndFrame clears the sum.
    mouseDelta_ = mouseDelta_ + delta;
}

void Input::TouchEvent(int fingerId, TouchPhase phase, Vec2 position) {
    using Kind = PointerAction::Kind;
    // The queue keeps each action in arrival order, whereas the touch list below folds a frame's
    // events for a finger into one phase.
    switch (phase) {
        case TouchPhase::Began: pointerActions_.push_back({Kind::Down, fingerId, position}); break;
        case TouchPhase::Moved: pointerActions_.push_back({Kind::Move, fingerId, position}); break;
        case TouchPhase::Ended: pointerActions_.push_back({Kind::Up, fingerId, position}); break;
        case TouchPhase::Canceled: pointerActions_.push_back({Kind::Cancel, fingerId, position}); break;
        case TouchPhase::Stationary: break;
    }
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (it == touches_.end()) {
        if (phase != TouchPhase::Began) phase = TouchPhase::Began;  // a touch we never saw start
        touches_.push_back({fingerId, phase, position, {}});
        return;
    }
    // Uses the old position, so it must come before the assignment below. Moves from x 10 to 14 to
    // 20 in one frame add 4 and 6, giving 10.
    it->deltaPosition = it->deltaPosition + (position - it->position);
    it->position = position;
    // Began and Ended are kept for the frame even when a move follows in the same frame.
    if (it->phase == TouchPhase::Began && phase == TouchPhase::Moved) return;
    it->phase = phase;
}

void Input::PointerEvent(bool pressed, Vec2 position) {
    // Read before MouseButtonEvent overwrites the flag; afterwards it would equal `pressed`, and
    // no touch would ever begin or end here.
    const bool wasHeld = mouseHeld_[0];
    MouseButtonEvent(0, pressed, position);
    if (pressed && !wasHeld) TouchEvent(kPointerFinger, TouchPhase::Began, position);
    if (!pressed && wasHeld) TouchEvent(kPointerFinger, TouchPhase::Ended, position);
}

void Input::PointerMotion(Vec2 position, Vec2 delta) {
    MouseMotion(position, delta);
    // With the button down, TouchEvent queues the Move itself. Hovering goes straight to the
    // queue, because TouchEvent would start a touch for a finger it does not know.
    if (mouseHeld_[0]) TouchEvent(kPointerFinger, TouchPhase::Moved, position);
    else pointerActions_.push_back({PointerAction::Kind::Move, kPointerFinger, position});  // hovering
}

std::vector<PointerAction> Input::TakePointerActions() {
    std::vector<PointerAction> taken;
    // The swap hands over the whole queue and leaves the member empty, so an action is delivered
    // once.
    taken.swap(pointerActions_);
    return taken;
}

bool Input::GetPadButtonDown(PadButton button) const {
    const auto i = static_cast<size_t>(button);
    return i < padDown_.size() && padDown_[i];
}

bool Input::GetPadActionDown(PadAction action) const {
    if (GetPadButtonDown(padControls_.button(action))) return true;
    return action == PadAction::Handbrake && GetPadButtonDown(padControls_.handbrakeAlt);
}

void Input::PadButtonEvent(PadButton button, bool pressed) {
    const auto i = static_cast<size_t>(button);
    if (i >= pad_.held.size()) return;
    if (pressed && !pad_.held[i]) {
        padDown_[i] = true;
        anyPadDown_ = true;
    }
    pad_.held[i] = pressed;
}

void Input::PadAxisEvent(PadAxis axis, float value) {
    switch (axis) {
        case PadAxis::LeftX: pad_.leftX = value; break;
        case PadAxis::LeftTrigger: pad_.leftTrigger = value; break;
        case PadAxis::RightTrigger: pad_.rightTrigger = value; break;
    }
}

// Resets what the pad reads now but not padDown_, so a press from this frame still shows as an
// edge until EndFrame.
void Input::ReleasePad() { pad_ = {}; }

void Input::ReleaseAll() {
    ReleasePad();
    // Going through KeyEvent gives each held key its up edge, which clearing the array directly
    // would not.
    for (size_t i = 0; i < kKeys; ++i)
        if (held_[i]) KeyEvent(static_cast<Key>(i), false);
    // MouseButtonEvent rather than PointerEvent, which would queue an Up for the pointer ahead of
    // the CancelAll below.
    for (int b = 0; b < 3; ++b) MouseButtonEvent(b, false, mousePosition_);
    // The touches stay in the list as Canceled, so components can still see them before EndFrame
    // drops them.
    for (auto& t : touches_) t.phase = TouchPhase::Canceled;
    pointerActions_.push_back({PointerAction::Kind::CancelAll, 0, {}});
}

void Input::BeginFrame(float dt) {
    // Keyboard axes ease toward their raw value (3 units a second) and snap through zero.
    constexpr float kAxisSpeed = 3.0f;
    auto approach = [&](float current, float target) {
        // On a reversal the old value is dropped first: from 0.6 toward -1 with dt 1/60, the axis
        // goes to 0 and then to -0.05. With no key held the target is 0, so the value eases back
        // instead of snapping.
        if (target != 0 && current != 0 && (target > 0) != (current > 0)) current = 0;
        return MoveTowards(current, target, kAxisSpeed * dt);
    };
    horizontal_ = approach(horizontal_, RawHorizontal());
    vertical_ = approach(vertical_, RawVertical());
}

void Input::EndFrame() {
    down_.fill(false);
    up_.fill(false);
    anyDown_ = false;
    padDown_.fill(false);
    anyPadDown_ = false;
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    mouseDelta_ = {};
    scroll_ = {};
    // Finished touches go only now, which leaves their last phase readable for the frame in which
    // they ended.
    touches_.erase(
        std::remove_if(touches_.begin(), touches_.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
        touches_.end());
    for (auto& t : touches_) {
        t.deltaPosition = {};
        // A finger at rest may send no event, so a surviving touch must not carry its Began or
        // Moved into the next frame.
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
    }
}

}  // namespace cs
