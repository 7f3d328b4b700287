/*
 * Plays a text script against the engine: Run reads lines, RunLine splits one into words, and
 * Execute picks the handler, whose int result becomes the exit code. Input handlers post events or
 * set the drive command without running a frame; game time moves in `frames`, `seconds` and
 * `until`, through Frame. `print`, `expect` and `until` share Query, which turns the game's
 * present state into text, so comparisons work on what would be printed. Handlers report through
 * Fail, which needs line_ from RunLine, while Query leaves its message in error_ for the caller to
 * pass on.
 */
#include "app/script_driver.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <istream>
#include <optional>
#include <ostream>

#include "app/number_parse.h"
#include "app/run_limits.h"
#include "app/scene_argument.h"
#include "common/profile_keys.h"

#include "core/input.h"
#include "core/pad_button.h"
#include "engine/render.h"
#include "engine/scene_manager.h"
#include "engine/ui.h"
#include "engine/ui_tree.h"
#include "store/profile_store.h"
#include "vehicle/vehicle_controller.h"

namespace cs {

namespace {

// Screen coordinates a script may give, in pixels either way: far past any screen, well
// inside a float.
constexpr double kMaxPixels = 1e6;

// The stored int or text of a key, "<missing>" when absent. A key holds one type: an int
// reads the same whatever the fallback, a text reads as each fallback in turn.
std::string DescribeKey(const ProfileStore& profile, const std::string& key) {
    if (!profile.Contains(key)) return "<missing>";
    // Two different fallbacks tell a real int from a failed read: a stored 5 reads 5 twice, and
    // even a stored INT32_MIN reads the same twice, while a text gives INT32_MIN and then
    // INT32_MAX.
    const int32_t low = profile.ReadInt(key, INT32_MIN);
    if (low == profile.ReadInt(key, INT32_MAX)) return std::to_string(low);
    return profile.ReadString(key);
}

}  // namespace

// Seven significant digits hide the tail of a float widened to double: 0.1f prints "0.1", not
// "0.1000000015". From ten million up the form turns to an exponent: 1e7 prints "1e+07".
std::string FormatScriptNumber(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
    return buffer;
}

// Keeps references only, so the engine and both streams must outlive the driver.
ScriptDriver::ScriptDriver(Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), out_(out), err_(err) {}

// `set name "Red car" # note` gives three tokens: set, name, Red car. A quote or '#' has its
// meaning only where a token starts, so `a#b` stays one token. The quotes themselves are dropped,
// and the caller cannot tell a quoted token from a bare one. `error` is written on failure only,
// so it must come in empty.
std::vector<std::string> ScriptDriver::Tokenize(const std::string& line, std::string& error) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // '\r' counts as a blank, so a script with Windows line ends leaves no stray character on
        // its last token.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                error = "a quoted value is not closed";
                return {};
            }
            // There is no escape for a quote inside the quotes; `""` gives an empty token, the way
            // to pass an empty text.
            tokens.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
            tokens.push_back(line.substr(i, j - i));
            i = j;
        }
    }
    return tokens;
}

int ScriptDriver::Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Blank and comment lines count too, so the number in a message matches the line in the
        // script.
        ++number;
        if (const int code = RunLine(line, number); code != 0) return code;
        // A quit the game asked for ends the script with 0: the lines left are not run and are not
        // a failure.
        if (engine_.quitRequested()) break;
    }
    return 0;
}

int ScriptDriver::RunLine(const std::string& line, int lineNumber) {
    // Set before anything can fail, since Fail puts it in the message.
    line_ = lineNumber;
    std::string error;
    const Args args = Tokenize(line, error);
    if (!error.empty()) return Fail(2, error);
    // An empty or comment-only line succeeds here, which is what lets Execute read a[0] unchecked.
    if (args.empty()) return 0;
    return Execute(args);
}

// Hands the code back so that a handler can report and return in one statement.
int ScriptDriver::Fail(int code, const std::string& message) {
    err_ << "script line " << line_ << ": " << message << "\n";
    return code;
}

