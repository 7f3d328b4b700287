#pragma once
// Autopilot: a driver that follows the scene's CenterLine the way a good player drifts it. It
// aims at a point ahead on the line (pure pursuit: from the nose while the car grips, from
// the direction of travel while it slides), slows early enough for what each point allows
// (braking with brakeDecel), and throws the car sideways into a corner that may be drifted:
//
//   Grip   -> Entry    a drift corner starts within the next moments and the car is fast
//                      enough and not at the road's edge: a handbrake pull with the wheel
//                      turned in, throttle on; or, on a straight while a combo is about to
//                      run out, a flick toward the coming turn that keeps the combo alive
//                      (never near the line's end, so the combo banks before the finish);
//   Entry  -> Slide    once the tail is out (or the pull has lasted long enough);
//   Slide  -> Exit     the line ahead has stopped turning this way: the throttle comes off
//                      and the counter-steer lines the car up with its travel;
//   Exit   -> Grip     straight again; a new corner close ahead is thrown into at once;
//   any    -> Recover  pinned against a wall: it backs out, wheels turned the other way.
// Through the slide it steers with the same counter-steer a player's keys get (DrivingInput),
// holds the throttle for power and lifts when the slide grows past maxDriftDeg.
//
// DrivingInput hands it the wheel while input().drive.autopilot is set.
#include "core/ref.h"
#include "core/vec.h"
#include "engine/component.h"

namespace cs {

class CenterLine;
class DrivingInput;
class VehicleController;

class Autopilot : public Component {
    CS_COMPONENT(Autopilot)
public:
    Ref<CenterLine> line;             // found in the scene when left empty
    float lookAhead = 5;              // m, plus lookAheadPerSpeed x speed
    float lookAheadPerSpeed = 0.45f;  // s
    float brakeDecel = 6.5f;          // m/s² it plans its braking with
    float driftMinSpeed = 8.5f;       // m/s below which corners are taken with grip
    float driftCornerDeg = 35;        // heading change of the line within the coming corner that invites a drift
    float maxDriftDeg = 45;           // slide angle beyond which it lifts to save the car

    // Writes the car's inputs for this physics step; `shaping` gives the counter-steer.
    void Drive(VehicleController& car, const DrivingInput& shaping);

private:
    enum class Phase { Grip, Entry, Slide, Exit, Recover };
    static constexpr float kStuckSeconds = 1.5f;    // not moving for this long while pushing
    static constexpr float kReverseSeconds = 1.0f;  // how long it backs out at least
    void FindProgress(const CenterLine& l, Vec3 position);
    Vec3 PointAlong(const CenterLine& l, float metres, long& index) const;
    float AllowedSpeed(const CenterLine& l, float horizon) const;
    // The lowest speed any point within `metres` ahead allows, m/s.
    float SlowestAhead(const CenterLine& l, float metres) const;
    // Whether a corner (or a sweeper) worth drifting starts now; sets cornerSign_.
    bool CornerAhead(const CenterLine& l, float speed, float allowed, float cornerDeg);
    // Whether to flick the car sideways on a straight to keep a combo alive; sets cornerSign_.
    bool FlickAhead(const CenterLine& l, float speed, float allowed);
    // Metres along the line from the car to its last point (a circuit: back to its first).
    float MetresToEnd(const CenterLine& l) const;
    // Metres along the line from the car to the finish (its end when the line names none),
    // counting the laps round a circuit.
    float MetresToFinish(const CenterLine& l) const;
    // The front wheels lined up with the front axle's travel, short of it by holdDeg, as far
    // as the car slides (0 while it grips), degrees.
    float AlignedDeg(const VehicleController& car, const DrivingInput& shaping, float holdDeg) const;
    // Front tire slip for a slide this wide whose line needs `tighter` g more than it turns, degrees.
    float SlideFrontSlipDeg(float wide, float tighter) const;
    // Follows the heading of the travel over the ground, for its rate of turn.
    void TrackCourse(const Transform& t, float dt);
    // Heading change of the line from `from` to `to` metres ahead, degrees (+ turns right).
    float TurnBetween(const CenterLine& l, float from, float to) const;
    bool DriftAllowed(const CenterLine& l, float from, float to) const;
    void SetPhase(Phase phase);

    long segment_ = -1;  // segment from point segment_ to the next
    int laps_ = 0;       // times round a circuit's start
    float along_ = 0;    // metres from the segment's start
    float offLine_ = 0;  // metres from the line, horizontally
    Phase phase_ = Phase::Grip;
    float phaseTime_ = 0;     // s in the current phase
    float stuckTime_ = 0;     // s spent pushing without moving
    float sinceDrift_ = 100;  // s since the car last drifted
    float cornerSign_ = 0;    // +1 right, -1 left: the way the corner being drifted turns
    Vec3 lastPosition_;
    float lastCourse_ = 0;  // rad, heading of the travel over the ground (+ toward +X from +Z)
    float courseRate_ = 0;  // rad/s, + turning right, smoothed
};

}  // namespace cs
