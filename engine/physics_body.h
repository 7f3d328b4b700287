#pragma once
// Internal to the physics layer: one Bullet object per static collider or per Rigidbody.
// Included only by engine/*.cpp; game folders see Rigidbody and Collider instead.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "core/vec.h"

struct btTriangleInfoMap;

namespace cs {

class Collider;
class GameObject;
class PhysicsWorld;
class Rigidbody;

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Bullet data a triangle mesh shape points into; it must outlive the shape.
struct MeshStorage {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btTriangleInfoMap> edges;
    MeshStorage();
    ~MeshStorage();
};

struct PhysicsBody {
    int id = 0;  // creation order: pairs are visited in this order
    GameObject* object = nullptr;
    Rigidbody* rigidbody = nullptr;                         // null: a static collider
    std::vector<Collider*> colliders;                       // colliders[0] is the one reported to others
    std::vector<std::unique_ptr<btCollisionShape>> shapes;  // children first, root last
    std::vector<std::unique_ptr<MeshStorage>> meshes;
    std::unique_ptr<btRigidBody> body;
    btCollisionShape* root = nullptr;
    bool alive = true;

    // What was last applied to Bullet, to notice the game's changes.
    bool trigger = false;
    bool flagsApplied = false;
    float mass = -1;
    bool kinematic = false;
    bool frozen = false;
    bool ccd = false;
    bool gravity = true;
    Vec3 lastPosition;
    Quat lastRotation;
    // Local poses of the object and its parents as last seen: a static shape whose chain is
    // unchanged has not moved, which is far cheaper to tell than its world pose.
    struct LocalPose {
        const GameObject* object;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        bool operator==(const LocalPose&) const = default;
    };
    std::vector<LocalPose> chain;
    // Records the current chain; true when it differs from the last one.
    bool ChainChanged();

    bool dynamic() const { return rigidbody != nullptr && !kinematic; }
    // Collider for a compound child index (-1: the first).
    Collider* ColliderAt(int child) const;
};

// Moves a body to its object's transform when the game moved the transform since the
// world last looked (spawning, respawning), so forces at world points use the right lever.
void FollowTransform(PhysicsBody& b);

// The world's side of a Rigidbody's link to its Bullet body.
struct PhysicsBodyAccess {
    static PhysicsBody*& Of(Rigidbody& rb);
    static PhysicsBody* Of(const Rigidbody& rb);
};

}  // namespace cs
