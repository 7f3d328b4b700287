/*
 * Builds the pad settings from the profile and passes them to the input. Actions are settled in
 * the order of kPadButtonKeys, and an earlier one keeps a disputed button, so changing that order
 * changes who wins.
 */
#include "settings/stored_pad.h"

#include <algorithm>

#include "store/profile_store.h"

namespace cs {

namespace {

// Looks only at the first `before` entries: the later ones still hold their defaults, which claim
// nothing until their turn comes.
bool Taken(const PadControls& c, int before, PadButton b) {
    for (int j = 0; j < before; ++j)
        if (c.buttons[static_cast<size_t>(j)] == b) return true;
    return false;
}

}  // namespace

PadControls ReadPadControls(const ProfileStore& profile) {
    const PadControls defaults;
    PadControls c;
    for (int i = 0; i < kPadActions; ++i) {
        const auto at = static_cast<size_t>(i);
        PadButton b = PadButtonFromName(profile.ReadString(kPadButtonKeys[at], ""));
        if (b == PadButton::None || PadControls::Reserved(b) || Taken(c, i, b)) b = defaults.buttons[at];
        // The default itself taken by a rebound action before it: the first button still free.
        for (int free = 0; Taken(c, i, b) && free < kPadButtons; ++free) b = static_cast<PadButton>(free);
        // If the search ended on a reserved button or found none free, the action goes without a
        // button.
        if (PadControls::Reserved(b) || Taken(c, i, b)) b = PadButton::None;
        c.buttons[at] = b;
    }
    // Checked last, against all the actions, so the alternate handbrake gives way to whichever one
    // took its button.
    if (Taken(c, kPadActions, c.handbrakeAlt)) c.handbrakeAlt = PadButton::None;
    c.deadZonePercent = std::clamp(profile.ReadInt(keys::PadDeadZone, PadControls::kDeadZoneDefault),
                                   PadControls::kDeadZoneMin, PadControls::kDeadZoneMax);
    c.sensitivityPercent = std::clamp(profile.ReadInt(keys::PadSensitivity, PadControls::kSensitivityDefault),
                                      PadControls::kSensitivityMin, PadControls::kSensitivityMax);
    c.throttleOnButtons = profile.ReadInt(keys::PadThrottleButtons, 0) != 0;
    return c;
}

void ApplyPadControls(const ProfileStore& profile, Input& input) { input.SetPadControls(ReadPadControls(profile)); }

}  // namespace cs