// Releases follow the tick, so the tick after a `key` or `pad` line sees the button down. Several
// such lines before one frame are held together, which is how a script presses a combination.
// Clearing the lists keeps a later frame from releasing them again.
void ScriptDriver::Frame() {
    engine_.Tick();
    for (Key key : keysToRelease_) engine_.input().KeyEvent(key, false);
    keysToRelease_.clear();
    for (PadButton button : padToRelease_) engine_.input().PadButtonEvent(button, false);
    padToRelease_.clear();
}

int ScriptDriver::Execute(const Args& a) {
    const std::string& command = a[0];
    // `n` leaves out the command word, hence n + 1. A wrong count is reported in here, so the
    // callers return a plain 2 and the message appears once.
    auto expectArgs = [&](size_t n, const char* usage) {
        if (a.size() != n + 1) {
            Fail(2, std::string("usage: ") + usage);
            return false;
        }
        return true;
    };
    if (command == "scene") return expectArgs(1, "scene <index or name>") ? CmdScene(a) : 2;
    if (command == "frames" || command == "seconds") {
        const bool inFrames = command == "frames";
        if (!expectArgs(1, inFrames ? "frames <n>" : "seconds <s>")) return 2;
        long frames = 0;
        if (!FramesFor(a[1], inFrames, frames)) {
            return Fail(2, inFrames ? "frames needs a whole number from 0 to " + std::to_string(kMaxRunFrames) +
                                          " (a day): '" + a[1] + "'"
                                    : "seconds needs a number from 0 to " + FormatScriptNumber(kMaxRunSeconds) +
                                          " (a day): '" + a[1] + "'");
        }
        // A quit request cuts the wait short and still counts as success; Run then stops at its
        // own check.
        for (long i = 0; i < frames && !engine_.quitRequested(); ++i) Frame();
        return 0;
    }
    if (command == "click") return expectArgs(1, "click <object>") ? CmdClick(a) : 2;
    if (command == "key") return expectArgs(1, "key <name>") ? CmdKey(a) : 2;
    if (command == "pad") return expectArgs(1, "pad <button>") ? CmdPad(a) : 2;
    if (command == "pointer") return expectArgs(3, "pointer <down|up> <x> <y>") ? CmdPointer(a) : 2;
    if (command == "touch") return expectArgs(4, "touch <id> <began|moved|stationary|ended> <x> <y>") ? CmdTouch(a) : 2;
    if (command == "drive") {
        if (a.size() == 4 || a.size() == 5) return CmdDrive(a);
        return Fail(2, "usage: drive <throttle> <steer> <handbrake> [keyboard|mobile|pad]");
    }
    if (command == "autopilot") return expectArgs(1, "autopilot <on|off>") ? CmdAutopilot(a) : 2;
    if (command == "set") return expectArgs(2, "set <profile key> <int or \"text\">") ? CmdSet(a) : 2;
    if (command == "until") return expectArgs(3, "until <what> <value> <seconds>") ? CmdUntil(a) : 2;
    if (command == "print") return expectArgs(1, "print <what>") ? CmdPrint(a) : 2;
    if (command == "expect") return expectArgs(2, "expect <what> <value>") ? CmdExpect(a) : 2;
    return Fail(2, "unknown command '" + command + "'");
}

// Both units go through ParseReal, so "frames 1e3" is 1000 frames. The range check comes before
// the cast to long, which therefore cannot overflow. "seconds 2.5" gives 150 frames, and "seconds
// 0.01" gives 1, as FramesIn rounds up.
bool ScriptDriver::FramesFor(const std::string& text, bool inFrames, long& frames) {
    double amount = 0;
    const double max = inFrames ? static_cast<double>(kMaxRunFrames) : kMaxRunSeconds;
    if (ParseReal(text, 0, max, amount) != NumberCheck::Ok) return false;
    // A part of a frame is refused rather than rounded: "frames 2.5" fails.
    if (inFrames && std::floor(amount) != amount) return false;
    frames = inFrames ? static_cast<long>(amount) : FramesIn(amount);
    return true;
}

// An object of the active scene hides a persistent one of the same name. Null when neither holds
// the name, or when there is no active scene and the persistent one lacks it.
GameObject* ScriptDriver::FindObject(const std::string& name) {
    if (Scene* active = engine_.scenes().active())
        if (GameObject* found = active->Find(name)) return found;
    return engine_.scenes().persistent().Find(name);
}

