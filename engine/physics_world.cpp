/*
 * Runs a scene's collisions, triggers and rays on Bullet. Colliders and rigidbodies become
 * PhysicsBody entries, and a rigidbody's entry is rebuilt when a collider joins or leaves it. Step
 * copies the game's edits into Bullet, simulates, writes moving bodies back to their transforms
 * and compares the touching pairs with the previous step's to queue events, which DispatchEvents
 * then delivers to the components. Handlers may remove bodies during delivery, so those are parked
 * until it ends. Pairs are sorted by body id, which fixes the order of events.
 */
#include "engine/physics_world.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <unordered_map>

#include "engine/collider.h"
#include "engine/collision.h"
#include "engine/game_object.h"
#include "engine/physics_body.h"
#include "engine/render.h"
#include "engine/rigidbody.h"
#include "engine/scene.h"

namespace cs {

// Defined here because the header only forward-declares btTriangleInfoMap, and destroying the
// unique_ptr to it needs the full type.
MeshStorage::MeshStorage() = default;
MeshStorage::~MeshStorage() = default;

Collider* PhysicsBody::ColliderAt(int child) const {
    if (colliders.empty()) return nullptr;
    // Shapes that are not compounds report -1 or, for a mesh, a triangle number. On a body with
    // one collider, triangle 37 is out of range and so maps to that collider.
    if (child < 0 || child >= static_cast<int>(colliders.size())) return colliders.front();
    return colliders[static_cast<size_t>(child)];
}

namespace {

// Smooths contacts on the inner edges of triangle meshes (wheels crossing seams).
bool AdjustMeshEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                     const btCollisionObjectWrapper* w1, int part1, int index1) {
    // Looks at the object's root shape, so a mesh that is a child of a compound does not count.
    const auto isMesh = [](const btCollisionObjectWrapper* w) {
        return w->getCollisionObject()->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
    };
    // The mesh can be on either side of the contact; the helper wants it first, with its own part
    // and triangle index.
    if (isMesh(w1)) btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
    else if (isMesh(w0)) btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
    return true;
}

// Relies on CreateBody having stored the PhysicsBody as the user pointer.
PhysicsBody* BodyOf(const btCollisionObject* o) { return static_cast<PhysicsBody*>(o->getUserPointer()); }

// A pair of bodies touching after a step; lo.id < hi.id.
struct Pair {
    PhysicsBody* lo = nullptr;
    PhysicsBody* hi = nullptr;
    bool trigger = false;
    float impulse = 0;
    Vec3 point;
    Vec3 normalOnHi;  // Bullet's normal on B: from hi toward lo
    int childLo = -1, childHi = -1;
    // Sorts by the two ids and then by the trigger flag, the same key SameAs compares. Step needs
    // this both to find duplicates next to each other and to merge two lists. Ids rather than
    // addresses keep the order repeatable between runs.
    bool operator<(const Pair& o) const {
        if (lo->id != o.lo->id) return lo->id < o.lo->id;
        if (hi->id != o.hi->id) return hi->id < o.hi->id;
        return trigger < o.trigger;
    }
    bool SameAs(const Pair& o) const { return lo == o.lo && hi == o.hi && trigger == o.trigger; }
};

enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

// Holds a copy of the pair, so it does not depend on the pair lists, but the body pointers in it
// must stay valid until delivery.
struct Event {
    EventKind kind;
    Pair pair;
};

// Decides for a whole body: one collider with hitByRays is enough to let the ray test all of its
// shapes.
bool RayWanted(const PhysicsBody* b, const RaycastOptions& options) {
    if (!b || !b->alive) return false;
    if (!options.hitTriggers && b->trigger) return false;
    if (options.ignore && b->object == options.ignore) return false;
    if (options.passTag && b->object && b->object->tag == options.passTag) return false;
    return std::any_of(b->colliders.begin(), b->colliders.end(), [](const Collider* c) { return c->hitByRays; });
}

// Exact ray against a box in its own frame: Bullet's convex-cast ray test misses or is off by
// centimetres on large boxes such as the ground, which a suspension ray cannot live with.
bool RayBox(const btTransform& pose, const btVector3& halfExtents, const btVector3& from, const btVector3& to,
            float& fraction, btVector3& normal) {
    // Slab test in the box's own frame, where the faces are axis-aligned. The ray is a + t * d
    // with t from 0 to 1, and [enter, leave] is the part inside all slabs so far. For half extent
    // 1 and a ray from x = -3 to x = 1, t0 = 2 / 4 = 0.5 and t1 = 1, so it enters at x = -1 with
    // normal -x.
    const btTransform inv = pose.inverse();
    const btVector3 a = inv * from, d = inv * to - a;
    float enter = 0, leave = 1;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        const float h = halfExtents[i];
        // Parallel to this pair of faces: it either misses them entirely or this axis sets no
        // limit, and dividing by d would blow up.
        if (std::fabs(d[i]) < 1e-12f) {
            if (a[i] < -h || a[i] > h) return false;
            continue;
        }
        float t0 = (-h - a[i]) / d[i], t1 = (h - a[i]) / d[i];
        float s = -1;
        // A ray running in the negative direction meets the positive face first, so the times swap
        // and the normal's sign flips.
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        // The last slab entered is the face that is really crossed, so it supplies the normal.
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = s;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0) return false;  // starts inside: no surface is crossed
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    normal = pose.getBasis() * n;
    fraction = enter;
    return true;
}

