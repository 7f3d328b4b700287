#pragma once
// SpawnInCheckpoint: a respawn volume. The car entering it is put back at rest 3 m above the
// respawn point of the gate it entered last ("X", "Y", "Z"; the start before the first gate),
// facing the race manager's respawn heading. The point is read as the car enters: a volume
// has nothing to do in a frame no car enters it.
#include "core/fields.h"
#include "engine/component.h"

namespace cs {

class PlayManager;

class SpawnInCheckpoint : public Component {
    CS_COMPONENT(SpawnInCheckpoint)
public:
    Ref<PlayManager> man;  // the scene's race manager, set by the track builder
    CS_FIELDS(man)

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace cs
