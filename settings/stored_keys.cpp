#include "settings/stored_keys.h"

#include "store/profile_store.h"

namespace cs {

bool ReservedDriveKey(Key key) {
    return key == Key::Unknown || key == Key::Escape || key == Key::P || key == Key::F11 || key == Key::F12;
}

DriveKeys ReadDriveKeys(const ProfileStore& profile) {
    const DriveKeys defaults;
    DriveKeys keys;
    std::array<Key, kDriveKeyRows.size()> taken{};
    for (size_t i = 0; i < kDriveKeyRows.size(); ++i) {
        const DriveKeyRow& row = kDriveKeyRows[i];
        Key key = KeyFromName(profile.ReadString(row.profileKey, ""));
        bool clash = false;
        for (size_t j = 0; j < i; ++j) clash = clash || taken[j] == key;
        if (ReservedDriveKey(key) || clash) key = defaults.*(row.primary);
        keys.*(row.primary) = key;
        taken[i] = key;
    }
    // A default taken by an earlier rebinding would still put two actions on one key: then
    // the stored set cannot drive, and the defaults do.
    for (size_t i = 0; i < taken.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (taken[i] == taken[j]) return defaults;
    // An alternate that now stands for another action drives only that one.
    for (const DriveKeyRow& row : kDriveKeyRows) {
        if (row.alternate == nullptr) continue;
        for (const DriveKeyRow& other : kDriveKeyRows)
            if (keys.*(other.primary) == keys.*(row.alternate)) keys.*(row.alternate) = Key::Unknown;
    }
    return keys;
}

void ApplyDriveKeys(const ProfileStore& profile, Input& input) { input.SetDriveKeys(ReadDriveKeys(profile)); }

}  // namespace cs