// Walks the broadphase along the ray and keeps the closest hit.
struct RayWalk : btBroadphaseRayCallback {
    RayWalk(const btVector3& f, const btVector3& t, RaycastOptions o) : from(f), to(t), options(o) {
        // Bullet's tree walk reads these base class fields, so they must be filled before rayTest.
        // A zero component gets a huge inverse instead of a division by zero, and m_lambda_max is
        // the ray's length.
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
        m_signs[0] = m_rayDirectionInverse[0] < 0;
        m_signs[1] = m_rayDirectionInverse[1] < 0;
        m_signs[2] = m_rayDirectionInverse[2] < 0;
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const PhysicsBody* b = BodyOf(o);
        // Returning true continues the walk; unwanted bodies are passed through, so they do not
        // hide what lies behind them.
        if (!RayWanted(b, options)) return true;
        const btCollisionShape* shape = o->getCollisionShape();
        // Boxes, alone or as the only kind of child in a compound, go through the exact test. A
        // compound child keeps its index, which later picks the collider.
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            TryBox(o, o->getWorldTransform(), static_cast<const btBoxShape*>(shape), -1);
        } else if (shape->isCompound() && AllBoxes(static_cast<const btCompoundShape*>(shape))) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                TryBox(o, o->getWorldTransform() * compound->getChildTransform(i),
                       static_cast<const btBoxShape*>(compound->getChildShape(i)), i);
        } else {
            btCollisionWorld::ClosestRayResultCallback single(from, to);
            // Starts from the best fraction so far, so Bullet can discard anything farther away.
            single.m_closestHitFraction = fraction;
            btTransform start, end;
            start.setIdentity();
            end.setIdentity();
            start.setOrigin(from);
            end.setOrigin(to);
            btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(o), shape,
                                            o->getWorldTransform(), single);
            if (single.hasHit() && single.m_closestHitFraction < fraction) {
                fraction = single.m_closestHitFraction;
                normal = single.m_hitNormalWorld;
                object = o;
                // The child is not known on this path, so ColliderAt will return the body's first
                // collider.
                child = -1;
            }
        }
        return true;
    }
    static bool AllBoxes(const btCompoundShape* c) {
        for (int i = 0; i < c->getNumChildShapes(); ++i)
            if (c->getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
        return true;
    }
    void TryBox(const btCollisionObject* o, const btTransform& pose, const btBoxShape* box, int index) {
        float f;
        btVector3 n;
        // Strictly closer only: of two equal hits the first one found stays, and since fraction
        // starts at 1, a box met exactly at the ray's end is not a hit.
        if (RayBox(pose, box->getHalfExtentsWithMargin(), from, to, f, n) && f < fraction) {
            fraction = f;
            normal = n;
            object = o;
            child = index;
        }
    }
    btVector3 from, to;
    RaycastOptions options;
    float fraction = 1;
    btVector3 normal{0, 1, 0};
    const btCollisionObject* object = nullptr;
    int child = -1;
};

}  // namespace

struct PhysicsWorld::Impl {
    // Declaration order matters: the world is built from the four objects above it and must be
    // destroyed before them.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<PhysicsBody>> bodies;  // creation order
    // Holds the colliders of static bodies and of rigidbodies alike, so several keys may lead to
    // the same body.
    std::unordered_map<const Collider*, PhysicsBody*> byCollider;
    std::unordered_map<const Rigidbody*, PhysicsBody*> byRigidbody;
    // Queued events hold raw body pointers, so bodies removed during a dispatch wait here until it
    // is over.
    std::vector<std::unique_ptr<PhysicsBody>> graveyard;  // removed while events run
    // The pairs touching after the last step. RemoveBody takes a removed body's pairs out of it.
    std::vector<Pair> current;                            // sorted
    std::vector<Pair> scratch;
    std::vector<Pair> next;  // the step's pairs being merged; then the last step's, kept for its room
    std::vector<Event> events;
    std::vector<Event> spareEvents;  // the last dispatch's, kept for its room
    int nextId = 1;
    bool dispatching = false;

    Impl() {
        // Bullet then processes overlapping pairs in a sorted order, which helps equal input give
        // equal results.
        world.getDispatchInfo().m_deterministicOverlappingPairs = true;
        // Static shapes keep their bounds until they move (SyncBody updates those); a track
        // has thousands of wall boxes that would otherwise be re-bounded every step.
        world.setForceUpdateAllAabbs(false);
        // Each group of bodies in contact is solved on its own, not as one large system.
        world.getSimulationIslandManager()->setSplitIslands(true);
        // This is a global of Bullet shared by all worlds; it is called only for objects that
        // carry CF_CUSTOM_MATERIAL_CALLBACK.
        gContactAddedCallback = AdjustMeshEdges;
    }
};

// ---- building bodies ---------------------------------------------------------------------

