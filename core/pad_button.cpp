/*
 * Looks up both texts of a pad button in one table indexed by the enum value, and searches the
 * same table to turn a stored name back into a button.
 */
#include "core/pad_button.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/text_compare.h"

namespace cs {

namespace {

struct ButtonNames {
    std::string_view stored;
    std::string_view label;
};

// Rows must stay in the order of PadButton, since the row index is the enum value.
constexpr std::array<ButtonNames, kPadButtons> kNames{{
    {"A", "A"},
    {"B", "B"},
    {"X", "X"},
    {"Y", "Y"},
    {"Back", "Back"},
    {"Guide", "Guide"},
    {"Start", "Start"},
    {"LeftStick", "LS"},
    {"RightStick", "RS"},
    {"LeftShoulder", "LB"},
    {"RightShoulder", "RB"},
    {"DPadUp", "D-pad up"},
    {"DPadDown", "D-pad down"},
    {"DPadLeft", "D-pad left"},
    {"DPadRight", "D-pad right"},
}};

}  // namespace

std::string_view PadButtonName(PadButton button) {
    const auto i = static_cast<size_t>(button);
    // None equals Count, one past the last row, so it fails this test and yields an empty view.
    return i < kNames.size() ? kNames[i].stored : std::string_view();
}

PadButton PadButtonFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (EqualsIgnoreCase(kNames[i].stored, name)) return static_cast<PadButton>(i);
    return PadButton::None;
}

std::string_view PadButtonLabel(PadButton button) {
    const auto i = static_cast<size_t>(button);
    return i < kNames.size() ? kNames[i].label : std::string_view();
}

}  // namespace cs
