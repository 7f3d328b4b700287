#pragma once
// WheelCollider: one wheel of a car, on its own child object ("Wheel_FL" ...). The car's
// VehicleController casts its suspension ray, runs its tire and writes its state every
// physics step; every frame it moves the wheel object to the wheel centre, turned by the
// steer angle and the spin, so a wheel mesh hung below it follows. It publishes its tire's
// contact for whoever draws or sounds tires (engine/tire_contacts.h).
#include "core/vec.h"
#include "engine/tire_contacts.h"

namespace cs {

struct WheelState {
    bool grounded = false;
    Vec3 contactPoint;  // world metres, valid while grounded
    Vec3 contactNormal;
    float compression = 0;    // metres of suspension travel used, 0 = fully extended
    float load = 0;           // tire load Fz, N
    float slipAngleDeg = 0;   // angle between where the tire points and where it moves
    float sidewaysSlip = 0;   // sideways sliding speed at the contact, m/s (signed, + right)
    float forwardSlip = 0;    // share of the grip used by drive or braking, 0..1 (1 = spinning or locked)
    float steerAngleDeg = 0;  // + turns right
    float spinAngleDeg = 0;   // rolling angle, 0..360
    float spinRate = 0;       // rad/s, + rolling forward
};

class WheelCollider : public TireContactPublisher {
    CS_COMPONENT(WheelCollider)
public:
    // Set by the car builder.
    Vec3 hardpoint;        // car-local top of the travel: the wheel centre at full bump
    float radius = 0.33f;  // m
    bool front = false;    // steers, takes the front share of the brakes
    bool left = false;

    WheelState state;  // written by the VehicleController

    bool isGrounded() const { return state.grounded; }
    float sidewaysSlip() const { return state.sidewaysSlip; }
    // 0 fully extended .. 1 at the bump stop.
    float compressionRatio(float travel) const { return travel > 0 ? Clamp01(state.compression / travel) : 0; }

    void PublishTires(std::vector<TireContact>& out) const override;
};

}  // namespace cs
