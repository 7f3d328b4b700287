#pragma once
// The point respawn volumes put a fallen car back at, kept in the profile ("X", "Y", "Z") as
// whole metres truncated toward zero (-12.7 stores -12). The race manager sets it to the start
// at spawn; each gate the car passes moves it on.
#include "common/profile_keys.h"
#include "core/vec.h"
#include "store/profile_store.h"

namespace cs {

inline void StoreRespawnPoint(ProfileStore& profile, Vec3 position) {
    profile.WriteInt(keys::X, static_cast<int>(position.x));
    profile.WriteInt(keys::Y, static_cast<int>(position.y));
    profile.WriteInt(keys::Z, static_cast<int>(position.z));
}

inline Vec3 ReadRespawnPoint(const ProfileStore& profile) {
    return {static_cast<float>(profile.ReadInt(keys::X, 0)), static_cast<float>(profile.ReadInt(keys::Y, 0)),
            static_cast<float>(profile.ReadInt(keys::Z, 0))};
}

}  // namespace cs