namespace {

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& d, PhysicsBody& owner) {
    switch (d.kind) {
        // Bullet takes half extents: a size of 4 x 2 x 2 becomes 2 x 1 x 1.
        case ShapeDesc::Kind::Box: return std::make_unique<btBoxShape>(ToBt(d.size * 0.5f));
        case ShapeDesc::Kind::Sphere: return std::make_unique<btSphereShape>(d.radius);
        case ShapeDesc::Kind::Capsule:
            // Bullet's height is only the cylinder between the two caps: height 2 with radius 0.5
            // gives 1. A capsule shorter than its two caps ends up with 0, which is a sphere.
            return std::make_unique<btCapsuleShape>(d.radius, std::max(0.0f, d.height - 2 * d.radius));
        case ShapeDesc::Kind::Convex: {
            auto hull = std::make_unique<btConvexHullShape>();
            if (d.points)
                for (Vec3 p : *d.points) hull->addPoint(ToBt(p), false);
            // The points were added without updating the bounds, so they are computed once here.
            hull->recalcLocalAabb();
            return hull;
        }
        case ShapeDesc::Kind::Mesh: {
            // Without a single full triangle there is nothing to build a mesh from, so a tiny box
            // stands in.
            if (!d.mesh || d.mesh->indices.size() < 3)
                return std::make_unique<btBoxShape>(btVector3(0.01f, 0.01f, 0.01f));
            auto storage = std::make_unique<MeshStorage>();
            for (const MeshVertex& v : d.mesh->vertices)
                storage->vertices.insert(storage->vertices.end(), {v.position.x, v.position.y, v.position.z});
            for (uint32_t i : d.mesh->indices) storage->indices.push_back(static_cast<int>(i));
            // The array keeps raw pointers into both vectors, so they must be completely filled
            // before this and must not grow afterwards. The strides say that each triangle is
            // three ints and each vertex three scalars.
            storage->array = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(storage->indices.size() / 3), storage->indices.data(), 3 * sizeof(int),
                static_cast<int>(d.mesh->vertices.size()), storage->vertices.data(), 3 * sizeof(btScalar));
            auto shape = std::make_unique<btBvhTriangleMeshShape>(storage->array.get(), true);
            storage->edges = std::make_unique<btTriangleInfoMap>();
            btGenerateInternalEdgeInfo(shape.get(), storage->edges.get());
            // Moving the unique_ptr leaves the storage at its address, so the pointers held by the
            // shape remain valid.
            owner.meshes.push_back(std::move(storage));
            return shape;
        }
    }
    return std::make_unique<btSphereShape>(0.1f);
}

// Builds the shape of a body: one shape when it sits at the body's origin, a compound otherwise.
void BuildShape(PhysicsBody& b, Vec3 origin) {
    // A static collider takes this path, since its own centre is the body's origin. A rigidbody
    // does so only when its one collider is centred on the centre of mass.
    const bool single = b.colliders.size() == 1 && b.colliders[0]->center == origin;
    if (single) {
        b.shapes.push_back(MakeShape(b.colliders[0]->shape(), b));
        b.root = b.shapes.back().get();
        return;
    }
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.colliders.size()));
    // Children are added in the order of b.colliders, so a compound child index is also a collider
    // index; ColliderAt depends on that.
    for (Collider* c : b.colliders) {
        ShapeDesc d = c->shape();
        if (b.rigidbody && d.kind == ShapeDesc::Kind::Mesh)
            d.kind = ShapeDesc::Kind::Box;  // moving meshes are not supported
        b.shapes.push_back(MakeShape(d, b));
        btTransform local;
        local.setIdentity();
        // Bullet's body origin is the centre of mass, so shapes are placed relative to it: a
        // collider centre at y = 1 with the centre of mass at y = 0.4 puts the child at y = 0.6.
        local.setOrigin(ToBt(c->center - origin));
        compound->addChildShape(local, b.shapes.back().get());
    }
    if (b.colliders.empty()) {  // a body without colliders still needs a shape for its inertia
        b.shapes.push_back(std::make_unique<btSphereShape>(0.05f));
        compound->addChildShape(btTransform::getIdentity(), b.shapes.back().get());
    }
    // The root goes in last because it points to the children but does not own them.
    b.shapes.push_back(std::move(compound));
    b.root = b.shapes.back().get();
}

// World pose of the body's origin: the offset is rotated with the object and added to its
// position. WriteBack does the reverse.
btTransform PoseOf(const GameObject& o, Vec3 localOffset) {
    const Quat r = o.transform.rotation();
    const Vec3 p = o.transform.position() + r * localOffset;
    return btTransform(ToBt(r), ToBt(p));
}

bool SolidMesh(const PhysicsBody& b) { return b.root && b.root->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE; }

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(ToBt(gravity_));
}

// Members are destroyed in reverse order, so the bodies would go before the world that still lists
// them. Each one is therefore taken out of the world first.
PhysicsWorld::~PhysicsWorld() {
    for (auto& b : impl_->bodies)
        if (b->body) impl_->world.removeRigidBody(b->body.get());
}

void PhysicsWorld::SetGravity(Vec3 g) {
    gravity_ = g;
    impl_->world.setGravity(ToBt(g));
    // Bullet hands a new gravity only to bodies that are awake, so this loop also reaches the
    // sleeping ones. Bodies with gravity switched off keep zero.
    for (auto& b : impl_->bodies)
        if (b->body && b->rigidbody && b->gravity) b->body->setGravity(ToBt(g));
}

size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

