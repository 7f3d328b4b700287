/*
 * Registers enabled colliders with their scene's physics world, takes them out again when
 * disabled, and describes each shape as a ShapeDesc, setting only the fields its kind uses.
 */
#include "engine/collider.h"

#include "engine/game_object.h"
#include "engine/physics_world.h"
#include "engine/render.h"
#include "engine/rigidbody.h"
#include "engine/scene.h"

namespace cs {

Rigidbody* Collider::attachedRigidbody() const { return gameObject().Get<Rigidbody>(); }

void Collider::OnEnable() { scene().physics().AddCollider(*this); }

void Collider::OnDisable() {
    // The scene may have no world at this point, and then there is nothing to remove.
    if (PhysicsWorld* world = scene().physicsIfAny()) world->RemoveCollider(*this);
}

ShapeDesc BoxCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Box;
    d.size = size;
    return d;
}

ShapeDesc SphereCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Sphere;
    d.radius = radius;
    return d;
}

ShapeDesc CapsuleCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.radius = radius;
    d.height = height;
    return d;
}

ShapeDesc ConvexCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Convex;
    // Borrowed, not copied: the description must not outlive this collider, whereas a mesh is held
    // by shared ownership.
    d.points = &points;
    return d;
}

ShapeDesc MeshCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Mesh;
    d.mesh = mesh;
    return d;
}

}  // namespace cs
