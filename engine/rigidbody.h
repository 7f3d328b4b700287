#pragma once
// Rigidbody: makes its object a moving body. The colliders on the same object are its shape;
// the physics world moves the object's transform after every step. Moving the transform from
// code teleports the body (spawning, respawning).
//
// Fields are read at every physics step, so the game may change them at any time. Before the
// body exists (the component has not been enabled yet) velocity reads as zero and forces
// are dropped.
#include "core/vec.h"
#include "engine/component.h"

namespace cs {

struct PhysicsBody;
struct PhysicsBodyAccess;

enum class ForceMode {
    Force,           // N, spread over the coming step
    Acceleration,    // m/s², spread over the coming step, mass ignored
    Impulse,         // N·s, at once
    VelocityChange,  // m/s, at once, mass ignored
};

// A link to the world's body that a copy of the component never shares.
class PhysicsLink {
public:
    PhysicsLink() = default;
    PhysicsLink(const PhysicsLink&) {}
    PhysicsLink& operator=(const PhysicsLink&) { return *this; }
    PhysicsBody* body = nullptr;
};

class Rigidbody : public Component {
    CS_COMPONENT(Rigidbody)
public:
    float mass = 1;             // kg
    float drag = 0;             // 1/s: each step velocity loses drag x dt of itself
    float angularDrag = 0.05f;  // 1/s, the same for spin
    bool useGravity = true;
    bool isKinematic = false;  // moved by its transform only, pushes dynamic bodies
    bool freezeRotation = false;
    bool continuousCollision = false;  // swept tests so a fast body cannot pass through walls
    bool neverSleep = false;           // cars: a resting body must still feel its wheels
    Vec3 centerOfMass;                 // local metres from the object's origin

    Vec3 velocity() const;  // m/s, world
    void SetVelocity(Vec3 metresPerSecond);
    Vec3 angularVelocity() const;  // rad/s, world axes
    void SetAngularVelocity(Vec3 radiansPerSecond);
    // Velocity of a world point fixed to the body, m/s.
    Vec3 GetPointVelocity(Vec3 worldPoint) const;
    Vec3 worldCenterOfMass() const;
    // Mass that a push at worldPoint along direction feels (rotation included), kg.
    float EffectiveMass(Vec3 worldPoint, Vec3 direction) const;

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct PhysicsBodyAccess;
    PhysicsLink link_;
};

}  // namespace cs