namespace {

void ApplyMass(PhysicsBody& b) {
    const Rigidbody& rb = *b.rigidbody;
    // The game's own value is remembered, not the clamped one. With mass 0 the body gets 0.001,
    // yet ApplyFlags still sees no difference on the next step.
    b.mass = rb.mass;
    b.kinematic = rb.isKinematic;
    // Bullet reads mass 0 as immovable. That is right for a kinematic body, while a moving one is
    // kept above zero.
    const float mass = b.kinematic ? 0.0f : std::max(rb.mass, 1e-3f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) b.root->calculateLocalInertia(mass, inertia);
    b.body->setMassProps(mass, inertia);
    b.body->updateInertiaTensor();
    // Read after setMassProps, which itself changes the static flag; flags taken earlier would
    // overwrite that change.
    int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
}

void ApplyFlags(PhysicsBody& b, btDiscreteDynamicsWorld& world) {
    Rigidbody* rb = b.rigidbody;
    // A body is a trigger only when all its colliders are. One solid and one trigger collider
    // together make a solid body, and a body without colliders is never a trigger.
    const bool trigger = !b.colliders.empty() && std::all_of(b.colliders.begin(), b.colliders.end(),
                                                             [](const Collider* c) { return c->isTrigger; });
    // flagsApplied lets the first call through, when the trigger field still has its default and
    // may match by chance.
    if (!rb && trigger == b.trigger && b.flagsApplied) return;  // a static shape: only the trigger flag can change
    b.flagsApplied = true;
    b.trigger = trigger;
    int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.body->setCollisionFlags(flags);
    if (!rb) return;
    if (rb->mass != b.mass || rb->isKinematic != b.kinematic) {
        // A change between moving and kinematic needs the body re-added to the right lists.
        const bool readd = rb->isKinematic != b.kinematic;
        // The removal must come before ApplyMass and the re-adding after it, because Bullet
        // chooses lists and collision filter from the body's flags when it is added.
        if (readd) world.removeRigidBody(b.body.get());
        ApplyMass(b);
        if (readd) world.addRigidBody(b.body.get());
    }
    if (rb->freezeRotation != b.frozen) {
        b.frozen = rb->freezeRotation;
        b.body->setAngularFactor(b.frozen ? 0.0f : 1.0f);
        // The angular factor only blocks new spin, so the spin already present has to be cleared.
        if (b.frozen) b.body->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (rb->continuousCollision != b.ccd) {
        b.ccd = rb->continuousCollision;
        btVector3 lo, hi;
        b.root->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        // The thinnest half extent sets the scale for fast motion: with 0.5, sweeping starts
        // beyond 0.25 of travel in a step and uses a sphere of radius 0.4. A threshold of 0 turns
        // sweeping off.
        const float smallest = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
        b.body->setCcdMotionThreshold(b.ccd ? smallest * 0.5f : 0.0f);
        b.body->setCcdSweptSphereRadius(b.ccd ? smallest * 0.8f : 0.0f);
    }
    if (rb->useGravity != b.gravity) {
        b.gravity = rb->useGravity;
        // The flag keeps the world from giving its gravity back to this body when the body is
        // re-added or the world's gravity changes.
        int bodyFlags = b.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
        if (!b.gravity) bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
        b.body->setFlags(bodyFlags);
        b.body->setGravity(b.gravity ? world.getGravity() : btVector3(0, 0, 0));
    }
    // Runs for a rigidbody on each step, so the last case writes back the current state: a body
    // already asleep is not woken by it.
    b.body->setActivationState(
        rb->neverSleep || b.kinematic
            ? DISABLE_DEACTIVATION
            : (b.body->getActivationState() == DISABLE_DEACTIVATION ? ACTIVE_TAG : b.body->getActivationState()));
}

}  // namespace

// Builds the body completely before adding it to the world, because Bullet reads mass, flags and
// gravity settings at that moment. For a rigidbody, `colliders` may be empty. The caller must
// first have removed older bodies that hold the same colliders, or the map entries would be
// overwritten.
static PhysicsBody& CreateBody(PhysicsWorld::Impl& impl, GameObject& object, Rigidbody* rb,
                               std::vector<Collider*> colliders) {
    auto owned = std::make_unique<PhysicsBody>();
    PhysicsBody& b = *owned;
    b.id = impl.nextId++;
    b.object = &object;
    b.rigidbody = rb;
    b.colliders = std::move(colliders);
    // The shape offset, the start pose and later FollowTransform and WriteBack must all use this
    // same origin.
    const Vec3 origin = rb ? rb->centerOfMass : (b.colliders.empty() ? Vec3{} : b.colliders[0]->center);
    BuildShape(b, origin);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.root);
    info.m_startWorldTransform = PoseOf(object, origin);
    // A body has one friction and one restitution, so with several colliders the first one's
    // values count for all.
    info.m_friction = b.colliders.empty() ? 0.5f : b.colliders[0]->friction;
    info.m_restitution = b.colliders.empty() ? 0.0f : b.colliders[0]->restitution;
    b.body = std::make_unique<btRigidBody>(info);
    // The body lives on the heap behind a unique_ptr, so this address survives growth of the
    // bodies list.
    b.body->setUserPointer(&b);
    if (SolidMesh(b)) {
        b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    }
    b.body->setDamping(0, 0);  // drag is applied by the world with the game's meaning
    if (rb) {
        b.gravity = true;
        // Must run before ApplyFlags, which then finds mass and kinematic state unchanged and does
        // not try to re-add a body that is not in the world yet.
        ApplyMass(b);
        b.body->setSleepingThresholds(0.05f, 0.05f);
    }
    ApplyFlags(b, impl.world);
    // Taken as the pose already applied, so the first step does not mistake the starting pose for
    // a move.
    b.lastPosition = object.transform.position();
    b.lastRotation = object.transform.rotation();
    if (rb) {
        impl.world.addRigidBody(b.body.get());
        impl.byRigidbody[rb] = &b;
        PhysicsBodyAccess::Of(*rb) = &b;
    } else {
        // Static shapes do not collide with each other, so their pairs are filtered out before any
        // contact work.
        impl.world.addRigidBody(b.body.get(), btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    for (Collider* c : b.colliders) impl.byCollider[c] = &b;
    impl.bodies.push_back(std::move(owned));
    return b;
}

// ---- adding and removing -----------------------------------------------------------------

namespace {

// Keeps component order, which decides the collider that stands for the body.
std::vector<Collider*> LiveColliders(GameObject& object) {
    std::vector<Collider*> out;
    for (const auto& c : object.components())
        if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->isActiveAndEnabled()) out.push_back(col);
    return out;
}

Rigidbody* LiveRigidbody(GameObject& object) {
    Rigidbody* rb = object.Get<Rigidbody>();
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

}  // namespace

// Sends a trigger callback to every live component of `receiver`'s object.
static void SendTrigger(EventKind kind, PhysicsBody& receiver, Collider& other) {
    GameObject& o = *receiver.object;
    if (o.destroyed()) return;
    // Looped by index with the size read again each time, because a handler may add a component
    // and make the vector reallocate. `list` is a reference, so it sees the addition.
    const auto& list = o.components();
    for (size_t i = 0; i < list.size(); ++i) {
        Component& c = *list[i];
        if (!c.isActiveAndEnabled()) continue;
        if (kind == EventKind::TriggerEnter) c.OnTriggerEnter(other);
        else if (kind == EventKind::TriggerStay) c.OnTriggerStay(other);
        else c.OnTriggerExit(other);
    }
}

// Each side is told about the other's collider. A side whose partner has no colliders gets no
// callback.
static void SendTriggerPair(EventKind kind, const Pair& p) {
    Collider* toLo = p.hi->ColliderAt(p.childHi);
    Collider* toHi = p.lo->ColliderAt(p.childLo);
    if (toLo) SendTrigger(kind, *p.lo, *toLo);
    if (toHi) SendTrigger(kind, *p.hi, *toHi);
}

static void RemoveBody(PhysicsWorld::Impl& impl, PhysicsBody& b) {
    // Cleared first, so a dispatch in progress skips the remaining enter, stay and collision
    // events of this body.
    b.alive = false;
    impl.world.removeRigidBody(b.body.get());
    for (Collider* c : b.colliders) impl.byCollider.erase(c);
    if (b.rigidbody) {
        impl.byRigidbody.erase(b.rigidbody);
        PhysicsBodyAccess::Of(*b.rigidbody) = nullptr;
    }
    // Leaving: every trigger pair of this body ends now.
    std::vector<Pair> ended;
    // The pairs are copied out and erased before any callback runs: a handler may remove another
    // body and change this list, and no pair may end twice.
    auto& cur = impl.current;
    for (const Pair& p : cur)
        if (p.lo == &b || p.hi == &b) ended.push_back(p);
    cur.erase(std::remove_if(cur.begin(), cur.end(), [&](const Pair& p) { return p.lo == &b || p.hi == &b; }),
              cur.end());
    auto it = std::find_if(impl.bodies.begin(), impl.bodies.end(), [&](const auto& u) { return u.get() == &b; });
    // Ownership moves to a local, so the body leaves the list but still exists while the exit
    // callbacks use it.
    std::unique_ptr<PhysicsBody> owned = std::move(*it);
    impl.bodies.erase(it);
    for (const Pair& p : ended)
        if (p.trigger) SendTriggerPair(EventKind::TriggerExit, p);
    impl.graveyard.push_back(std::move(owned));
    // During a dispatch the queued events may still point to this body, so DispatchEvents empties
    // the graveyard itself.
    if (!impl.dispatching) impl.graveyard.clear();
}

void PhysicsWorld::AddCollider(Collider& collider) {
    // Adding a collider that already has a body changes nothing.
    if (impl_->byCollider.count(&collider)) return;
    GameObject& object = collider.gameObject();
    // Only a rigidbody on the same object takes the collider in. If that rigidbody has no body
    // yet, nothing is built here, because AddRigidbody will collect the collider later.
    if (Rigidbody* rb = LiveRigidbody(object)) {
        // Part of a body: rebuild the body with the new shape, keeping its motion.
        if (auto it = impl_->byRigidbody.find(rb); it != impl_->byRigidbody.end()) {
            // Velocities are copied before RemoveBody, which can free the body. The rebuilt body
            // has no remembered pairs, so trigger exits are sent now and contacts still present
            // after the next step count as new.
            const btVector3 v = it->second->body->getLinearVelocity();
            const btVector3 w = it->second->body->getAngularVelocity();
            RemoveBody(*impl_, *it->second);
            PhysicsBody& b = CreateBody(*impl_, object, rb, LiveColliders(object));
            b.body->setLinearVelocity(v);
            b.body->setAngularVelocity(w);
        }
        return;
    }
    CreateBody(*impl_, object, nullptr, {&collider});
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    auto it = impl_->byCollider.find(&collider);
    if (it == impl_->byCollider.end()) return;
    PhysicsBody& b = *it->second;
    Rigidbody* rb = b.rigidbody;
    const btVector3 v = b.body->getLinearVelocity();
    const btVector3 w = b.body->getAngularVelocity();
    RemoveBody(*impl_, b);
    if (rb && rb->isActiveAndEnabled()) {
        std::vector<Collider*> rest = LiveColliders(rb->gameObject());
        // The collider may still report itself as enabled at this point, so it is taken out
        // explicitly.
        rest.erase(std::remove(rest.begin(), rest.end(), &collider), rest.end());
        PhysicsBody& nb = CreateBody(*impl_, rb->gameObject(), rb, rest);
        nb.body->setLinearVelocity(v);
        nb.body->setAngularVelocity(w);
    }
}

void PhysicsWorld::AddRigidbody(Rigidbody& rb) {
    if (impl_->byRigidbody.count(&rb)) return;
    GameObject& object = rb.gameObject();
    std::vector<Collider*> colliders = LiveColliders(object);
    // Colliders that had been standing alone as static bodies give those up, since they now become
    // part of the moving one.
    for (Collider* c : colliders)
        if (auto it = impl_->byCollider.find(c); it != impl_->byCollider.end()) RemoveBody(*impl_, *it->second);
    CreateBody(*impl_, object, &rb, colliders);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rb) {
    auto it = impl_->byRigidbody.find(&rb);
    if (it == impl_->byRigidbody.end()) return;
    // A copy, because RemoveBody may free the body that owns the list.
    std::vector<Collider*> colliders = it->second->colliders;
    RemoveBody(*impl_, *it->second);
    // Its colliders stay behind as static shapes, as they would without a body.
    for (Collider* c : colliders)
        if (c->isActiveAndEnabled()) CreateBody(*impl_, c->gameObject(), nullptr, {c});
}

// ---- stepping ----------------------------------------------------------------------------

bool PhysicsBody::ChainChanged() {
    size_t depth = 0;
    bool changed = false;
    // Walks from the object to its root without stopping at the first difference, so the whole
    // chain is recorded and the next call compares with fresh values.
    for (const GameObject* o = object; o; o = o->parent(), ++depth) {
        const LocalPose now{o, o->transform.localPosition, o->transform.localRotation, o->transform.localScale};
        if (depth < chain.size()) {
            // The object pointer is part of the comparison, so a new parent counts as a change
            // even when all local values are equal.
            if (!(chain[depth] == now)) {
                chain[depth] = now;
                changed = true;
            }
        } else {
            chain.push_back(now);
            changed = true;
        }
    }
    // The object now sits higher in the tree, for example two levels instead of three, so the
    // leftover entries are dropped.
    if (depth != chain.size()) {
        chain.resize(depth);
        changed = true;
    }
    return changed;
}

void FollowTransform(PhysicsBody& b) {
    const Transform& t = b.object->transform;
    const Vec3 pos = t.position();
    const Quat rot = t.rotation();
    // An exact comparison is enough, because the stored pose was read from the same transform
    // functions.
    if (pos == b.lastPosition && rot == b.lastRotation) return;
    const Vec3 offset =
        b.rigidbody ? b.rigidbody->centerOfMass : (b.colliders.empty() ? Vec3{} : b.colliders[0]->center);
    const btTransform next = PoseOf(*b.object, offset);
    b.body->setWorldTransform(next);
    b.body->setInterpolationWorldTransform(next);
    // A sleeping body would otherwise stay asleep at its new place, even in mid-air.
    b.body->activate(true);
    b.lastPosition = pos;
    b.lastRotation = rot;
}

namespace {

// Applies the game's edits of fields and transforms since the last step.
void SyncBody(PhysicsBody& b, btDiscreteDynamicsWorld& world, float dt, bool& flipped) {
    const bool wasTrigger = b.trigger;
    ApplyFlags(b, world);
    if (b.trigger != wasTrigger) flipped = true;
    // Objects marked isStatic are not checked for movement at all. The trigger flag was already
    // handled above, so it may change even on these.
    if (!b.rigidbody && (b.object->isStatic || !b.ChainChanged())) return;  // a static shape that stayed put
    const GameObject& o = *b.object;
    const Vec3 pos = o.transform.position();
    const Quat rot = o.transform.rotation();
    const bool moved = !(pos == b.lastPosition) || !(rot == b.lastRotation);
    const Vec3 offset =
        b.rigidbody ? b.rigidbody->centerOfMass : (b.colliders.empty() ? Vec3{} : b.colliders[0]->center);
    if (b.kinematic && b.rigidbody) {
        const btTransform next = PoseOf(o, offset);
        const btTransform prev = b.body->getWorldTransform();
        btVector3 lin, ang;
        // Velocity is the distance to the new pose over the step: 0.1 units in 0.02 s gives 5
        // units per second. The old pose must be read before it is overwritten below.
        btTransformUtil::calculateVelocity(prev, next, dt, lin, ang);
        b.body->setLinearVelocity(moved ? lin : btVector3(0, 0, 0));
        b.body->setAngularVelocity(moved ? ang : btVector3(0, 0, 0));
        b.body->setWorldTransform(next);
        b.body->setInterpolationWorldTransform(next);
    } else if (moved) {
        FollowTransform(b);
        // The world does not refresh the bounds of static shapes by itself, so without this the
        // shape would still be found at its old place.
        if (!b.rigidbody) world.updateSingleAabb(b.body.get());
    }
    b.lastPosition = pos;
    b.lastRotation = rot;
}

void ApplyDrag(PhysicsBody& b, float dt) {
    const Rigidbody& rb = *b.rigidbody;
    // Share of the speed kept in this step: drag 0.5 with dt 0.02 keeps 0.99. The clamp makes very
    // large drag stop the body instead of reversing it.
    const float keep = std::max(0.0f, 1.0f - rb.drag * dt);
    const float keepSpin = std::max(0.0f, 1.0f - rb.angularDrag * dt);
    if (keep != 1.0f) b.body->setLinearVelocity(b.body->getLinearVelocity() * keep);
    if (keepSpin != 1.0f) b.body->setAngularVelocity(b.body->getAngularVelocity() * keepSpin);
}

void WriteBack(PhysicsBody& b) {
    const btTransform& t = b.body->getWorldTransform();
    const Quat rot = FromBt(t.getRotation());
    Transform& tr = b.object->transform;
    tr.SetRotation(rot);
    // Bullet's origin is the centre of mass, so the rotated offset is taken off to get the
    // object's position.
    tr.SetPosition(FromBt(t.getOrigin()) - rot * b.rigidbody->centerOfMass);
    // Read back from the transform rather than from Bullet: converting through a parent can round,
    // and the exact comparison on the next step would then see a move nobody made.
    b.lastPosition = tr.position();
    b.lastRotation = tr.rotation();
}

}  // namespace

void PhysicsWorld::Step(float dt) {
    Impl& im = *impl_;
    bool flipped = false;
    // All edits go in before the simulation, so the order in which the game changed things does
    // not matter.
    for (auto& b : im.bodies) SyncBody(*b, im.world, dt, flipped);
    if (flipped)  // a gate turned solid must be felt by bodies resting inside it
        for (auto& b : im.bodies)
            if (b->dynamic()) b->body->activate(true);
    for (auto& b : im.bodies)
        if (b->dynamic()) ApplyDrag(*b, dt);

    // With zero substeps Bullet does not split or accumulate time: it advances by exactly dt.
    im.world.stepSimulation(dt, 0, dt);

    // Sleeping bodies have not moved, and kinematic ones follow their transform, not the other way
    // round.
    for (auto& b : im.bodies)
        if (b->dynamic() && b->body->isActive()) WriteBack(*b);

    // Touching pairs after the step, compared with the last step's.
    im.scratch.clear();
    // A manifold may exist while shapes are merely near each other, so its contact distances
    // decide whether the bodies really touch.
    const int manifolds = im.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = im.dispatcher.getManifoldByIndexInternal(i);
        PhysicsBody* a = BodyOf(m->getBody0());
        PhysicsBody* c = BodyOf(m->getBody1());
        if (!a || !c || a == c) continue;
        const bool trigger = a->trigger || c->trigger;
        // A trigger needs real overlap (negative distance), while solid bodies count as touching
        // up to 0.01 apart.
        const float touch = trigger ? 0.0f : 0.01f;
        int deepest = -1;
        float impulse = 0;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() >= touch) continue;
            impulse += pt.getAppliedImpulse();
            // The impulse is summed over all touching points, but position, normal and child
            // indices come from the deepest one.
            if (deepest < 0 || pt.getDistance() < m->getContactPoint(deepest).getDistance()) deepest = k;
        }
        if (deepest < 0) continue;
        const btManifoldPoint& pt = m->getContactPoint(deepest);
        Pair p;
        p.trigger = trigger;
        p.impulse = impulse;
        p.point = FromBt(pt.getPositionWorldOnB());
        // Bullet may report a pair either way round. Ordering by id gives it one form, and normal
        // and child indices are swapped along with it.
        const bool swap = a->id > c->id;
        p.lo = swap ? c : a;
        p.hi = swap ? a : c;
        // Bullet's normal points from body1 toward body0.
        p.normalOnHi = FromBt(swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
        p.childLo = swap ? pt.m_index1 : pt.m_index0;
        p.childHi = swap ? pt.m_index0 : pt.m_index1;
        im.scratch.push_back(p);
    }
    std::sort(im.scratch.begin(), im.scratch.end());
    // Compound shapes can give one pair several manifolds: keep one, sum the impulse.
    std::vector<Pair>& next = im.next;
    next.clear();
    next.reserve(im.scratch.size());
    for (const Pair& p : im.scratch) {
        // Two manifolds of one pair with impulses 2 and 3 become one entry with 5; the first
        // entry's point and normal stay.
        if (!next.empty() && next.back().SameAs(p)) next.back().impulse += p.impulse;
        else next.push_back(p);
    }