int ScriptDriver::CmdScene(const Args& a) {
    std::string error;
    // `error` is filled only for a number too large for an index; for the other failures the
    // message is made here.
    if (!LoadSceneArgument(engine_.scenes(), a[1], error))
        return Fail(2, error.empty() ? "no scene '" + a[1] + "'" : error);
    return 0;
}

// A missing object, or one with nothing to click, is a mistake in the script (2); a hidden or
// disabled one is a state of the game (1). Neither the layout nor a screen position is consulted
// here. On an object with both a button and a toggle, the button takes the click.
int ScriptDriver::CmdClick(const Args& a) {
    GameObject* object = FindObject(a[1]);
    if (!object) return Fail(2, "no object '" + a[1] + "' in the scene");
    if (!object->activeInHierarchy()) return Fail(1, "'" + a[1] + "' is hidden (it or a parent is inactive)");
    if (auto* button = object->Get<Button>()) {
        if (!button->interactable || !button->enabled()) return Fail(1, "button '" + a[1] + "' is not interactable");
        engine_.Dispatch([button] { button->Press(); });
        return 0;
    }
    if (auto* toggle = object->Get<Toggle>()) {
        if (!toggle->interactable || !toggle->enabled()) return Fail(1, "toggle '" + a[1] + "' is not interactable");
        engine_.Dispatch([toggle] { toggle->Flip(); });
        return 0;
    }
    return Fail(2, "'" + a[1] + "' has no button or toggle to click");
}

// Sends the press now and queues the release for the end of the next Frame. No frame runs here, so
// without a later `frames`, `seconds` or waiting `until` the key stays down.
int ScriptDriver::CmdKey(const Args& a) {
    const Key key = KeyFromName(a[1]);
    if (key == Key::Unknown)
        return Fail(2, "unknown key '" + a[1] + "' (use SDL key names: A, Space, Escape, F12, ...)");
    engine_.input().KeyEvent(key, true);
    keysToRelease_.push_back(key);
    return 0;
}

// Works as CmdKey does, with its own release list.
int ScriptDriver::CmdPad(const Args& a) {
    const PadButton button = PadButtonFromName(a[1]);
    if (button == PadButton::None)
        return Fail(2, "unknown pad button '" + a[1] + "' (A, B, X, Y, Back, Start, LeftShoulder, DPadUp, ...)");
    engine_.input().PadButtonEvent(button, true);
    padToRelease_.push_back(button);
    return 0;
}

// Unlike `key` and `pad`, nothing is queued for release: the script sends its own `pointer up`,
// with frames between the two if the game is to see the pointer held.
int ScriptDriver::CmdPointer(const Args& a) {
    double x = 0, y = 0;
    if ((a[1] != "down" && a[1] != "up") || ParseReal(a[2], -kMaxPixels, kMaxPixels, x) != NumberCheck::Ok ||
        ParseReal(a[3], -kMaxPixels, kMaxPixels, y) != NumberCheck::Ok)
        return Fail(2, "usage: pointer <down|up> <x> <y>, pixels from -1000000 to 1000000");
    engine_.input().PointerEvent(a[1] == "down", {static_cast<float>(x), static_cast<float>(y)});
    return 0;
}

int ScriptDriver::CmdTouch(const Args& a) {
    static const std::pair<const char*, TouchPhase> kPhases[] = {{"began", TouchPhase::Began},
                                                                 {"moved", TouchPhase::Moved},
                                                                 {"stationary", TouchPhase::Stationary},
                                                                 {"ended", TouchPhase::Ended}};
    long id = 0;
    double x = 0, y = 0;
    // Stays null when no phase word matches, which the check below refuses. It points into the
    // static table, so it remains valid after the loop.
    const TouchPhase* phase = nullptr;
    for (const auto& [name, p] : kPhases)
        if (a[2] == name) phase = &p;
    // The id is held to the int range because a long may be wider; the cast below then keeps its
    // value.
    if (ParseWhole(a[1], INT_MIN, INT_MAX, id) != NumberCheck::Ok || !phase ||
        ParseReal(a[3], -kMaxPixels, kMaxPixels, x) != NumberCheck::Ok ||
        ParseReal(a[4], -kMaxPixels, kMaxPixels, y) != NumberCheck::Ok)
        return Fail(2,
                    "usage: touch <id> <began|moved|stationary|ended> <x> <y>, a 32-bit id, pixels from -1000000 to "
                    "1000000");
    engine_.input().TouchEvent(static_cast<int>(id), *phase, {static_cast<float>(x), static_cast<float>(y)});
    return 0;
}

