#include "cars/wheel_brakes.h"

#include <string>

#include "engine/game_object.h"
#include "vehicle/wheel_collider.h"

namespace cs {

void WheelBrakes::Awake() {
    const char* names[] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
    for (size_t i = 0; i < mounts_.size(); ++i) {
        GameObject* wheel = gameObject().FindChild(names[i]);
        mounts_[i] = {};
        if (!wheel) continue;
        mounts_[i].wheel = wheel->Get<WheelCollider>();
        mounts_[i].brake = wheel->FindChild("Brake");
        mounts_[i].left = names[i][7] == 'L';
    }
}

void WheelBrakes::LateUpdate() {
    for (const Mount& m : mounts_) {
        const WheelCollider* wheel = m.wheel.get();
        GameObject* brake = m.brake.get();
        if (!wheel || !brake) continue;
        // The wheel turns by steer, then spin; undoing the spin leaves the steer. A left
        // brake is the right one turned about (its outer face looks left).
        const Quat face = m.left ? Quat::Euler(0, 180, 0) : Quat{};
        brake->transform.localRotation = Quat::AngleAxis(-wheel->state.spinAngleDeg, Vec3::Right()) * face;
    }
}

}  // namespace cs
