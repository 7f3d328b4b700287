#include "objectives/trigger_block.h"

#include "platform/collider.h"
#include "platform/engine.h"
#include "race/car_tags.h"

namespace cs {

void Trigger_block::OnTriggerEnter(Collider& other) {
    if (!IsPlayerOrUntagged(other.gameObject().tag) || gameObject().destroyed()) return;
    profile().AddInt("Enter", 1);
    scene().Destroy(gameObject());
}

}  // namespace cs
