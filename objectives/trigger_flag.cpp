#include "objectives/trigger_flag.h"

#include "platform/collider.h"
#include "platform/engine.h"
#include "race/car_tags.h"

namespace cs {

void TriggerFlag::OnTriggerEnter(Collider& other) {
    if (!IsCarTag(other.gameObject().tag)) return;
    if (id_flag == kBonus) {
        profile().AddInt("pointflags", 400);
    } else if (id_flag == kPenalty && profile().ReadInt("pointflags", 0) >= 200) {
        profile().AddInt("pointflags", -200);
    }
}

}  // namespace cs