// Every value and the device are checked before the shared drive command is touched, so a bad line
// leaves the previous command in force. This driver sets `active` and has no command that clears
// it; a later `drive` line replaces the values.
int ScriptDriver::CmdDrive(const Args& a) {
    double v[3];
    for (int i = 0; i < 3; ++i)
        if (ParseReal(a[static_cast<size_t>(i) + 1], -1, 1, v[i]) != NumberCheck::Ok)
            return Fail(2, "drive takes three values from -1 to 1: throttle steer handbrake");
    // The device the command stands for: the keyboard unless the script names another.
    ControllerType device = ControllerType::Keyboard;
    // Five words are the command, its three values and a device.
    if (a.size() == 5) {
        if (a[4] == "mobile") device = ControllerType::Mobile;
        else if (a[4] == "pad") device = ControllerType::Pad;
        else if (a[4] != "keyboard") return Fail(2, "drive's device is keyboard, mobile or pad: '" + a[4] + "'");
    }
    DriveCommand& drive = engine_.input().drive;
    drive.active = true;
    drive.throttle = static_cast<float>(v[0]);
    drive.steer = static_cast<float>(v[1]);
    drive.handbrake = static_cast<float>(v[2]);
    drive.device = device;
    return 0;
}

int ScriptDriver::CmdAutopilot(const Args& a) {
    if (a[1] != "on" && a[1] != "off") return Fail(2, "usage: autopilot <on|off>");
    // Apart from the values of `drive`: neither command changes what the other has set.
    engine_.input().drive.autopilot = a[1] == "on";
    return 0;
}

int ScriptDriver::CmdSet(const Args& a) {
    long value = 0;
    // A whole number is an int, however many digits it has; anything else (quoted in the
    // script) is text.
    const NumberCheck number = ParseWhole(a[2], INT32_MIN, INT32_MAX, value);
    // Refused rather than stored as text: 3000000000 is still a number, just one the profile's int
    // cannot hold.
    if (number == NumberCheck::OutOfRange) return Fail(2, "'" + a[2] + "' is outside the 32-bit range");
    // A key of the game's table holds one type: the other is an error, and nothing is written.
    const std::optional<keys::KeyKind> kind = keys::KindOf(a[1]);
    // Text is whatever ParseWhole does not read to the end, so "1.5" and an empty token are text.
    const bool text = number == NumberCheck::NotANumber;
    // A key outside the table has no kind and takes either type. For a text key given 5, the left
    // side is true and `text` is false, so they differ and the line fails.
    if (kind && (*kind == keys::KeyKind::Text) != text)
        return Fail(2, "'" + a[1] + "' holds " + (text ? "a whole number" : "text") + ", not '" + a[2] + "'");
    if (text) engine_.profile().WriteString(a[1], a[2]);
    else engine_.profile().WriteInt(a[1], static_cast<int32_t>(value));
    return 0;
}

