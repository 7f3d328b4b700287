#include "handling/keyboard_player.h"

#include <algorithm>
#include <cmath>

#include "vehicle/driving_input.h"

namespace cs {

namespace {

constexpr float kWheelbase = 2.6f;         // m, a car's length as a player judges it
constexpr float kEntrySlideDeg = 20;       // slide at which a throw has done its work
constexpr float kPowerOverBelow = 14;      // m/s: slower throws start as a power-over ...
constexpr float kPowerOverSeconds = 0.3f;  // ... with the handbrake only if that has not worked by then
constexpr float kLostSlideDeg = 8;         // a slide narrower than this for ...
constexpr float kLostSeconds = 0.4f;       // ... this long is over
constexpr float kExitDeg = 12;             // the road turning less than this ahead ends the slide
constexpr float kPathBandDeg = 3;          // the slide's travel may point this far off the road ahead
constexpr float kSweeperBend = 0.4f;       // degrees per metre (a radius under 143 m) that makes a sweeper
constexpr float kLinkSeconds = 1.5f;       // a slide this recent keeps a combo worth carrying ...
constexpr float kLinkCornerDeg = 15;       // ... into a bend turning at least this far
constexpr float kStuckSeconds = 1.2f;
constexpr float kReverseSeconds = 1.0f;
// Grip steering: a key goes down when the wheel wants this share of the keys' range, and up
// under the second share.
constexpr float kSteerOnShare = 0.35f;
constexpr float kSteerOffShare = 0.12f;

float FlatSpeed(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

float Course(const CarView& c) {
    return FlatSpeed(c.velocity) > 0.5f ? std::atan2(c.velocity.x, c.velocity.z) : c.headingRad;
}

// Travel to the right of the nose is +, degrees.
float SlideDeg(const CarView& c) {
    return FlatSpeed(c.velocity) > 1 ? WrapRad(Course(c) - c.headingRad) * kRadToDeg : 0;
}

// The range a full steering key gives at this speed, as DrivingInput shapes it, degrees.
// The wheel angle a held key reaches at this speed, as a player learns it (DrivingInput's range).
float KeyRangeDeg(float speed) {
    const DrivingInput shaping;
    const float fade = speed / shaping.steerFadeSpeed;
    return std::max(shaping.minSteerDeg, shaping.maxSteerDeg / (1 + fade * fade));
}

}  // namespace

KeyboardPlayer::KeyboardPlayer(const TrackRoad& road, const Style& style) : road_(road), style_(style) {
    since_.fill(1);
}

void KeyboardPlayer::SetPhase(Phase phase) {
    phase_ = phase;
    phaseTime_ = 0;
}

CarView KeyboardPlayer::Anticipated() const {
    const Seen& s = seen_.front();
    const Seen& before = seen_.size() > 1 ? seen_[1] : s;
    CarView c = s.car;
    const float ahead = style_.reactionSeconds;
    // The travel turns as it was turning (course rate from the two oldest frames), the nose as it was yawing.
    const float courseRate = WrapRad(Course(before.car) - Course(s.car)) / kFrame;
    const float turn = Clamp(courseRate * ahead, -0.6f, 0.6f);
    const float cs = std::cos(turn), sn = std::sin(turn);
    c.position = c.position + c.velocity * ahead;
    c.velocity = {c.velocity.x * cs + c.velocity.z * sn, c.velocity.y, -c.velocity.x * sn + c.velocity.z * cs};
    c.headingRad = WrapRad(c.headingRad + Clamp(s.yawRate * ahead, -0.8f, 0.8f));
    return c;
}

float KeyboardPlayer::SlideRateDeg() const {
    if (seen_.size() < 2) return 0;
    const CarView& a = seen_[0].car;
    const CarView& b = seen_[1].car;
    return -cornerSign_ * (SlideDeg(b) - SlideDeg(a)) / kFrame;
}

HeldKeys KeyboardPlayer::Decide(const CarView& now) {
    Seen s{now, 0};
    if (!seen_.empty()) s.yawRate = WrapRad(now.headingRad - seen_.back().car.headingRad) / kFrame;
    seen_.push_back(s);
    const size_t delay = static_cast<size_t>(std::lround(style_.reactionSeconds / kFrame));
    while (seen_.size() > delay + 1) seen_.pop_front();
    return Gate(Think(Anticipated()));
}

HeldKeys KeyboardPlayer::Gate(const HeldKeys& wish) {
    const std::array<bool, 5> want = {wish.up, wish.down, wish.left, wish.right, wish.space};
    for (size_t k = 0; k < held_.size(); ++k) {
        since_[k] += kFrame;
        if (want[k] != held_[k] && since_[k] >= style_.tapSeconds - 1e-4f) {
            held_[k] = want[k];
            since_[k] = 0;
        }
    }
    HeldKeys keys{held_[0], held_[1], held_[2], held_[3], held_[4]};
    if (keys.left && keys.right) keys.left = keys.right = false;
    return keys;
}

HeldKeys KeyboardPlayer::Steer(float side, HeldKeys keys) const {
    keys.left = side < 0;
    keys.right = side > 0;
    return keys;
}

float KeyboardPlayer::PursuitDeg(const CarView& car, float fromRad, float speed) const {
    const float reach = 5 + 0.45f * speed;
    const Vec3 target = road_.PointAt(progress_ + reach);
    const Vec3 d = target - car.position;
    const float alpha = WrapRad(std::atan2(d.x, d.z) - fromRad);
    return std::atan(2 * kWheelbase * std::sin(alpha) / reach) * kRadToDeg;
}

bool KeyboardPlayer::BendAhead(float speed, float offset) {
    if (!style_.drifts || speed * 3.6f < style_.driftMinKmh) return false;
    if (std::fabs(offset) > road_.HalfWidthAt(progress_) - style_.edgeMarginM) return false;
    const float horizon = 15 + 1.2f * speed;
    // Fast enough for the bend, not so fast the slide could never make it.
    const float slowest = road_.SlowestBetween(progress_, progress_ + horizon);
    if (speed < 0.8f * slowest || speed > 1.2f * slowest) return false;
    // A combo still alive is worth carrying into a milder bend.
    const float cornerDeg = sinceSlide_ < kLinkSeconds ? kLinkCornerDeg : style_.cornerDeg;
    // A sweeper: the road bends just ahead and keeps bending for a while.
    const float lead = 3 + 0.35f * speed;
    const float bend = road_.TurnDeg(progress_ + lead - 4, progress_ + lead + 4) / 8;  // degrees per metre
    const float window = 20 + 2 * speed;
    const float sweep = road_.TurnDeg(progress_ + lead, progress_ + lead + window);
    if (std::fabs(bend) > kSweeperBend && std::fabs(sweep) > cornerDeg && sweep * bend > 0 &&
        road_.DriftAllowed(progress_, progress_ + lead + window)) {
        cornerSign_ = sweep < 0 ? -1.0f : 1.0f;
        return true;
    }
    const float coming = road_.TurnDeg(progress_, progress_ + horizon);
    if (std::fabs(coming) < cornerDeg || !road_.DriftAllowed(progress_, progress_ + horizon)) return false;
    cornerSign_ = coming < 0 ? -1.0f : 1.0f;
    return true;
}

HeldKeys KeyboardPlayer::Grip(const CarView& car, float speed, float allowed, HeldKeys keys) {
    const float want = PursuitDeg(car, car.headingRad, speed);
    const float share = want / KeyRangeDeg(speed);
    if (!steerOn_ && std::fabs(share) > kSteerOnShare) {
        steerOn_ = true;
        steerSide_ = share > 0 ? 1.0f : -1.0f;
    } else if (steerOn_ && share * steerSide_ < kSteerOffShare) {
        steerOn_ = false;
    }
    keys = Steer(steerOn_ ? steerSide_ : 0, keys);
    // Power only while the tail follows: full throttle on a car still swinging would spin it.
    const bool swinging = std::fabs(SlideDeg(car)) > 8;
    keys.up = speed < allowed - 0.5f && !swinging;
    keys.down = speed > allowed + 1.5f;
    return keys;
}

HeldKeys KeyboardPlayer::Slide(const CarView& car, float speed, float allowed, HeldKeys keys) {
    // The slide as it will be in a moment, the way it swings now.
    const float wide = -cornerSign_ * SlideDeg(car) + Clamp(SlideRateDeg(), -60, 60) * style_.leadSeconds;
    // How far the travel points inside the road ahead: + the car runs wide of the line and
    // wants to turn tighter, - it cuts in.
    const float tighter = cornerSign_ * PursuitDeg(car, Course(car), speed);
    // Near the outside edge the slide must tighten whatever its angle; near the inside, open.
    const float outside = -cornerSign_ * offset_;
    const float edge = road_.HalfWidthAt(progress_) - style_.edgeMarginM;
    float side = 0;
    bool power = true;
    if (outside > edge && tighter > 0) {
        // Running out of road: lifting lets the tail grip and the car turn in.
        power = false;
        if (wide < style_.aimSlideDeg - 10) side = cornerSign_;
    } else if (-outside > edge && tighter < 0) {
        side = -cornerSign_;
        power = false;
    } else if (wide > style_.maxSlideDeg) {
        side = -cornerSign_;
        power = false;
    } else if (tighter > kPathBandDeg) {
        // Wide of the line: a narrow slide is opened, a wide one let grip by lifting.
        if (wide < style_.aimSlideDeg - 5) side = cornerSign_;
        else power = false;
    } else if (tighter < -kPathBandDeg) {
        side = -cornerSign_;
        // Lifting opens the line fast; only for a slide well past the one it holds.
        power = tighter > -3 * kPathBandDeg || wide < style_.aimSlideDeg + 5;
    } else if (wide > style_.aimSlideDeg) {
        side = -cornerSign_;
    }
    keys = Steer(side, keys);
    keys.up = power && speed < allowed + 6;
    return keys;
}

HeldKeys KeyboardPlayer::Think(const CarView& car) {
    const TrackRoad::Place place = road_.Locate(car.position, progress_);
    progress_ = place.metres;
    offset_ = place.offsetM;
    const float speed = FlatSpeed(car.velocity);
    const float allowed =
        road_.AllowedSpeed(progress_, speed * speed / (2 * style_.brakeDecel) + 30, style_.brakeDecel);
    phaseTime_ += kFrame;
    sinceSlide_ = phase_ == Phase::Slide ? 0 : sinceSlide_ + kFrame;
    HeldKeys keys;

    const bool pushing = held_[0] || held_[1];
    stuckTime_ = (phase_ != Phase::Recover && speed < 1.0f && pushing) ? stuckTime_ + kFrame : 0;
    if (stuckTime_ > kStuckSeconds) {
        SetPhase(Phase::Recover);
        stuckTime_ = 0;
    }
    switch (phase_) {
        case Phase::Recover: {
            keys.down = true;
            const float want = PursuitDeg(car, car.headingRad, speed);
            keys = Steer(want > 0 ? -1.0f : 1.0f, keys);
            if ((phaseTime_ > kReverseSeconds && std::fabs(want) < 15) || phaseTime_ > 2.5f) SetPhase(Phase::Grip);
            return keys;
        }
        case Phase::Grip:
            if (BendAhead(speed, place.offsetM)) {
                SetPhase(Phase::Entry);
                return Think(car);
            }
            return Grip(car, speed, allowed, keys);
        case Phase::Entry: {
            keys = Steer(cornerSign_, keys);
            keys.up = true;
            keys.space = speed > kPowerOverBelow || phaseTime_ > kPowerOverSeconds;
            const float wide = -cornerSign_ * SlideDeg(car);
            if (wide > kEntrySlideDeg || phaseTime_ > style_.pullSeconds + (keys.space ? 0 : kPowerOverSeconds))
                SetPhase(Phase::Slide);
            return keys;
        }
        case Phase::Slide: {
            const float wide = -cornerSign_ * SlideDeg(car);
            const float left = cornerSign_ * road_.TurnDeg(progress_, progress_ + 10 + 0.8f * speed);
            stuckTime_ = 0;
            if (phaseTime_ > 0.5f && left < kExitDeg) SetPhase(Phase::Exit);
            else if (wide < kLostSlideDeg && phaseTime_ > kLostSeconds) SetPhase(Phase::Exit);
            else return Slide(car, speed, allowed, keys);
            return Think(car);
        }
        case Phase::Exit: {
            const float slide = SlideDeg(car);
            // Lined up by the car's own counter-steer; a key on top only while the slide is wide.
            keys = Steer(std::fabs(slide) > 25 ? (slide > 0 ? 1.0f : -1.0f) : 0, keys);
            if (std::fabs(slide) < 8 || phaseTime_ > 1.5f) {
                SetPhase(Phase::Grip);
                return Think(car);
            }
            return keys;
        }
    }
    return keys;
}

}  // namespace cs
