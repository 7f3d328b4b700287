#pragma once
// The buttons of a game pad, in the order of SDL's game controller layout (A, B, X, Y on the
// face, as an Xbox pad prints them). A button is stored in the profile by its name, which
// never changes ("LeftShoulder"), and shown to the player by its short label ("LB").
#include <cstdint>
#include <string_view>

namespace cs {

// clang-format off
enum class PadButton : uint8_t {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count,
    None = Count
};
// clang-format on
inline constexpr int kPadButtons = static_cast<int>(PadButton::Count);

// The stored name; "" for None.
std::string_view PadButtonName(PadButton button);
// Case-insensitive stored name to button; None when the name is not one.
PadButton PadButtonFromName(std::string_view name);
// What the pad prints on it ("A", "LB", "D-pad up").
std::string_view PadButtonLabel(PadButton button);

}  // namespace cs
