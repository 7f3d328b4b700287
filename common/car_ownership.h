#pragma once
// Whether garage car `car` is owned ("car3_buy" holds 1): nothing is fitted, painted or
// upgraded on a car the player has not bought, and no run pays for one. Car 0 is drivable on
// the quick race's screens whatever its key holds (their design lends it to everyone).
#include "common/profile_keys.h"
#include "store/profile_store.h"

namespace cs {

inline bool CarOwned(const ProfileStore& profile, int car) { return profile.ReadInt(keys::CarBought(car), 0) == 1; }
inline bool CarDrivable(const ProfileStore& profile, int car) { return car == 0 || CarOwned(profile, car); }

}  // namespace cs