// Every text and every target a finger can press drawn now, one a line: "text <path> x y w h
// <pixel size>" or "target <path> x y w h", in screen pixels, what the player can reach (the
// topmost modal panel's, while one is shown).
std::string ScriptDriver::DescribeDrawn() {
    // Built afresh for the query, so the answer shows the state as it is now, including changes
    // made since the last frame.
    UiTree tree;
    tree.Build(engine_.uiScenes(), engine_.input().screenSize());
    std::string out;
    char buffer[96];
    for (const UiItem& item : tree.items()) {
        const Widget& w = *item.widget;
        const auto* text = dynamic_cast<const Text*>(&w);
        const bool target = w.raycastTarget && (dynamic_cast<const Button*>(&w) || dynamic_cast<const Toggle*>(&w) ||
                                                dynamic_cast<const Slider*>(&w));
        // A text counts when it has something to show; another widget counts when it is a
        // pressable target. Containers and plain pictures drop out here.
        if (text ? text->text.empty() : !target) continue;
        // The modal test holds back targets only; texts outside the panel are still listed.
        if (target && tree.modal() && !IsWithin(w.gameObject(), *tree.modal())) continue;
        const ScreenRect& r = item.rect;
        std::snprintf(buffer, sizeof buffer, " %.0f %.0f %.0f %.0f", static_cast<double>(r.x), static_cast<double>(r.y),
                      static_cast<double>(r.w), static_cast<double>(r.h));
        out += (text ? "text " : "target ") + w.gameObject().path() + buffer;
        // The size is cut to a whole number, unlike the rectangle, which is rounded: 23.9 gives
        // 23.
        if (text) out += " " + std::to_string(static_cast<int>(item.fontPx));
        out += "\n";
    }
    return out;
}

// On failure the message goes to error_ instead of Fail, so the command that asked does the
// reporting. The split is at the first colon, so "text:a:b" asks for the text of an object named
// "a:b".
bool ScriptDriver::Query(const std::string& what, std::string& value) {
    const size_t colon = what.find(':');
    const std::string kind = what.substr(0, colon);
    const std::string name = colon == std::string::npos ? std::string() : what.substr(colon + 1);
    if (colon == std::string::npos) {
        if (what == "timescale") {
            value = FormatScriptNumber(engine_.time().timeScale());
            return true;
        }
        if (what == "scene") {
            value = std::to_string(engine_.scenes().activeBuildIndex());
            return true;
        }
        if (what == "drawn") {
            value = DescribeDrawn();
            return true;
        }
        error_ = "unknown value '" + what + "'";
        return false;
    }
    if (kind == "key") {
        // An absent key is an answer, not a failure, so a script can write `expect key:<name>
        // <missing>`. Keys are handled before the object lookup because their names are not
        // objects.
        value = DescribeKey(engine_.profile(), name);
        return true;
    }
    // The lookup comes before the kind is checked, so an unknown kind with an unknown object is
    // reported as a missing object.
    GameObject* object = FindObject(name);
    if (!object) {
        error_ = "no object '" + name + "' in the scene";
        return false;
    }
    if (kind == "active") {
        value = object->activeInHierarchy() ? "true" : "false";
    } else if (kind == "text") {
        // A Text wins over a Text3D when the object has both.
        if (auto* text = object->Get<Text>()) {
            value = text->text;
        } else if (auto* text3d = object->Get<Text3D>()) {
            value = text3d->text;
        } else {
            error_ = "'" + name + "' has no text";
            return false;
        }
    } else if (kind == "slider") {
        auto* slider = object->Get<Slider>();
        if (!slider) {
            error_ = "'" + name + "' has no slider";
            return false;
        }
        value = FormatScriptNumber(slider->value);
    } else if (kind == "toggle") {
        auto* toggle = object->Get<Toggle>();
        if (!toggle) {
            error_ = "'" + name + "' has no toggle";
            return false;
        }
        value = toggle->isOn ? "true" : "false";
    } else if (kind == "rect") {
        // Where the window would draw it at the script's screen size (1280x720 unless set).
        const Widget* widget = object->Get<Widget>();
        UiTree tree;
        tree.Build(engine_.uiScenes(), engine_.input().screenSize());
        const ScreenRect* r = widget ? tree.RectOf(widget) : nullptr;
        if (!r) {
            // An object without a widget, or whose widget the layout leaves out, answers "hidden"
            // and succeeds, so `until` can wait for it to be shown.
            value = "hidden";
            return true;
        }
        char buffer[96];
        // Four numbers in one value compare as text, so a script must quote them as one token:
        // "432 263 200 64".
        std::snprintf(buffer, sizeof buffer, "%.0f %.0f %.0f %.0f", static_cast<double>(r->x),
                      static_cast<double>(r->y), static_cast<double>(r->w), static_cast<double>(r->h));
        value = buffer;
    } else if (kind == "position") {
        const Vec3 p = object->transform.position();
        char buffer[96];
        // Also compared as text, to the hundredth: 1.234 reads as 1.23, and an expected 1.230
        // would not match.
        std::snprintf(buffer, sizeof buffer, "%.2f %.2f %.2f", static_cast<double>(p.x), static_cast<double>(p.y),
                      static_cast<double>(p.z));
        value = buffer;
    } else if (kind == "paint") {
        // The colour of the object's (or its first shown child's) mesh material, 0..255 each.
        const MeshRenderer* mesh = object->GetInChildren<MeshRenderer>();
        if (!mesh || !mesh->material) {
            error_ = "'" + name + "' has no mesh material";
            return false;
        }
        const Color c = mesh->material->color;
        char buffer[64];
        // Rounded, not cut: a channel of 0.5 is 127.5 and prints as 128.
        std::snprintf(buffer, sizeof buffer, "%ld %ld %ld", std::lround(c.r * 255), std::lround(c.g * 255),
                      std::lround(c.b * 255));
        value = buffer;
    } else if (kind == "top_speed") {
        const auto* controller = object->Get<VehicleController>();
        if (!controller) {
            error_ = "'" + name + "' has no vehicle controller";
            return false;
        }
        value = FormatScriptNumber(controller->maxSpeed);
    } else {
        error_ = "unknown value '" + what +
                 "' (key:, text:, active:, slider:, toggle:, rect:, position:, paint:, top_speed:, timescale, scene)";
        return false;
    }
    return true;
}

