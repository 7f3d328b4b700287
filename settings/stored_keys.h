#pragma once
// The driving keys the profile holds, by their names ("KeyThrottle" = "I"): a name the game does
// not know, a reserved key or a key another action already took reads as the default, and a
// stored set that would still put two actions on one key reads as the defaults.
#include <array>

#include "common/profile_keys.h"
#include "core/input.h"

namespace cs {

class ProfileStore;

// One driving action: where its key is stored and which of DriveKeys it sets.
struct DriveKeyRow {
    const char* profileKey;
    Key DriveKeys::*primary;
    Key DriveKeys::*alternate;  // null: no alternate
};

// Throttle, brake, steer left, steer right, handbrake.
inline constexpr std::array<DriveKeyRow, 5> kDriveKeyRows{{
    {keys::KeyThrottle, &DriveKeys::throttle, &DriveKeys::throttleAlt},
    {keys::KeyBrake, &DriveKeys::brake, &DriveKeys::brakeAlt},
    {keys::KeyLeft, &DriveKeys::left, &DriveKeys::leftAlt},
    {keys::KeyRight, &DriveKeys::right, &DriveKeys::rightAlt},
    {keys::KeyHandbrake, &DriveKeys::handbrake, nullptr},
}};

// Keys that keep their own meaning everywhere: pause, back, fullscreen, screenshot.
bool ReservedDriveKey(Key key);
DriveKeys ReadDriveKeys(const ProfileStore& profile);
// Sets the input's driving keys to the profile's.
void ApplyDriveKeys(const ProfileStore& profile, Input& input);

}  // namespace cs
