/*
 * Fixes the magnet level at start; with the default radii, level 2 pulls from 9 m.
 */
#include "race/run_coins.h"

#include "common/profile_keys.h"
#include "engine/game_object.h"
#include "store/profile_store.h"

namespace cs {

void RunCoins::Start() {
    const int level = profile().ReadInt(keys::MagnetCount, 0);
    magnetLevel_ = level >= 0 && level <= 4 ? level : 0;
}

}  // namespace cs
