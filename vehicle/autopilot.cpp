#include "vehicle/autopilot.h"

#include <cmath>
#include <limits>

#include "core/time.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "vehicle/center_line.h"
#include "vehicle/driving_input.h"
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
float TurnDeg(Vec3 a, Vec3 b) { return std::atan2(Cross(a, b).y, Dot(a, b)) * kRadToDeg; }

constexpr float kEntrySteerDeg = 20;         // the wheel turned in at least this far on entry
constexpr float kEntrySeconds = 0.5f;        // the longest entry
constexpr float kEntrySlideDeg = 20;         // slide at which the entry ends
constexpr float kHandbrakeFromSpeed = 14;    // m/s: slower entries start as a power-over
constexpr float kPowerOverSeconds = 0.4f;    // ... and pull the handbrake only if it has not worked by then
constexpr float kEntryTooFast = 1.5f;        // x the speed the corner allows: faster, it brakes first
constexpr float kEntryShareOfCorner = 0.8f;  // x that speed: slower, it takes the corner with grip
constexpr float kSweeperBendMin = 0.4f;      // degrees per metre (a radius under 143 m)
constexpr float kSweeperBendMax = 1.2f;      // tighter bends are corners (a radius under 48 m)
constexpr float kLinkSeconds = 1.5f;         // a drift this recent keeps a combo worth linking
constexpr float kLinkCornerDeg = 15;         // ... into a corner turning at least this far
constexpr float kSlideFrontSlipDeg = 5;      // front slip that holds a slide on its line
constexpr float kSlideSlipPerG = 20;         // more of it per g the line needs beyond the travel's curve
constexpr float kSlideAngleGain = 0.5f;      // degrees of front slip per degree outside the slide's band
constexpr float kSlideNarrowDeg = 15;        // a narrower slide is fed more front slip
constexpr float kSlideThrottle = 0.6f;       // throttle at the speed the line allows, +0.15 per m/s under it
constexpr float kSlideLostSeconds = 0.9f;    // a slide not drifting after this long is over
constexpr float kExitDeg = 12;               // the line turning less than this ahead ends the slide
constexpr float kEntryOffLineMax = 3.5f;     // m off the line: at the road's edge a slide thrown now ends in the wall
constexpr float kFlickAfterSeconds = 1.0f;   // a combo this long without drifting is kept alive by a flick
constexpr float kComboSeconds = 1.9f;        // ... until this long, just short of the combo running out
constexpr float kFlickOffLineMax = 1.0f;     // m off the line at most for a flick on a straight
constexpr float kFlickTurnMetres = 60;       // the flick throws the tail toward the turn of the line this far ahead
constexpr float kFlickClearMetres = 30;      // the line must allow a drift this far ahead
constexpr float kBankBeforeEndMetres = 150;  // no flick this close to the line's end: the combo banks before the finish
constexpr float kBankSeconds = 2.6f;         // the last drift ends this long before the finish ...
constexpr float kBankMarginMetres = 25;      // ... and this much further
constexpr float kHoldSlipDeg = 6;            // front slip left at full throttle out of a slide, degrees
constexpr float kAlignDampingSeconds = 0.1f;  // counter-steer per degree/s the slide grows, s

}  // namespace

void Autopilot::FindProgress(const CenterLine& l, Vec3 position) {
    const long n = static_cast<long>(l.size());
    const long before = segment_;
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
    offLine_ = std::sqrt(best);
    // Round a circuit's start: a lap more (or one less, going back over it).
    if (l.closed && before >= 0) {
        if (before > n * 3 / 4 && segment_ < n / 4) ++laps_;
        else if (before < n / 4 && segment_ > n * 3 / 4) --laps_;
    }
}

float Autopilot::MetresToFinish(const CenterLine& l) const {
    if (l.finishMetres < 0) return MetresToEnd(l);
    // The finish of a circuit may stand past its start, on the lap the car comes round to.
    float done = along_, lap = 0;
    const long n = static_cast<long>(l.size());
    const long segments = l.closed ? n : n - 1;
    for (long i = 0; i < segments; ++i) {
        const float length = Flat(l.at(i + 1).position - l.at(i).position).length();
        if (i < segment_) done += length;
        lap += length;
    }
    return l.finishMetres - (done + static_cast<float>(laps_) * lap);
}

