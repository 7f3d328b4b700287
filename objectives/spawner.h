#pragma once
// Spawner: when a level scene starts, places a copy of the run's car ("CarID" when stored,
// else id_car, which the scene's builder sets from its RunSetup) at one of its spawn points,
// upright and facing the world's forward direction whatever the point's own rotation. An
// index outside the tables spawns nothing.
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
    int id_car = 0;  // the run's car; "CarID" replaces it at start when stored
    CS_FIELDS(spawnPrefabs, spawnLocations)

    void Start() override;
};

}  // namespace cs