namespace {
// Numbers compare by value ("1" equals "1.0"); everything else by text.
bool SameValue(const std::string& actual, const std::string& expected) {
    // Equality is exact, but `actual` has already been through the printed form: a slider at 0.1f
    // prints "0.1" and equals an expected 0.1. A third prints as 0.3333333, so an expected 0.333
    // fails. A text that reads as a number is compared as one too: "007" equals "7".
    double x = 0, y = 0;
    if (ParseNumber(actual, x) && ParseNumber(expected, y)) return x == y;
    return actual == expected;
}
}  // namespace

// Waits by running frames until the value matches. A query that fails ends the wait at once with
// 2, so the object must already exist when the wait starts; running out of time gives 1.
int ScriptDriver::CmdUntil(const Args& a) {
    double seconds = 0;
    if (ParseReal(a[3], 0, kMaxRunSeconds, seconds) != NumberCheck::Ok)
        return Fail(2, "until needs a number of seconds from 0 to " + FormatScriptNumber(kMaxRunSeconds) +
                           " (a day): '" + a[3] + "'");
    const long limit = FramesIn(seconds);
    std::string value;
    // The value is tested before the limit, so a condition that already holds costs no frame and
    // the last frame's result still counts. With 0.5 s the limit is 30: up to 30 frames and 31
    // tests. With 0 s there is one test and no frame.
    for (long frame = 0;; ++frame) {
        if (!Query(a[1], value)) return Fail(2, error_);
        if (SameValue(value, a[2])) return 0;
        if (frame >= limit || engine_.quitRequested()) break;
        Frame();
    }
    return Fail(1, "until " + a[1] + " " + a[2] + ": still " + value + " after " + a[3] + " s");
}

// The value goes out as it is, line breaks included. Since `drawn` ends its own lines, a list that
// is not empty is followed by a blank line.
int ScriptDriver::CmdPrint(const Args& a) {
    std::string value;
    if (!Query(a[1], value)) return Fail(2, error_);
    out_ << a[1] << " = " << value << "\n";
    return 0;
}

// Looks at the present moment and runs no frame, so a change that needs time calls for `until`. A
// mismatch is 1, a query that names nothing is 2.
int ScriptDriver::CmdExpect(const Args& a) {
    std::string value;
    if (!Query(a[1], value)) return Fail(2, error_);
    if (!SameValue(value, a[2])) return Fail(1, "expected " + a[1] + " " + a[2] + ", got " + value);
    return 0;
}

}  // namespace cs
