#pragma once
// Trigger_checkpoint: a gate across the road. The car entering it marks it passed and stores
// its respawn point ("X", "Y", "Z") and heading (the race manager's respawn heading), so a car
// that falls afterwards is put back on the road past it; two seconds of game time after the
// car has left it, the gate becomes a visible, solid block. Anything else entering an open
// gate clears its passed flag.
#include "core/fields.h"
#include "core/vec.h"
#include "engine/component.h"
#include "race/gate_check.h"

namespace cs {

class PlayManager;
class ProfileStore;

class Trigger_checkpoint : public GateCheck {
    CS_COMPONENT(Trigger_checkpoint)
public:
    // check (from GateCheck): set when the car passed it.
    int x = 0, y = 0, z = 0;  // the respawn point, world position truncated toward zero
    // The mesh shown once the gate closes (hidden while it is open).
    Ref<GameObject> gateMesh;
    // Where a car that falls after this gate is put back: on the road beyond the closed
    // gate, facing on. The gate's own position and no heading when empty.
    Ref<GameObject> respawnPoint;
    Ref<PlayManager> man;  // the scene's race manager, set by the track builder
    CS_FIELDS(gateMesh, respawnPoint)

    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool closed() const { return closed_; }

private:
    Routine Exit_trig();
    bool closed_ = false;
};

}  // namespace cs
