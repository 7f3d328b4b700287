/*
 * Counts a struck block in the profile and destroys it.
 */
#include "objectives/trigger_block.h"

#include "common/profile_keys.h"
#include "common/tags.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "store/profile_store.h"

namespace cs {

void Trigger_block::OnTriggerEnter(Collider& other) {
    // The destroyed() test stops a second collider from counting the same block again.
    if (!tags::IsPlayerOrUntagged(other.gameObject().tag) || gameObject().destroyed()) return;
    profile().AddInt(keys::Enter, 1);
    scene().Destroy(gameObject());
}

}  // namespace cs
