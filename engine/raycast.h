#pragma once
// Ray casts against the colliders of a scene, and picking through a screen point.
#include "core/vec.h"

namespace cs {

class Camera;
class Collider;
class GameObject;
class Scene;

struct RaycastHit {
    Vec3 point;          // world metres
    Vec3 normal;         // surface normal at the hit
    float distance = 0;  // metres from the ray origin
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
};

struct RaycastOptions {
    bool hitTriggers = false;            // trigger volumes are see-through unless asked for
    const GameObject* ignore = nullptr;  // an object (and its body) the ray passes through
    const char* passTag = nullptr;       // objects with this tag are see-through too (wheel rays pass "Wall")
};

// Closest collider along origin + direction * t for t in 0..maxDistance (direction need not
// be unit length). False when nothing is hit. Colliders with hitByRays off are never hit.
bool Raycast(Scene& scene, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
             RaycastOptions options = {});

// Picks what lies under a screen point (pixels, origin top-left) as seen by the camera, up to
// its far clip. Triggers are skipped: a pick hits what the player sees.
bool ScreenPointToRayHit(const Camera& camera, Vec2 screenPoint, Vec2 screenSize, RaycastHit& hit);

}  // namespace cs
