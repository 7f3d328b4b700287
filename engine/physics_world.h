#pragma once
// PhysicsWorld: the rigid-body world of one scene, over Bullet. The engine calls Step once
// per fixed physics step (after every FixedUpdate), then DispatchEvents, which sends the
// trigger and collision callbacks collected after the step to the components: never from
// inside the physics engine.
//
// Each step, in this order: fields of colliders and bodies are applied (trigger/solid,
// mass, kinematic, moved transforms), drag is applied (v *= max(0, 1 - drag x dt)), the
// world advances by exactly one step of dt, transforms of moving bodies are written back,
// and touching pairs are collected and compared with the previous step's pairs.
//
// Pairs are visited in a stable order (body creation order), so the same inputs give the
// same run to the last bit.
#include <memory>
#include <vector>

#include "core/vec.h"
#include "engine/raycast.h"

namespace cs {

class Scene;
class Collider;
class Rigidbody;
struct PhysicsBody;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Advances the world by dt seconds of game time.
    void Step(float dt);
    void DispatchEvents();

    Vec3 gravity() const { return gravity_; }
    void SetGravity(Vec3 metresPerSecondSquared);

    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, RaycastOptions options = {});

    // Bodies in the world (static colliders count one each), for tests and benchmarks.
    size_t bodyCount() const;

    // Called by Collider and Rigidbody as they are enabled and disabled. Removing a body
    // sends OnTriggerExit for every trigger it was touching, at once.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddRigidbody(Rigidbody& body);
    void RemoveRigidbody(Rigidbody& body);

    struct Impl;  // Bullet lives behind this, in physics_world.cpp only

private:
    Scene& scene_;
    Vec3 gravity_{0, -9.81f, 0};
    std::unique_ptr<Impl> impl_;
};

}  // namespace cs