    im.events.clear();
    size_t i = 0, j = 0;
    // Merges two sorted lists. With (1,4) and (2,3) before and (2,3) and (2,5) now, (1,4) ends,
    // (2,3) stays and (2,5) is new. The trigger flag is part of the key, so a trigger that turns
    // solid while touched gives a collision enter followed by a trigger exit.
    while (i < im.current.size() || j < next.size()) {
        if (j == next.size() || (i < im.current.size() && im.current[i] < next[j])) {
            if (im.current[i].trigger) im.events.push_back({EventKind::TriggerExit, im.current[i]});
            ++i;
        } else if (i == im.current.size() || next[j] < im.current[i]) {
            im.events.push_back({next[j].trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, next[j]});
            ++j;
        } else {
            if (next[j].trigger) im.events.push_back({EventKind::TriggerStay, next[j]});
            ++i;
            ++j;
        }
    }
    // This step's pairs become the reference for the next one; the old list keeps its memory for
    // reuse.
    im.current.swap(next);
}

namespace {

Collision CollisionFor(const Pair& p, bool forLo) {
    PhysicsBody& other = forLo ? *p.hi : *p.lo;
    Collision c;
    c.collider = other.ColliderAt(forLo ? p.childHi : p.childLo);
    c.gameObject = other.object;
    c.rigidbody = other.rigidbody;
    c.point = p.point;
    // The normal points toward whoever receives the event, so the hi side gets it negated.
    c.normal = forLo ? p.normalOnHi : -p.normalOnHi;
    c.impulse = p.impulse;
    const Vec3 vLo = FromBt(p.lo->body->getLinearVelocity());
    const Vec3 vHi = FromBt(p.hi->body->getLinearVelocity());
    // Uses the velocities at delivery, after the solver has run, and only their part along the
    // normal: 3 against -1 gives 4, while pure sliding gives 0.
    c.relativeSpeed = std::fabs(Dot(vLo - vHi, p.normalOnHi));
    return c;
}

void SendCollision(PhysicsBody& receiver, Collision& collision) {
    GameObject& o = *receiver.object;
    if (o.destroyed() || !collision.collider) return;
    const auto& list = o.components();
    // By index for the same reason as in SendTrigger: a handler may add components.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->isActiveAndEnabled()) list[i]->OnCollisionEnter(collision);
}

}  // namespace

