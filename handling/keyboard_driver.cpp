/*
 * Plays a keyboard driver as a small state machine that turns the current slide into held keys.
 * Decide runs the entry until entryEnd_ is set, then picks throttle and steering separately from a
 * delayed view of the slide. That delay is counted in calls, not seconds, so Decide must be called
 * exactly once per frame with rising times, and each trial needs its own driver.
 */
#include "handling/keyboard_driver.h"

#include <cmath>

namespace cs {

namespace {
constexpr float kFeintSeconds = 0.3f;      // the other key, before the turn key
constexpr float kLiftAfterSeconds = 0.4f;  // LiftOff: the turn key with Up before the lift
constexpr float kWideLiftDeg = 15;         // LiftWhenWide: lifts this far past the aim
constexpr float kOnOffBandDeg = 5;         // OnOffAtAim: lifts this far past the aim
}  // namespace

HeldKeys KeyboardDriver::Steer(bool turn, bool counter, HeldKeys keys) const {
    const bool left = style_.turnLeft ? turn : counter;
    const bool right = style_.turnLeft ? counter : turn;
    // Opposite keys pressed together cancel to neither.
    keys.left = left && !right;
    keys.right = right && !left;
    return keys;
}

HeldKeys KeyboardDriver::Enter(float seconds, float toward) {
    HeldKeys keys;
    const bool out = toward >= kEntrySlideDeg;
    switch (style_.entry) {
        case Entry::Handbrake:
            // The pull ends on time alone, however far the tail is out. The empty keys returned
            // here are never used, because Decide goes on to choose new ones in the same frame.
            if (seconds >= style_.handbrakeSeconds) {
                entryEnd_ = seconds;
                return keys;
            }
            keys.space = true;
            keys.up = style_.throttleThroughEntry;
            return Steer(true, false, keys);
        case Entry::PowerOver:
            keys.up = true;
            if (out || seconds >= kEntryGiveUpSeconds) entryEnd_ = seconds;
            return Steer(true, false, keys);
        case Entry::Feint:
            keys.up = true;
            if (seconds < kFeintSeconds) return Steer(false, true, keys);
            if (out || seconds >= kFeintSeconds + kEntryGiveUpSeconds) entryEnd_ = seconds;
            return Steer(true, false, keys);
        case Entry::LiftOff:
            keys.up = seconds < kLiftAfterSeconds;
            if (seconds >= kLiftAfterSeconds && (out || seconds >= kLiftAfterSeconds + kEntryGiveUpSeconds))
                entryEnd_ = seconds;
            return Steer(true, false, keys);
    }
    return keys;
}

bool KeyboardDriver::ThrottleUp(float seen, float seconds) {
    // With a 0.45 s pull and a 0.2 s delay, Up stays released until 0.65 s, whatever the habit
    // wants.
    if (style_.entry == Entry::Handbrake && !style_.throttleThroughEntry &&
        seconds < entryEnd_ + style_.throttleDelaySeconds)
        return false;
    bool wanted = throttleUp_;
    switch (style_.throttle) {
        case Throttle::UpHeld:
        case Throttle::UpOnly: wanted = true; break;
        case Throttle::LiftWhenWide: wanted = seen <= style_.targetDeg + kWideLiftDeg; break;
        case Throttle::OnOffAtAim:
            // Between the two limits the last choice stands: with an aim of 35, Up goes down below
            // 35, is let go above 40 and keeps its state in between.
            if (seen < style_.targetDeg) wanted = true;
            else if (seen > style_.targetDeg + kOnOffBandDeg) wanted = false;
            break;
    }
    if (wanted != throttleUp_ && seconds - lastThrottleSwitch_ >= style_.tapSeconds) {
        throttleUp_ = wanted;
        lastThrottleSwitch_ = seconds;
    }
    return throttleUp_;
}

HeldKeys KeyboardDriver::Decide(float seconds, float slideDeg, bool letGo) {
    seen_.push_back(Toward(slideDeg));
    // A reaction of 0.15 s is 9 frames, so 10 slides are kept and the front is 9 frames old.
    // Samples are stored during the entry too, so the delayed view is normally filled when it
    // ends.
    const size_t delayFrames = static_cast<size_t>(std::lround(style_.reactionSeconds / kFrame));
    while (seen_.size() > delayFrames + 1) seen_.pop_front();
    if (letGo) return {};
    if (entryEnd_ < 0) {
        const HeldKeys keys = Enter(seconds, Toward(slideDeg));
        if (entryEnd_ < 0) return keys;
    }

    HeldKeys keys;
    keys.up = ThrottleUp(seen_.front(), seconds);
    if (style_.throttle == Throttle::UpOnly) return keys;
    // Until its first counter-steer the driver still holds the turn key it entered with.
    if (seconds < entryEnd_ + style_.counterSeconds) return Steer(true, false, keys);
    const bool wide = seen_.front() > style_.targetDeg;
    // A change of mind within tapSeconds of the last switch is not stored, only judged afresh next
    // frame. The first switch is never held back, as its last time starts far in the past.
    if (wide != countering_ && seconds - lastSteerSwitch_ >= style_.tapSeconds) {
        countering_ = wide;
        lastSteerSwitch_ = seconds;
    }
    return Steer(false, countering_, keys);
}

}  // namespace cs
