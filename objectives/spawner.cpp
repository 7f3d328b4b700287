/*
 * Checks the chosen car and spawn point, then instantiates that car once at start.
 */
#include "objectives/spawner.h"

#include "common/profile_keys.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "store/profile_store.h"

namespace cs {

void Spawner::Start() {
    id_car = profile().ReadInt(keys::CarID, id_car);
    if (id_car < 0 || id_car >= static_cast<int>(spawnPrefabs.size())) return;
    if (id_location < 0 || id_location >= static_cast<int>(spawnLocations.size())) return;
    const GameObject* prefab = spawnPrefabs[static_cast<size_t>(id_car)].get();
    const GameObject* at = spawnLocations[static_cast<size_t>(id_location)].get();
    if (!prefab || !at) return;
    // Makes sure index id_car exists: with 5 templates and car 3, the table gets 5 slots and this
    // spawn fills slot 3.
    if (spawnClonePrefabs.size() < spawnPrefabs.size()) spawnClonePrefabs.resize(spawnPrefabs.size());
    GameObject& car = scene().Instantiate(*prefab, at->transform.position(), Quat::Identity());
    car.SetActive(true);
    spawnClonePrefabs[static_cast<size_t>(id_car)] = car;
}

}  // namespace cs
