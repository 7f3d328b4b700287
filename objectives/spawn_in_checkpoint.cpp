#include "objectives/spawn_in_checkpoint.h"

#include "common/profile_keys.h"
#include "common/tags.h"
#include "engine/collider.h"
#include "engine/rigidbody.h"
#include "race/play_manager.h"
#include "store/profile_store.h"

namespace cs {

void SpawnInCheckpoint::Update() {
    x = static_cast<float>(profile().ReadInt(keys::X, 0));
    y = static_cast<float>(profile().ReadInt(keys::Y, 0));
    z = static_cast<float>(profile().ReadInt(keys::Z, 0));
}

void SpawnInCheckpoint::OnTriggerEnter(Collider& other) {
    if (!tags::IsPlayerOrUntagged(other.gameObject().tag) || !man) return;
    GameObject* car = man->playerObj.get();
    if (!car) return;
    car->transform.SetPosition({x, y + 3, z});
    car->transform.SetRotation(Quat::Euler(0, static_cast<float>(man->trans), 0));
    // The car is put back at rest: the speed of its fall does not carry over onto the road.
    if (auto* body = car->Get<Rigidbody>()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
}

}  // namespace cs
