/*
 * Ties a world to one scene by reference, without owning it.
 */
#include "platform/physics_world.h"

namespace cs {

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float /*dt*/) {}
void PhysicsWorld::DispatchEvents() {}

}  // namespace cs
