/*
 * Tallies cars entering a volume and removes the object through a delayed routine, started on
 * entry or exit as the subclass's delays allow.
 */
#include "objectives/collectible.h"

#include "common/tags.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "store/profile_store.h"

namespace cs {

void Collectible::OnTriggerEnter(Collider& other) {
    if (!tags::IsCarTag(other.gameObject().tag)) return;
    if (!tallyKey_.empty()) profile().AddInt(tallyKey_, 1);
    if (removeAfterEnter_ >= 0) StartRoutine(Exit_trig(removeAfterEnter_));
}

void Collectible::OnTriggerExit(Collider& other) {
    // Coming back in does not cancel a removal already running.
    if (tags::IsCarTag(other.gameObject().tag) && removeAfterExit_ >= 0) StartRoutine(Exit_trig(removeAfterExit_));
}

Routine Collectible::Exit_trig(float delaySeconds) {
    co_await WaitForSeconds(delaySeconds);
    scene().Destroy(gameObject());
}

}  // namespace cs
