/*
 * Connects the Rigidbody component to its Bullet body. Enabling and disabling register it with the
 * scene's physics world, and the other methods reach the body through BodyOf, which yields null
 * while none is linked. Without a body, getters return a fallback and setters and forces do
 * nothing. Calls that change motion also wake the body, because Bullet does not move a sleeping
 * one.
 */
#include "engine/rigidbody.h"

#include "engine/game_object.h"
#include "engine/physics_body.h"
#include "engine/physics_world.h"
#include "engine/scene.h"

namespace cs {

// Returns a reference to the link itself, so a caller can set or clear it; the const overload only
// reads it.
PhysicsBody*& PhysicsBodyAccess::Of(Rigidbody& rb) { return rb.link_.body; }
PhysicsBody* PhysicsBodyAccess::Of(const Rigidbody& rb) { return rb.link_.body; }

namespace {
btRigidBody* BodyOf(const Rigidbody& rb) {
    PhysicsBody* b = PhysicsBodyAccess::Of(rb);
    if (!b) return nullptr;
    // Runs on every access, const getters included, before the body is handed out.
    FollowTransform(*b);
    return b->body.get();
}
}  // namespace

void Rigidbody::OnEnable() { scene().physics().AddRigidbody(*this); }

void Rigidbody::OnDisable() {
    // Without a physics world there is nothing to leave.
    if (PhysicsWorld* world = scene().physicsIfAny()) world->RemoveRigidbody(*this);
}

Vec3 Rigidbody::velocity() const {
    const btRigidBody* b = BodyOf(*this);
    return b ? FromBt(b->getLinearVelocity()) : Vec3{};
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (btRigidBody* b = BodyOf(*this)) {
        b->setLinearVelocity(ToBt(v));
        b->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    const btRigidBody* b = BodyOf(*this);
    return b ? FromBt(b->getAngularVelocity()) : Vec3{};
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (btRigidBody* b = BodyOf(*this)) {
        b->setAngularVelocity(ToBt(w));
        b->activate(true);
    }
}

Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
    const btRigidBody* b = BodyOf(*this);
    if (!b) return {};
    // Bullet wants the offset from the centre of mass in world axes, and adds spin x offset to the
    // linear velocity: moving at (0, 0, 10) with spin (0, 1, 0), a point 2 m along +X moves at (0,
    // 0, 8).
    return FromBt(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
}

Vec3 Rigidbody::worldCenterOfMass() const {
    const btRigidBody* b = BodyOf(*this);
    return b ? FromBt(b->getCenterOfMassPosition()) : transform().TransformPoint(centerOfMass);
}

float Rigidbody::EffectiveMass(Vec3 worldPoint, Vec3 direction) const {
    const btRigidBody* b = BodyOf(*this);
    if (!b || b->getInvMass() == 0) return 0;
    const btVector3 r = ToBt(worldPoint) - b->getCenterOfMassPosition();
    const btVector3 n = ToBt(direction.normalized());
    const btVector3 rn = r.cross(n);
    // Inverse mass plus the turning share of a push along n: with 0.001 for each, the point
    // responds like 500 kg, though the body weighs 1000.
    const float inv = b->getInvMass() + rn.dot(b->getInvInertiaTensorWorld() * rn);
    return inv > 0 ? 1.0f / inv : 0;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    btRigidBody* b = BodyOf(*this);
    // Bullet marks immovable bodies with inverse mass 0; returning here also avoids dividing by it
    // below.
    if (!b || b->getInvMass() == 0) return;
    const float m = 1.0f / b->getInvMass();
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(ToBt(force)); break;
        // Scaling by mass cancels the body's own: 2 m/s² on 1200 kg becomes 2400 N.
        case ForceMode::Acceleration: b->applyCentralForce(ToBt(force * m)); break;
        case ForceMode::Impulse: b->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: b->applyCentralImpulse(ToBt(force * m)); break;
    }
    b->activate(true);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    btRigidBody* b = BodyOf(*this);
    if (!b || b->getInvMass() == 0) return;
    const float m = 1.0f / b->getInvMass();
    // A push off the centre of mass also turns the body, by r x force.
    const btVector3 r = ToBt(worldPoint) - b->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: b->applyForce(ToBt(force), r); break;
        case ForceMode::Acceleration: b->applyForce(ToBt(force * m), r); break;
        case ForceMode::Impulse: b->applyImpulse(ToBt(force), r); break;
        case ForceMode::VelocityChange: b->applyImpulse(ToBt(force * m), r); break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    btRigidBody* b = BodyOf(*this);
    if (!b || b->getInvMass() == 0) return;
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration: b->applyTorque(ToBt(torque)); break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: b->applyTorqueImpulse(ToBt(torque)); break;
    }
    b->activate(true);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = BodyOf(*this)) b->activate(true);
}

}  // namespace cs
