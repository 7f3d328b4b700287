#include "vehicle/autopilot.h"

#include <cmath>
#include <limits>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "vehicle/center_line.h"
#include "vehicle/vehicle_controller.h"

namespace cs {

namespace {

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

// Closest point to p on segment a..b as a share 0..1 of the segment.
float Project(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = Flat(b - a);
    const float len2 = ab.lengthSquared();
    return len2 > 0 ? Clamp01(Dot(Flat(p - a), ab) / len2) : 0;
}

// Signed heading change from direction a to b around Y, degrees (+ turns right).
float TurnDeg(Vec3 a, Vec3 b) {
    return std::atan2(Cross(a, b).y, Dot(a, b)) * kRadToDeg;
}

}  // namespace

void Autopilot::FindProgress(const CenterLine& l, Vec3 position) {
    const long n = static_cast<long>(l.size());
    const long segments = l.closed ? n : n - 1;
    long from = 0, count = segments;
    if (segment_ >= 0) {
        from = segment_ - 2;
        count = std::min<long>(12, segments);
    }
    float best = std::numeric_limits<float>::max();
    for (long k = 0; k < count; ++k) {
        long i = from + k;
        if (l.closed) i = ((i % n) + n) % n;
        else if (i < 0 || i >= segments) continue;
        const Vec3 a = l.at(i).position, b = l.at(i + 1).position;
        const float t = Project(position, a, b);
        const float d = Flat(position - Lerp(a, b, t)).lengthSquared();
        if (d < best) {
            best = d;
            segment_ = i;
            along_ = t * Flat(b - a).length();
        }
    }
}

Vec3 Autopilot::PointAlong(const CenterLine& l, float metres, long& index) const {
    long i = segment_;
    float remaining = metres + along_;
    for (size_t guard = 0; guard < l.size() * 2; ++guard) {
        const Vec3 a = l.at(i).position, b = l.at(i + 1).position;
        const float len = Flat(b - a).length();
        if (remaining <= len || (!l.closed && l.next(i + 1) == i + 1)) {
            index = i;
            return len > 0 ? Lerp(a, b, Clamp01(remaining / len)) : b;
        }
        remaining -= len;
        i = l.next(i);
    }
    index = i;
    return l.at(i).position;
}

float Autopilot::AllowedSpeed(const CenterLine& l, float horizon) const {
    float best = std::numeric_limits<float>::max();
    long i = segment_;
    float distance = -along_;
    for (size_t k = 0; k < l.size() && distance < horizon; ++k) {
        const long j = l.next(i);
        distance += Flat(l.at(j).position - l.at(i).position).length();
        const float v = l.at(j).speedKmh / 3.6f;
        best = std::min(best, std::sqrt(v * v + 2 * brakeDecel * std::max(distance, 0.0f)));
        if (j == i) break;
        i = j;
    }
    return best;
}

float Autopilot::CornerAheadDeg(const CenterLine& l, float metres) const {
    long ahead = segment_;
    PointAlong(l, metres, ahead);
    const Vec3 now = Flat(l.at(segment_ + 1).position - l.at(segment_).position).normalized();
    const Vec3 then = Flat(l.at(ahead + 1).position - l.at(ahead).position).normalized();
    return TurnDeg(now, then);
}

void Autopilot::Drive(VehicleController& car) {
    if (!line) line = scene().FindObjectOfType<CenterLine>();
    const CenterLine* l = line.get();
    if (!l || l->size() < 2) {
        car.throttleInput = 0;
        car.steerInput = 0;
        car.handbrakeInput = 0;
        return;
    }
    const float dt = time().fixedDeltaTime();
    const Transform& t = car.transform();
    FindProgress(*l, t.position());
    const float speed = std::fabs(car.currentSpeed()) / 3.6f;
    const float reach = lookAhead + lookAheadPerSpeed * speed;
    long index = segment_;
    const Vec3 target = PointAlong(*l, reach, index);
    const Vec3 local = t.InverseTransformPoint(target);
    const float alpha = std::atan2(local.x, local.z);
    float steerDeg = std::atan(2 * car.definition.wheelbase * std::sin(alpha) / reach) * kRadToDeg;

    const float allowed = AllowedSpeed(*l, speed * speed / (2 * brakeDecel) + 30);
    float throttle = Clamp((allowed - speed) * 0.4f, -1, 1);
    float handbrake = 0;
    const float corner = CornerAheadDeg(*l, 30);
    const bool mayDrift = l->at(segment_ + 1).drift;
    const float slide = car.driftAngleDeg();

    phaseTime_ += dt;
    // Pinned against a wall: wanting to go but not moving. Back out, wheels turned the other way.
    stuckTime_ = (phase_ != Phase::Recover && speed < 1.0f && throttle > 0.3f) ? stuckTime_ + dt : 0;
    if (stuckTime_ > kStuckSeconds) {
        phase_ = Phase::Recover;
        phaseTime_ = 0;
        stuckTime_ = 0;
    }
    switch (phase_) {
        case Phase::Recover:
            throttle = -0.7f;
            steerDeg = -steerDeg;
            // Back out until the nose points at the line again (or for a few seconds at most).
            if ((phaseTime_ > kReverseSeconds && std::fabs(alpha) < 35 * kDegToRad) || phaseTime_ > 4) {
                phase_ = Phase::Grip;
                phaseTime_ = 0;
            }
            break;
        case Phase::Grip:
            if (mayDrift && speed > driftMinSpeed && std::fabs(corner) > driftCornerDeg) {
                phase_ = Phase::Entry;
                phaseTime_ = 0;
            }
            steerDeg += 0.5f * slide;
            break;
        case Phase::Entry:
            handbrake = 1;
            throttle = 0.4f;
            if (phaseTime_ > 0.3f || std::fabs(slide) > 18) {
                phase_ = Phase::Slide;
                phaseTime_ = 0;
            }
            break;
        case Phase::Slide:
            // Power holds the slide; lifting saves a car that swings too far.
            throttle = std::fabs(slide) > maxDriftDeg ? 0.15f : std::min(0.8f, std::max(throttle, 0.45f));
            steerDeg += 0.8f * slide;
            if ((phaseTime_ > 0.6f && !car.isDrifting()) || phaseTime_ > 5) {
                phase_ = Phase::Grip;
                phaseTime_ = 0;
            }
            break;
    }
    car.throttleInput = throttle;
    car.steerInput = Clamp(steerDeg / car.definition.steerLockDeg, -1, 1);
    car.handbrakeInput = handbrake;
}

}  // namespace cs
