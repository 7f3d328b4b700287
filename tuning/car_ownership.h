#pragma once
// Whether garage car `car` is owned ("car3_buy" holds 1): nothing is fitted, painted or
// upgraded on a car the player has not bought.
#include "common/profile_keys.h"
#include "platform/profile_store.h"

namespace cs {

inline bool CarOwned(const ProfileStore& profile, int car) { return profile.ReadInt(keys::CarBought(car), 0) == 1; }

}  // namespace cs
