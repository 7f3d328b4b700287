#pragma once
// Spawner: when a level scene starts, places a copy of the car chosen on the alternate car
// screen ("CarID" when stored, else CarSelect's process-wide car index) at one of its spawn
// points, upright and facing the world's forward direction whatever the point's own rotation.
// An index outside the tables spawns nothing.
#include <vector>

#include "core/fields.h"
#include "engine/component.h"

namespace cs {

class Spawner : public Component {
    CS_COMPONENT(Spawner)
public:
    std::vector<Ref<GameObject>> spawnPrefabs;       // car templates by car index
    std::vector<Ref<GameObject>> spawnClonePrefabs;  // the spawned copy, at its car's index
    std::vector<Ref<GameObject>> spawnLocations;
    int id_location = 0;
    int id_car = 0;
    CS_FIELDS(spawnPrefabs, spawnLocations)

    void Start() override;
};

}  // namespace cs
