#pragma once
// What a collision callback receives: the other side of a contact that began this step.
#include "core/vec.h"

namespace cs {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;      // the other object's collider
    GameObject* gameObject = nullptr;  // the other object (its tag says what it is)
    Rigidbody* rigidbody = nullptr;    // the other object's body, null when it is static
    Vec3 point;                        // deepest contact point, world metres
    Vec3 normal;                       // contact normal pointing toward the receiver
    float impulse = 0;                 // strength of the hit this step, N·s
    float relativeSpeed = 0;           // closing speed along the normal, m/s
};

}  // namespace cs