void PhysicsWorld::DispatchEvents() {
    Impl& im = *impl_;
    if (im.events.empty()) return;
    im.dispatching = true;
    // The queue moves into a local list and im.events receives the spare buffer, so the loop does
    // not walk a list that handlers could change.
    std::vector<Event> events = std::move(im.spareEvents);
    events.clear();
    events.swap(im.events);
    // Exit events are delivered even for a removed body: Step had already dropped those pairs from
    // `current`, so RemoveBody could not have announced them.
    for (const Event& e : events) {
        // A handler may have removed a body: its pairs already ended.
        if (e.kind != EventKind::TriggerExit && (!e.pair.lo->alive || !e.pair.hi->alive)) continue;
        if (e.kind == EventKind::CollisionEnter) {
            // Both reports are built before either is sent, so the second receiver does not see
            // velocities changed by the first one's handler.
            Collision forLo = CollisionFor(e.pair, true);
            Collision forHi = CollisionFor(e.pair, false);
            SendCollision(*e.pair.lo, forLo);
            SendCollision(*e.pair.hi, forHi);
        } else {
            SendTriggerPair(e.kind, e.pair);
        }
    }
    im.dispatching = false;
    // No event refers to the removed bodies any more, so they can be freed now.
    im.graveyard.clear();
    events.clear();
    im.spareEvents = std::move(events);
}

