/*
 * Turns a stored English key or button name into its text in the given language, through a fixed
 * table of text ids.
 */
#include "localization/input_names.h"

#include "localization/texts.h"

namespace cs {

namespace {

struct Named {
    std::string_view name;
    texts::Id text;
};

// The table holds ids, not texts, so nothing is read from the catalog until a name is asked for.
// Matching is exact, case and spaces included: "Left Shift" is found, "left shift" is not.
constexpr Named kNames[] = {
    {"Space", {"controls.key_space"}},
    {"Return", {"controls.key_return"}},
    {"Escape", {"controls.key_escape"}},
    {"Left", {"controls.key_left"}},
    {"Right", {"controls.key_right"}},
    {"Up", {"controls.key_up"}},
    {"Down", {"controls.key_down"}},
    {"Left Shift", {"controls.key_left_shift"}},
    {"Right Shift", {"controls.key_right_shift"}},
    {"Left Ctrl", {"controls.key_left_ctrl"}},
    {"Right Ctrl", {"controls.key_right_ctrl"}},
    {"Left Alt", {"controls.key_left_alt"}},
    {"Right Alt", {"controls.key_right_alt"}},
    {"D-pad up", {"pad.dpad_up"}},
    {"D-pad down", {"pad.dpad_down"}},
    {"D-pad left", {"pad.dpad_left"}},
    {"D-pad right", {"pad.dpad_right"}},
};

}  // namespace

std::string InputName(std::string_view name, int language) {
    for (const Named& n : kNames)
        if (n.name == name) return n.text.In(language);
    return std::string(name);
}

}  // namespace cs
