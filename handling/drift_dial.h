#pragma once
// How the car answers a player's hands, beyond holding a drift: how late a counter-steer may
// come, how the held slide follows an analog throttle, and what a held turn key does at speed.
#include <functional>
#include <vector>

namespace cs {

class DriftRig;

// The latest first counter-steer, seconds after a handbrake entry's release, up to which every
// later start still holds the drift without spinning (steps of 0.05 s, up to 2 s). One figure
// per driver of a small set (50, 65 and 80 km/h; Up held or lifted when wide; aims of 25 and
// 35 degrees); the median is the car's forgiveness window.
std::vector<float> ForgivenessWindows(int carIndex);

// The held slide on an analog throttle: a handbrake entry at `entryKmh` on full throttle, then
// the pedal held at each value from 0 to 1 while a keyboard-style driver counter-steers past 45
// degrees. The figure is the mean slide toward the entry's side from 1 to 4 s after the release
// (negative when it spun).
struct ThrottlePoint {
    float throttle = 0;
    float slideDeg = 0;
    bool spun = false;
};
std::vector<ThrottlePoint> ThrottleCurve(int carIndex, float entryKmh = 50);
// One point of it; trace: called after every frame with the seconds since the release and the rig.
ThrottlePoint HeldOnThrottle(int carIndex, float throttle, float entryKmh = 50,
                             const std::function<void(float, DriftRig&)>& trace = {});

// A turn key held for 1 s from a straight at 80 km/h, no handbrake, Up held or not: the
// lateral acceleration over the ground at the end of it and the widest slide on the way.
struct GripCorner {
    float lateralG = 0;
    float widestSlideDeg = 0;
};
// trace: called after every frame with the seconds held and the rig.
GripCorner HeldTurnKey(int carIndex, bool throttle, float kmh = 80, float seconds = 1,
                       const std::function<void(float, DriftRig&)>& trace = {});

}  // namespace cs
