#pragma once
// Autopilot: a driver that follows the scene's CenterLine. It steers for a point ahead on the
// line (pure pursuit), slows for corners early enough to make them (the speed each point
// allows, reached with a braking of kBrakeDecel), and throws the car sideways into a corner
// that allows a drift: a handbrake pulse on entry, then power and counter-steer through it.
//
// DrivingInput hands it the wheel while input().drive.autopilot is set.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace cs {

class CenterLine;
class VehicleController;

class Autopilot : public Component {
    CS_COMPONENT(Autopilot)
public:
    Ref<CenterLine> line;        // found in the scene when left empty
    float lookAhead = 5;         // m, plus lookAheadPerSpeed x speed
    float lookAheadPerSpeed = 0.45f;  // s
    float brakeDecel = 6.5f;     // m/s² it plans its braking with
    float driftMinSpeed = 13;    // m/s below which corners are taken with grip
    float driftCornerDeg = 55;   // heading change within the next 30 m that invites a drift
    float maxDriftDeg = 38;      // slide angle beyond which it lifts to save the car

    // Writes the car's inputs for this physics step.
    void Drive(VehicleController& car);

private:
    enum class Phase { Grip, Entry, Slide, Recover };
    static constexpr float kStuckSeconds = 1.5f;   // not moving for this long while pushing
    static constexpr float kReverseSeconds = 1.6f;  // how long it backs out
    void FindProgress(const CenterLine& l, Vec3 position);
    Vec3 PointAlong(const CenterLine& l, float metres, long& index) const;
    float AllowedSpeed(const CenterLine& l, float horizon) const;
    float CornerAheadDeg(const CenterLine& l, float metres) const;

    long segment_ = -1;          // segment from point segment_ to the next
    float along_ = 0;            // metres from the segment's start
    Phase phase_ = Phase::Grip;
    float phaseTime_ = 0;        // s in the current phase
    float stuckTime_ = 0;        // s spent pushing without moving
};

}  // namespace cs