float Autopilot::MetresToEnd(const CenterLine& l) const {
    const long last = static_cast<long>(l.size()) - 1;
    float metres = -along_;
    for (long i = segment_, guard = 0; i < last && guard <= last; ++i, ++guard)
        metres += Flat(l.at(i + 1).position - l.at(i).position).length();
    if (l.closed && segment_ <= last) metres += Flat(l.at(0).position - l.at(last).position).length();
    return metres;
}

bool Autopilot::FlickAhead(const CenterLine& l, float speed, float allowed) {
    if (sinceDrift_ < kFlickAfterSeconds || sinceDrift_ > kComboSeconds) return false;
    if (offLine_ > kFlickOffLineMax || speed < driftMinSpeed || speed > allowed) return false;
    if (!DriftAllowed(l, 0, kFlickClearMetres) || MetresToFinish(l) < kBankBeforeEndMetres) return false;
    cornerSign_ = TurnBetween(l, 0, kFlickTurnMetres) < 0 ? -1.0f : 1.0f;
    return true;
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

namespace {

// Calls visit(point, metres to it) for each centre-line point ahead of the car, up to
// `metres` along the line (one lap at most; an open line ends at its last point).
template <class Visit>
void WalkAhead(const CenterLine& l, long segment, float along, float metres, Visit visit) {
    long i = segment;
    float distance = -along;
    for (size_t k = 0; k < l.size() && distance < metres; ++k) {
        const long j = l.next(i);
        distance += Flat(l.at(j).position - l.at(i).position).length();
        visit(l.at(j), distance);
        if (j == i) break;
        i = j;
    }
}

}  // namespace

float Autopilot::AllowedSpeed(const CenterLine& l, float horizon) const {
    float best = std::numeric_limits<float>::max();
    WalkAhead(l, segment_, along_, horizon, [&](const auto& point, float distance) {
        const float v = point.speedKmh / 3.6f;
        best = std::min(best, std::sqrt(v * v + 2 * brakeDecel * std::max(distance, 0.0f)));
    });
    return best;
}

float Autopilot::TurnBetween(const CenterLine& l, float from, float to) const {
    long a = segment_, b = segment_;
    PointAlong(l, from, a);
    PointAlong(l, to, b);
    const Vec3 ha = Flat(l.at(a + 1).position - l.at(a).position).normalized();
    const Vec3 hb = Flat(l.at(b + 1).position - l.at(b).position).normalized();
    return TurnDeg(ha, hb);
}

float Autopilot::SlowestAhead(const CenterLine& l, float metres) const {
    float slowest = std::numeric_limits<float>::max();
    WalkAhead(l, segment_, along_, metres,
              [&](const auto& point, float) { slowest = std::min(slowest, point.speedKmh / 3.6f); });
    return slowest;
}

bool Autopilot::DriftAllowed(const CenterLine& l, float from, float to) const {
    long a = segment_, b = segment_;
    PointAlong(l, from, a);
    PointAlong(l, to, b);
    for (long i = a, guard = 0; guard < static_cast<long>(l.size()); i = l.next(i), ++guard) {
        if (!l.at(i).drift) return false;
        if (i == b || l.next(i) == i) break;
    }
    return true;
}

void Autopilot::SetPhase(Phase phase) {
    phase_ = phase;
    phaseTime_ = 0;
}

void Autopilot::TrackCourse(const Transform& t, float dt) {
    const Vec3 moved = Flat(t.position() - lastPosition_);
    lastPosition_ = t.position();
    if (moved.lengthSquared() < 1e-6f) return;
    const float course = std::atan2(moved.x, moved.z);
    float turned = course - lastCourse_;
    if (turned > kPi) turned -= 2 * kPi;
    if (turned < -kPi) turned += 2 * kPi;
    courseRate_ = LerpF(courseRate_, turned / dt, 0.3f);
    lastCourse_ = course;
}

bool Autopilot::CornerAhead(const CenterLine& l, float speed, float allowed, float cornerDeg) {
    const float horizon = 15 + 1.2f * speed;
    const float slowest = SlowestAhead(l, horizon);
    // Fast enough for the corner (a car slowed right down regains speed first), not so fast
    // that the slide could never make it.
    if (speed < std::max(driftMinSpeed, kEntryShareOfCorner * slowest)) return false;
    // A sweeper: the line bends ahead and keeps bending for a while.
    const float lead = 3 + 0.35f * speed;
    const float bend = TurnBetween(l, lead - 4, lead + 4) / 8;  // degrees per metre
    const float window = 20 + 2 * speed;
    const float sweep = TurnBetween(l, lead, lead + window);
    if (speed < allowed * kEntryTooFast && std::fabs(bend) > kSweeperBendMin && std::fabs(bend) < kSweeperBendMax &&
        std::fabs(sweep) > cornerDeg && sweep * bend > 0 && DriftAllowed(l, 0, lead + window)) {
        cornerSign_ = sweep < 0 ? -1.0f : 1.0f;
        return true;
    }
    // A corner: the line turns far within the next second and a bit.
    const float coming = TurnBetween(l, 0, horizon);
    if (speed < std::min(allowed, slowest) * kEntryTooFast && std::fabs(coming) > cornerDeg &&
        DriftAllowed(l, 0, horizon)) {
        cornerSign_ = coming < 0 ? -1.0f : 1.0f;
        return true;
    }
    return false;
}

float Autopilot::AlignedDeg(const VehicleController& car, const DrivingInput& shaping, float holdDeg) const {
    // The wheels lined up with the front axle's travel, short of it by holdDeg, as far as the
    // car slides; a little more while the slide swings wider.
    const float sliding = shaping.SlideShare();
    if (sliding == 0) return 0;
    const float front = Clamp(car.frontSlipAngleDeg(), -70, 70);
    const float aligned = std::fabs(front) > holdDeg ? front - std::copysign(holdDeg, front) : 0;
    return sliding * (aligned + kAlignDampingSeconds * car.rearSlipRateDeg());
}

float Autopilot::SlideFrontSlipDeg(float wide, float tighter) const {
    float slip = kSlideFrontSlipDeg + kSlideSlipPerG * tighter;
    slip -= kSlideAngleGain * std::max(0.0f, wide - maxDriftDeg);      // past the widest: back
    slip += kSlideAngleGain * std::max(0.0f, kSlideNarrowDeg - wide);  // fading: more
    return Clamp(slip, -8, 14);
}

void Autopilot::Drive(VehicleController& car, const DrivingInput& shaping) {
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
    TrackCourse(t, dt);
    const float speed = car.groundSpeedKmh() / 3.6f;
    const float reach = lookAhead + lookAheadPerSpeed * speed;
    long index = segment_;
    const Vec3 target = PointAlong(*l, reach, index);
    const Vec3 local = t.InverseTransformPoint(target);
    const float toTarget = std::atan2(local.x, local.z) * kRadToDeg;  // from the nose
    const float slide = car.driftAngleDeg();
    // Aim from the nose while gripping, from the direction of travel while sliding.
    const float sliding = Clamp01((std::fabs(car.rearSlipAngleDeg()) - 4) / 8);
    const float alpha = (toTarget - sliding * Clamp(slide, -80, 80)) * kDegToRad;
    const float pursuitDeg = std::atan(2 * car.definition.wheelbase * std::sin(alpha) / reach) * kRadToDeg;

    const float allowed = AllowedSpeed(*l, speed * speed / (2 * brakeDecel) + 30);
    float throttle = Clamp((allowed - speed) * 0.4f, -1, 1);
    float handbrake = 0;
    float steerDeg = pursuitDeg;

    phaseTime_ += dt;
    sinceDrift_ = car.isDrifting() ? 0 : sinceDrift_ + dt;
    // A combo banks two seconds after the drift ends, and one still live at the finish is
    // lost: the last drift ends that long (and a little more) before the line.
    const bool bankNow = MetresToFinish(*l) < speed * kBankSeconds + kBankMarginMetres;
    // A combo still alive (a drift a moment ago) is worth linking into a milder corner.
    const float cornerDeg = sinceDrift_ < kLinkSeconds ? kLinkCornerDeg : driftCornerDeg;
    // Pinned against a wall: wanting to go but not moving. Back out, wheels turned the other way.
    stuckTime_ = (phase_ != Phase::Recover && speed < 1.0f && throttle > 0.3f) ? stuckTime_ + dt : 0;
    if (stuckTime_ > kStuckSeconds) {
        SetPhase(Phase::Recover);
        stuckTime_ = 0;
    }
    switch (phase_) {
        case Phase::Recover:
            throttle = -0.5f;
            steerDeg = -pursuitDeg;
            // Back out until the nose points at the line again (or for a few seconds at most).
            if ((phaseTime_ > kReverseSeconds && std::fabs(toTarget) < 35) || phaseTime_ > 2.5f) SetPhase(Phase::Grip);
            break;
        case Phase::Grip:
            // Not from the road's edge, nor so near the finish that the combo could not bank
            // before it; on a straight, a flick keeps a combo alive into the next corner.
            if (!bankNow && ((offLine_ < kEntryOffLineMax && CornerAhead(*l, speed, allowed, cornerDeg)) ||
                             FlickAhead(*l, speed, allowed)))
                SetPhase(Phase::Entry);
            break;
        case Phase::Entry:
            // Slow, the throttle alone swings the tail out (a power-over) without scrubbing the
            // speed a handbrake pull would; faster, or if that is not enough, the handbrake.
            handbrake = speed > kHandbrakeFromSpeed || phaseTime_ > kPowerOverSeconds ? 1.0f : 0.0f;
            throttle = speed > allowed ? 0.0f : 1.0f;
            steerDeg = cornerSign_ * std::max(std::fabs(pursuitDeg), kEntrySteerDeg);
            if (phaseTime_ > kEntrySeconds || -cornerSign_ * slide > kEntrySlideDeg) SetPhase(Phase::Slide);
            break;
        case Phase::Slide: {
            // The slide angle steers the line: wider turns tighter. The curve the line asks for
            // (pure pursuit of the aim point from the travel) against the curve the travel
            // follows now sets the front tires' slip: the wheels follow the travel, as the
            // counter-steer lines them up, turned into the corner by that slip.
            const float wide = -cornerSign_ * slide;
            const float wanted = 2 * std::sin(alpha) / reach;                               // 1/m, + right
            const float now = speed > 1 ? courseRate_ / speed : 0;                          // 1/m, + right
            const float tighter = cornerSign_ * (wanted - now) * speed * speed / kGravity;  // g short of the line
            steerDeg = AlignedDeg(car, shaping, 0) + cornerSign_ * SlideFrontSlipDeg(wide, tighter);
            // Power holds the slide at the speed the line allows; lifting lets it run down.
            throttle = Clamp(kSlideThrottle + 0.15f * (allowed - speed), 0, 1);
            const float left = cornerSign_ * TurnBetween(*l, 0, 10 + 0.8f * speed);
            if ((phaseTime_ > 0.5f && left < kExitDeg) || (phaseTime_ > kSlideLostSeconds && !car.isDrifting()) ||
                bankNow)
                SetPhase(Phase::Exit);
            break;
        }
        case Phase::Exit:
            throttle = std::min(throttle, 0.0f);
            if (std::fabs(slide) < 8 || phaseTime_ > 1.5f) SetPhase(Phase::Grip);
            break;
    }
    // Gripping, it feeds the throttle in only as the tail follows: full power on a car still
    // swinging from a slide would throw it into one on the other side.
    if (phase_ == Phase::Grip && throttle > 0 && car.currentSpeed() > 0)
        throttle = std::min(throttle, Clamp01(1 - (std::fabs(car.rearSlipAngleDeg()) - 3) / 8));
    if (phase_ != Phase::Recover && phase_ != Phase::Slide)
        steerDeg += AlignedDeg(car, shaping, kHoldSlipDeg * Clamp01(throttle));
    car.throttleInput = throttle;
    car.steerInput = Clamp(steerDeg / car.definition.steerLockDeg, -1, 1);
    car.handbrakeInput = handbrake;
    car.catchInput = throttle < 0.5f || std::fabs(car.rearSlipAngleDeg()) > maxDriftDeg;
}

}  // namespace cs
