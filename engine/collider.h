#pragma once
// Colliders: the shapes the physics world sees. A collider on an object with a Rigidbody is
// part of that body; a collider alone is static and follows its object's transform.
//
// Fields are read at every physics step, so switching `isTrigger` at run time takes effect
// at the next step: a trigger volume reports OnTriggerEnter/Stay/Exit to the components of
// both objects and stops nothing; a solid one blocks bodies. The transform's scale is not
// applied: sizes are in metres as written.
#include <memory>
#include <vector>

#include "core/vec.h"
#include "engine/component.h"

namespace cs {

struct Mesh;
class Rigidbody;

// What the world builds for a collider; plain data, no physics-engine types.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Convex, Mesh };
    Kind kind = Kind::Box;
    Vec3 size{1, 1, 1};                         // box: full extents
    float radius = 0.5f;                        // sphere, capsule
    float height = 2;                           // capsule: total height along Y, caps included
    const std::vector<Vec3>* points = nullptr;  // convex hull points, local metres
    std::shared_ptr<const Mesh> mesh;           // triangle mesh, local metres
};

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center;            // offset of the shape in the object's local space, metres
    float friction = 0.6f;  // Coulomb coefficient against other bodies (not the tires)
    float restitution = 0;  // 0 dead .. 1 fully elastic
    bool hitByRays = true;  // false: ray casts pass through it (an invisible fence that only stops bodies)

    virtual ShapeDesc shape() const = 0;
    // The body this collider belongs to (on the same object), or nullptr when static.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider : public Collider {
    CS_COMPONENT(BoxCollider)
public:
    Vec3 size{1, 1, 1};  // full extents, metres
    ShapeDesc shape() const override;
};

class SphereCollider : public Collider {
    CS_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;
    ShapeDesc shape() const override;
};

// Upright capsule along local Y.
class CapsuleCollider : public Collider {
    CS_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2;  // total, caps included
    ShapeDesc shape() const override;
};

// Convex hull of a point cloud (ramps, car bodies); works with continuous collision.
class ConvexCollider : public Collider {
    CS_COMPONENT(ConvexCollider)
public:
    std::vector<Vec3> points;
    ShapeDesc shape() const override;
};

// Triangle mesh for static roads and terrain. Contacts on inner edges are smoothed so wheels
// and bodies do not snag on triangle seams. Static only: a Rigidbody ignores it.
class MeshCollider : public Collider {
    CS_COMPONENT(MeshCollider)
public:
    std::shared_ptr<const Mesh> mesh;
    ShapeDesc shape() const override;
};

}  // namespace cs
