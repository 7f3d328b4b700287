/*
 * Turns a gate crossing into a stored respawn point, then shuts the gate. Update keeps x, y and z
 * current, OnTriggerEnter stores them with the heading, and OnTriggerExit starts the delayed
 * closing.
 */
#include "objectives/trigger_checkpoint.h"

#include <cmath>

#include "common/profile_keys.h"
#include "common/tags.h"
#include "engine/collider.h"
#include "race/play_manager.h"
#include "race/respawn_point.h"
#include "store/profile_store.h"

namespace cs {

void Trigger_checkpoint::Update() {
    const GameObject* point = respawnPoint.get();
    const Vec3 p = point ? point->transform.position() : transform().position();
    x = static_cast<int>(p.x);  // truncation toward zero: -12.7 stores -12
    y = static_cast<int>(p.y);
    z = static_cast<int>(p.z);
}

void Trigger_checkpoint::OnTriggerEnter(Collider& other) {
    if (!tags::IsCarTag(other.gameObject().tag)) {
        check = false;
        return;
    }
    check = true;
    StoreRespawnPoint(profile(), {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    // Rounds to whole degrees, so 89.6 becomes 90; without a point or manager the earlier heading
    // stays.
    if (const GameObject* point = respawnPoint.get(); point && man)
        man->SetRespawnHeading(static_cast<int>(std::lround(point->transform.eulerAngles().y)));
}

void Trigger_checkpoint::OnTriggerExit(Collider& other) {
    if (tags::IsCarTag(other.gameObject().tag)) StartRoutine(Exit_trig());
}

Routine Trigger_checkpoint::Exit_trig() {
    co_await WaitForSeconds(2.0f);
    // Each car exit starts its own routine, so only the first to finish waiting closes the gate.
    if (closed_) co_return;
    closed_ = true;
    if (auto* box = gameObject().Get<BoxCollider>()) box->isTrigger = false;
    if (gateMesh) gateMesh->SetActive(true);
}

}  // namespace cs
