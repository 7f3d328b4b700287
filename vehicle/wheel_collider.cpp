/*
 * Packs one wheel's current state into a tire contact record and appends it, keeping the entries
 * already in the list.
 */
#include "vehicle/wheel_collider.h"

#include "engine/game_object.h"

namespace cs {

void WheelCollider::PublishTires(std::vector<TireContact>& out) const {
    TireContact c;
    c.id = reinterpret_cast<uintptr_t>(this);
    c.contact = state.contactPoint;
    c.right = transform().right();
    c.sidewaysSlip = state.sidewaysSlip;
    c.forwardSlip = state.forwardSlip;
    // Wheels in the air are published too, so check this before using the contact point.
    c.grounded = state.grounded;
    c.rear = !front;
    out.push_back(c);
}

}  // namespace cs
