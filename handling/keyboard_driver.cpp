/*
 * Turns the slide a player would have seen a moment ago into key states, through pull, turn-in and
 * counter-steer phases. Decide keeps history between calls, so it must run once per frame with
 * rising times, and each trial needs a fresh driver.
 */
#include "handling/keyboard_driver.h"

#include <cmath>

namespace cs {

HeldKeys KeyboardDriver::Steer(bool turn, bool counter, HeldKeys keys) const {
    const bool left = style_.turnLeft ? turn : counter;
    const bool right = style_.turnLeft ? counter : turn;
    // Asking for both directions at once presses neither key.
    keys.left = left && !right;
    keys.right = right && !left;
    return keys;
}

HeldKeys KeyboardDriver::Decide(float seconds, float slideDeg, bool letGo) {
    seen_.push_back(Toward(slideDeg));
    // The default 0.15 s is 9 frames, so ten slides are kept and the front one is 9 frames old.
    const size_t delayFrames = static_cast<size_t>(std::lround(style_.reactionSeconds * 60));
    while (seen_.size() > delayFrames + 1) seen_.pop_front();
    if (letGo) return {};

    HeldKeys keys;
    const float release = style_.handbrakeSeconds;
    if (seconds < release) {
        keys.space = true;
        keys.up = style_.throttleThroughEntry;
        return Steer(true, false, keys);
    }
    keys.up = style_.throttleThroughEntry || seconds >= release + style_.throttleDelaySeconds;
    if (seconds < release + style_.counterSeconds) return Steer(true, false, keys);

    const bool wide = seen_.front() > style_.targetDeg;
    if (wide != countering_ && seconds - lastSwitch_ >= style_.tapSeconds) {
        countering_ = wide;
        lastSwitch_ = seconds;
    }
    return Steer(false, countering_, keys);
}

}  // namespace cs
