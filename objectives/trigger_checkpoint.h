#pragma once
// Trigger_checkpoint: a gate across the road. The car entering it marks it passed and stores
// its position as the respawn point ("X", "Y", "Z"); two seconds of game time after the car
// has left it, the gate becomes a visible, solid block. Anything else entering an open gate
// clears its passed flag.
#include "platform/component.h"
#include "platform/fields.h"

namespace cs {

class Trigger_checkpoint : public Component {
    CS_COMPONENT(Trigger_checkpoint)
public:
    bool check = false;
    int x = 0, y = 0, z = 0;  // the gate's world position, truncated toward zero
    // The mesh shown once the gate closes (hidden while it is open).
    Ref<GameObject> gateMesh;
    CS_FIELDS(gateMesh)

    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool closed() const { return closed_; }

private:
    Routine Exit_trig();
    bool closed_ = false;
};

}  // namespace cs
