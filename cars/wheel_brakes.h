#pragma once
// WheelBrakes: holds each wheel's brake (disc and caliper, "Wheel_XX/Brake") still while the
// wheel spins about it, as a caliper bolted to the upright is: it steers and rides with the
// wheel but never rolls. Runs after the car has turned its wheels for the frame.
#include <array>

#include "core/ref.h"
#include "engine/component.h"

namespace cs {

class GameObject;
class WheelCollider;

class WheelBrakes : public Component {
    CS_COMPONENT(WheelBrakes)
public:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Mount {
        Ref<WheelCollider> wheel;
        Ref<GameObject> brake;
        bool left = false;
    };
    std::array<Mount, 4> mounts_;
};

}  // namespace cs
