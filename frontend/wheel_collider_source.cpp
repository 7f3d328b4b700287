/*
 * Gathers one TireContact per active wheel collider of the given scenes, replacing whatever the
 * output list held.
 */
#include "frontend/wheel_collider_source.h"

#include "engine/scene.h"
#include "vehicle/wheel_collider.h"

namespace cs {

void WheelColliderSource::Collect(const std::vector<Scene*>& scenes, std::vector<TireContact>& out) {
    out.clear();
    for (Scene* scene : scenes) {
        if (!scene) continue;
        for (WheelCollider* w : scene->FindObjectsOfType<WheelCollider>()) {
            if (!w->isActiveAndEnabled()) continue;
            TireContact c;
            // The address serves as an id: distinct among live colliders and the same from call to
            // call while one lives.
            c.id = reinterpret_cast<uintptr_t>(w);
            c.contact = w->state.contactPoint;
            c.right = w->transform().right();
            c.sidewaysSlip = w->state.sidewaysSlip;
            c.forwardSlip = w->state.forwardSlip;
            c.grounded = w->state.grounded;
            c.rear = !w->front;
            out.push_back(c);
        }
    }
}

}  // namespace cs
