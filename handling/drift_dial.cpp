/*
 * Measures how one car answers late counter-steering, a steady throttle and a held turn key,
 * building a new rig for every run so that none inherits another's motion. The counter-steer
 * figures come from repeated keyboard trials judged by RunDriftTrial. The other two measurements
 * drive a DriftRig themselves, let a quarter second pass after the launch, then sample the chassis
 * once a frame and average the later samples.
 */
#include "handling/drift_dial.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "core/vec.h"
#include "handling/drift_rig.h"
#include "handling/drift_trial.h"

namespace cs {

namespace {
constexpr float kLatestCounterSeconds = 2;
constexpr float kCounterStep = 0.05f;
}  // namespace

std::vector<float> ForgivenessWindows(int carIndex) {
    std::vector<float> windows;
    for (float kmh : {50.0f, 65.0f, 80.0f})
        for (KeyboardDriver::Throttle habit :
             {KeyboardDriver::Throttle::UpHeld, KeyboardDriver::Throttle::LiftWhenWide})
            for (float aim : {25.0f, 35.0f}) {
                KeyboardDriver::Style s;
                s.entryKmh = kmh;
                s.throttle = habit;
                s.targetDeg = aim;
                s.turnLeft = aim < 30;
                // One step below zero means that no delay has held yet. The clamp at the end turns
                // it into 0, so a driver who fails at once and one who holds only at 0 s report
                // the same figure.
                float window = -kCounterStep;
                // The tolerance keeps the 2 s step in reach, since adding 0.05 forty times in
                // floats need not land on exactly 2.
                for (float late = 0; late <= kLatestCounterSeconds + 1e-4f; late += kCounterStep) {
                    s.counterSeconds = late;
                    const DriftTrialResult r = RunDriftTrial(carIndex, s);
                    // The first failure ends the search: failing at 0.35 s reports about 0.3, even
                    // if 0.4 would have held again.
                    if (!r.held || r.spun) break;
                    window = late;
                }
                windows.push_back(std::max(window, 0.0f));
            }
    return windows;
}

ThrottlePoint HeldOnThrottle(int carIndex, float throttle, float entryKmh,
                             const std::function<void(float, DriftRig&)>& trace) {
    DriftRig rig(carIndex);
    rig.Drive(1, 0, 0);
    rig.Launch(entryKmh);
    rig.Seconds(0.25f);
    // Handbrake entry to the left, full lock and full throttle; the pedal then held.
    for (int f = 0; f < 27; ++f) {
        rig.Drive(1, -1, 1);
        rig.Frame();
    }
    std::deque<float> seen;
    double sum = 0;
    int count = 0;
    ThrottlePoint point{throttle};
    for (int f = 0; f < 4 * 60; ++f) {
        seen.push_back(rig.slideDeg());
        if (seen.size() > 10) seen.pop_front();  // 0.15 s old, as the keyboard drivers see it
        rig.Drive(throttle, seen.front() > 45 ? 1.0f : 0.0f, 0);
        rig.Frame();
        if (trace) trace(static_cast<float>(f + 1) / 60, rig);
        const float now = rig.slideDeg();
        if (std::fabs(now) > 100 || rig.forwardSpeedKmh() < -1) point.spun = true;
        if (f >= 60) {
            sum += now;
            ++count;
        }
    }
    // The sum covers frames 60 to 239, 180 samples. A single spun frame, even in the first second,
    // replaces the mean with -1.
    point.slideDeg = point.spun ? -1 : static_cast<float>(sum / std::max(count, 1));
    return point;
}

std::vector<ThrottlePoint> ThrottleCurve(int carIndex, float entryKmh) {
    std::vector<ThrottlePoint> curve;
    for (int step = 0; step <= 10; ++step)
        curve.push_back(HeldOnThrottle(carIndex, 0.1f * static_cast<float>(step), entryKmh));
    return curve;
}

GripCorner HeldTurnKey(int carIndex, bool throttle, float kmh, float seconds,
                       const std::function<void(float, DriftRig&)>& trace) {
    DriftRig rig(carIndex);
    rig.Hold({.up = true});
    rig.Launch(kmh);
    rig.Seconds(0.25f);
    GripCorner g;
    Vec3 last = rig.position();
    float lastCourse = 0;
    bool haveCourse = false;
    std::deque<float> lateral;
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int f = 0; f < frames; ++f) {
        rig.Hold({.up = throttle, .left = true});
        rig.Frame();
        const Vec3 p = rig.position();
        const Vec3 moved{p.x - last.x, 0, p.z - last.z};
        last = p;
        const float course = std::atan2(moved.x, moved.z);
        if (haveCourse) {
            // WrapRad keeps a course crossing from +180 to -180 degrees from reading as a full
            // turn. Turn rate times speed is the sideways acceleration: 0.4 rad/s at 22 m/s gives
            // 8.8 m/s², about 0.9 g.
            const float rate = WrapRad(course - lastCourse) * 60;  // rad/s
            const float speed = moved.length() * 60;               // m/s
            lateral.push_back(std::fabs(rate * speed) / kGravity);
            // Fifteen samples make the result the mean of the last quarter second.
            if (lateral.size() > 15) lateral.pop_front();
        }
        lastCourse = course;
        haveCourse = true;
        g.widestSlideDeg = std::max(g.widestSlideDeg, std::fabs(rig.slideDeg()));
        if (trace) trace(static_cast<float>(f + 1) / 60, rig);
    }
    for (float a : lateral) g.lateralG += a / static_cast<float>(lateral.size());
    return g;
}

}  // namespace cs
