/*
 * Changes a stored score when a car enters; other id_flag values do nothing.
 */
#include "objectives/trigger_flag.h"

#include "common/profile_keys.h"
#include "common/tags.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "store/profile_store.h"

namespace cs {

void TriggerFlag::OnTriggerEnter(Collider& other) {
    if (!tags::IsCarTag(other.gameObject().tag)) return;
    if (id_flag == kBonus) {
        profile().AddInt(keys::pointflags, 400);
    } else if (id_flag == kPenalty && profile().ReadInt(keys::pointflags, 0) >= 200) {
        // The 200 threshold keeps a penalty from taking the score below zero: 200 becomes 0, 150
        // stays.
        profile().AddInt(keys::pointflags, -200);
    }
}

}  // namespace cs
