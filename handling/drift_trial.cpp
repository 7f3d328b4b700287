/*
 * Runs one scripted keyboard driver against one car and judges the resulting slide, and builds the
 * sets of driver styles to run. Each frame of a trial reads the slide, asks the driver for keys,
 * steps the rig and then reads the chassis again for the verdict. Judging starts on the frame the
 * driver ends its entry, with times counted from there. Two judges work side by side on the same
 * samples: one looks for an unbroken slide that began early enough, the other for a stretch of
 * nearly constant angle.
 */
#include "handling/drift_trial.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace cs {

namespace {

constexpr float kSlideFromDeg = 10;
constexpr float kSpinDeg = 100;
constexpr float kSlideMinKmh = 20;
constexpr float kDipSeconds = 0.25f;
constexpr float kHoldSeconds = 3;
constexpr float kStartWithinSeconds = 0.5f;
constexpr float kWatchSeconds = 5;  // after the release
constexpr float kStraightDeg = 5;

constexpr float kSteadyBandDeg = 20;

// Whether the slide, once a drift, stays inside a band for a stretch of time: the longest
// stretch is kept with the window's lowest and highest angle in two monotonic queues.
class SteadyJudge {
public:
    // Expects one sample per frame in rising time. Once a stretch has been long enough the answer
    // is final and later samples are ignored.
    void Add(float t, float towardDeg, bool sliding) {
        if (steady_) return;
        if (!sliding) {
            low_.clear();
            high_.clear();
            return;
        }
        while (!low_.empty() && low_.back().deg >= towardDeg) low_.pop_back();
        while (!high_.empty() && high_.back().deg <= towardDeg) high_.pop_back();
        // A sample stays in a queue only until a newer one is at least as extreme, so the fronts
        // are the window's minimum and maximum. The newest sample is in both queues, so neither
        // runs empty while the window shrinks.
        low_.push_back({t, towardDeg});
        high_.push_back({t, towardDeg});
        if (low_.size() == 1 && high_.size() == 1) start_ = t;
        // Move the window's start past whichever extreme is out of the band.
        while (high_.front().deg - low_.front().deg > kSteadyBandDeg) {
            // The older extreme has to leave first, and the window then begins one frame after it.
            // With slides of 20, 30 and 45 degrees the spread is 25, so 20 is dropped and the
            // remaining spread of 15 fits.
            if (low_.front().t < high_.front().t) {
                start_ = low_.front().t + kFrame;
                low_.pop_front();
            } else {
                start_ = high_.front().t + kFrame;
                high_.pop_front();
            }
        }
        // The tolerance absorbs the rounding of times built by adding up 1/60 s steps.
        steady_ = t - start_ >= kHoldSeconds - 1e-4f;
    }
    bool steady() const { return steady_; }

private:
    struct Sample {
        float t, deg;
    };
    std::deque<Sample> low_, high_;
    float start_ = 0;
    bool steady_ = false;
};

// Follows the slide toward the entry's side frame by frame and finds the first 3 s run that
// starts in time.
class HoldJudge {
public:
    void Add(float t, float towardDeg, float kmh) {
        const bool sliding = towardDeg >= kSlideFromDeg && towardDeg <= kSpinDeg && kmh >= kSlideMinKmh;
        // Fed before the early return below, because a steady stretch may still complete after the
        // hold has been decided.
        steady_.Add(t, towardDeg, sliding);
        if (held_) return;
        if (sliding) {
            if (runStart_ < 0) {
                runStart_ = t;
                sum_ = 0;
                count_ = 0;
            }
            // During a short dip this time stands still while the run goes on. A dip of 0.2 s is
            // bridged, and its frames still count in the mean angle; one of 0.3 s ends the run.
            lastSliding_ = t;
        } else if (runStart_ >= 0 && t - lastSliding_ > kDipSeconds) {
            runStart_ = -1;
        }
        if (runStart_ < 0) return;
        sum_ += towardDeg;
        ++count_;
        if (t - runStart_ >= kHoldSeconds - 1e-4f) {
            // A 3 s run that began too late is thrown away. Since time only grows, no later run
            // can qualify either, so held_ then stays false.
            held_ = runStart_ <= kStartWithinSeconds + 1e-4f;
            if (held_) angle_ = static_cast<float>(sum_ / count_);
            else runStart_ = -1;
        }
    }
    bool held() const { return held_; }
    bool steady() const { return held_ && steady_.steady(); }
    float angle() const { return angle_; }

private:
    float runStart_ = -1, lastSliding_ = 0, angle_ = 0;
    double sum_ = 0;
    int count_ = 0;
    bool held_ = false;
    SteadyJudge steady_;
};

}  // namespace