// ---- queries -----------------------------------------------------------------------------

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, RaycastOptions options) {
    const Vec3 dir = direction.normalized();
    // A ray without direction or length hits nothing, and `hit` is left untouched.
    if (dir.lengthSquared() == 0 || maxDistance <= 0) return false;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * maxDistance);
    RayWalk walk(from, to, options);
    impl_->broadphase.rayTest(from, to, walk);
    if (!walk.object) return false;
    const PhysicsBody* b = BodyOf(walk.object);
    // The fraction runs from 0 to 1 along the ray: 0.25 of a maxDistance of 40 is a distance of
    // 10.
    hit.distance = walk.fraction * maxDistance;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(walk.normal).normalized();
    hit.collider = b->ColliderAt(walk.child);
    hit.gameObject = b->object;
    return true;
}

// In a scene without a physics world the ray hits nothing.
bool Raycast(Scene& scene, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, RaycastOptions options) {
    PhysicsWorld* world = scene.physicsIfAny();
    return world && world->Raycast(origin, direction, maxDistance, hit, options);
}

bool ScreenPointToRayHit(const Camera& camera, Vec2 screenPoint, Vec2 screenSize, RaycastHit& hit) {
    Vec3 origin, direction;
    camera.ScreenPointToRay(screenPoint, screenSize, origin, direction);
    // The camera's far clip distance limits the ray, so objects beyond it cannot be picked.
    return Raycast(camera.scene(), origin, direction, camera.farClip, hit);
}

}  // namespace cs
