/*
 * Picks the body's drag each frame from the ground contact of the four wheels; an unset wheel
 * counts as off the ground.
 */
#include "race/hit_wheels.h"

#include "engine/rigidbody.h"
#include "vehicle/wheel_collider.h"

namespace cs {

void HitWheels::Update() {
    if (!body) return;
    bool allGrounded = true;
    for (const Ref<WheelCollider>* wheel : {&RR, &RL, &FL, &FR}) {
        if (!*wheel || !(*wheel)->isGrounded()) {
            allGrounded = false;
            break;
        }
    }
    body->drag = allGrounded ? kGroundDrag : kAirDrag;
}

}  // namespace cs