DriftTrialResult RunDriftTrial(int carIndex, const KeyboardDriver::Style& style, float letGoAfter,
                               const DriftTrace& trace) {
    DriftRig rig(carIndex);
    KeyboardDriver driver(style);
    rig.Hold({.up = true});
    rig.Launch(style.entryKmh);
    rig.Seconds(0.25f);

    DriftTrialResult r;
    HoldJudge judge;
    const bool letGoAsked = letGoAfter >= 0;
    // The entry may take a while; the watch runs on from its end.
    const float giveUp = KeyboardDriver::kEntryGiveUpSeconds + 1;
    for (float t = 0;; t += kFrame) {
        const float released = driver.entryEnd();
        if (released < 0 && t > giveUp) break;
        if (released >= 0 && t > released + (letGoAsked ? letGoAfter + kWatchSeconds : kWatchSeconds)) break;
        const float slide = rig.slideDeg();
        const bool letGo = letGoAsked && released >= 0 && t >= released + letGoAfter;
        // Entered on the first let-go frame only: either the flag becomes true, or the trial stops
        // here.
        if (letGo && !r.letGoFromSlide) {
            r.letGoFromSlide = std::fabs(slide) >= kSlideFromDeg;
            if (!r.letGoFromSlide) break;  // nothing to straighten
        }
        const HeldKeys keys = driver.Decide(t, slide, letGo);
        rig.Hold(keys);
        rig.Frame();
        if (trace) trace(t, keys, rig);
        // Read again after Decide, which may have ended the entry in this very frame. The first
        // judged sample then has time 0, which the judge's negative "no run" marker depends on.
        const float end = driver.entryEnd();
        if (end < 0) continue;
        const float now = rig.slideDeg(), kmh = rig.groundSpeedKmh();
        if (driver.Toward(now) >= KeyboardDriver::kEntrySlideDeg) r.entered = true;
        r.widestDeg = std::max(r.widestDeg, std::fabs(now));
        judge.Add(t - end, driver.Toward(now), kmh);
        const bool watching = t < end + kWatchSeconds || letGo;
        // The speed floor keeps a nearly stopped car, whose direction of travel means little, from
        // counting as spun. A spin does not stop the trial, so held and spun can both be true and
        // callers must check both.
        if (watching && kmh > 5 && (std::fabs(now) > kSpinDeg || rig.forwardSpeedKmh() < -1)) r.spun = true;
        if (letGo && r.letGoSeconds < 0 && std::fabs(now) < kStraightDeg) {
            r.letGoSeconds = t - (end + letGoAfter);
            break;
        }
    }
    // Copied after every way out of the loop, so a trial cut short reports whatever had been
    // decided by then.
    r.held = judge.held();
    r.steady = judge.steady();
    r.heldAngleDeg = judge.angle();
    return r;
}

std::vector<KeyboardDriver::Style> DriftGrid() {
    using E = KeyboardDriver::Entry;
    using T = KeyboardDriver::Throttle;
    std::vector<KeyboardDriver::Style> set;
    for (float kmh : {50.0f, 60.0f, 70.0f, 80.0f, 90.0f, 100.0f, 120.0f})
        for (E entry : {E::Handbrake, E::PowerOver, E::Feint, E::LiftOff})
            for (float reaction : {0.15f, 0.2f, 0.3f})
                for (float tap : {0.05f, 0.1f, 0.2f})
                    for (float aim : {25.0f, 35.0f, 45.0f})
                        for (T habit : {T::UpHeld, T::LiftWhenWide, T::OnOffAtAim})
                            for (bool left : {true, false}) {
                                KeyboardDriver::Style s;
                                s.entryKmh = kmh;
                                s.entry = entry;
                                s.reactionSeconds = reaction;
                                // A driver who sees the slide later also starts the first
                                // counter-steer later by the same amount.
                                s.counterSeconds = reaction;
                                s.tapSeconds = tap;
                                s.targetDeg = aim;
                                s.throttle = habit;
                                s.turnLeft = left;
                                set.push_back(s);
                            }
    return set;
}

std::vector<KeyboardDriver::Style> UpOnlyGrid() {
    using E = KeyboardDriver::Entry;
    std::vector<KeyboardDriver::Style> set;
    for (float kmh : {50.0f, 60.0f, 70.0f, 80.0f, 90.0f, 100.0f, 120.0f})
        for (E entry : {E::Handbrake, E::PowerOver, E::Feint, E::LiftOff})
            for (bool left : {true, false}) {
                KeyboardDriver::Style s;
                s.entryKmh = kmh;
                s.entry = entry;
                // Aim, tap and reaction stay at their defaults, since this habit keeps Up down and
                // returns from Decide before any steering is chosen.
                s.throttle = KeyboardDriver::Throttle::UpOnly;
                s.turnLeft = left;
                set.push_back(s);
            }
    return set;
}

std::vector<KeyboardDriver::Style> KeyboardDriverSet() {
    std::vector<KeyboardDriver::Style> set;
    constexpr float kSpeeds[] = {50, 57.5f, 65, 72.5f, 80};
    constexpr float kPulls[] = {0.25f, 0.45f, 0.65f};
    constexpr float kCounters[] = {0.1f, 0.3f};
    constexpr float kTargets[] = {20, 35};
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 3; ++b)
            for (int c = 0; c < 2; ++c)
                for (int d = 0; d < 2; ++d)
                    for (int e = 0; e < 2; ++e) {
                        KeyboardDriver::Style s;
                        s.entryKmh = kSpeeds[a];
                        s.handbrakeSeconds = kPulls[b];
                        s.counterSeconds = kCounters[c];
                        // With d at 1, Up is released for the pull and comes back after the
                        // style's default 0.2 s delay.
                        s.throttleThroughEntry = d == 0;
                        s.targetDeg = kTargets[e];
                        // Left and right turns spread evenly over every other choice.
                        s.turnLeft = (a + b + c + d + e) % 2 == 0;
                        set.push_back(s);
                    }
    return set;
}

std::vector<KeyboardDriver::Style> WideDriverSet() {
    std::vector<KeyboardDriver::Style> set;
    for (float kmh : {60.0f, 70.0f, 80.0f})
        for (float target : {35.0f, 45.0f, 55.0f, 65.0f, 75.0f})
            for (float pull : {0.45f, 0.65f}) {
                KeyboardDriver::Style s;
                s.entryKmh = kmh;
                s.handbrakeSeconds = pull;
                // The widest aim, 75 degrees, still lies below the 100 degrees that count as a
                // spin. All of these drivers turn left, the style's default.
                s.targetDeg = target;
                set.push_back(s);
            }
    return set;
}

}  // namespace cs
