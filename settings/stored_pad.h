#pragma once
// The pad settings the profile holds: a button per pad action by its name ("PadNitrous" =
// "Y"), the stick's dead zone and sensitivity in percent ("PadDeadZone" = 20) and whether the
// throttle is on buttons. A name the game does not know, a reserved button or one another
// action already took reads as the default; a percentage outside its range reads as the
// nearest end of it.
#include <array>

#include "common/profile_keys.h"
#include "core/input.h"

namespace cs {

class ProfileStore;

// Where each PadAction's button is stored, by PadAction.
inline constexpr std::array<const char*, kPadActions> kPadButtonKeys{
    keys::PadThrottle, keys::PadBrake, keys::PadHandbrake, keys::PadNitrous, keys::PadPause,
};

PadControls ReadPadControls(const ProfileStore& profile);
// Sets the input's pad settings to the profile's.
void ApplyPadControls(const ProfileStore& profile, Input& input);

}  // namespace cs
