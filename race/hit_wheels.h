#pragma once
// HitWheels: raises the car body's drag whenever a wheel leaves the ground, so a car in the
// air or on two wheels loses speed instead of flying on.
#include "core/fields.h"
#include "engine/component.h"

namespace cs {

class Rigidbody;
class WheelCollider;

class HitWheels : public Component {
    CS_COMPONENT(HitWheels)
public:
    Ref<WheelCollider> FL, FR, RL, RR;
    Ref<Rigidbody> body;
    CS_FIELDS(FL, FR, RL, RR, body)

    static constexpr float kGroundDrag = 0.05f;
    static constexpr float kAirDrag = 1.5f;

    void Update() override;
};

}  // namespace cs
