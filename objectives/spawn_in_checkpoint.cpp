#include "objectives/spawn_in_checkpoint.h"

#include "common/tags.h"
#include "engine/collider.h"
#include "engine/rigidbody.h"
#include "race/play_manager.h"
#include "race/respawn_point.h"
#include "store/profile_store.h"

namespace cs {

void SpawnInCheckpoint::OnTriggerEnter(Collider& other) {
    if (!tags::IsPlayerOrUntagged(other.gameObject().tag) || !man) return;
    GameObject* car = man->playerObj.get();
    if (!car) return;
    const Vec3 point = ReadRespawnPoint(profile());
    car->transform.SetPosition({point.x, point.y + 3, point.z});
    car->transform.SetRotation(Quat::Euler(0, static_cast<float>(man->trans), 0));
    // The car is put back at rest: the speed of its fall does not carry over onto the road.
    if (auto* body = car->Get<Rigidbody>()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
}

}  // namespace cs
