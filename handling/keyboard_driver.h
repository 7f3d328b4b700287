#pragma once
// KeyboardDriver: a player on a keyboard throwing the car into a drift and holding it,
// keys fully down or fully up. It runs up to speed on the throttle, pulls the handbrake with
// the turn key held, lets the handbrake go and, after its reaction time, counter-steers
// whenever the slide it sees (reactionSeconds old) is wider than the one it aims for, and
// lets the steering go while it is narrower. A key stays down or up for at least a tap.
#include <deque>

#include "handling/drift_rig.h"

namespace cs {

class KeyboardDriver {
public:
    struct Style {
        float entryKmh = 65;                // speed at the handbrake pull
        float handbrakeSeconds = 0.45f;     // Space held, with the turn key
        float counterSeconds = 0.1f;        // from letting the handbrake go to the first counter-steer
        bool throttleThroughEntry = true;   // Up stays down through the pull; else it comes back
        float throttleDelaySeconds = 0.2f;  // ... this long after the handbrake is let go
        float targetDeg = 25;               // slide aimed for: counter-steers while it looks wider
        bool turnLeft = true;
        float reactionSeconds = 0.15f;  // how old the slide is that the driver reacts to
        float tapSeconds = 0.08f;       // shortest press or release of a steering key
    };

    explicit KeyboardDriver(const Style& style) : style_(style) {}

    // Keys for the frame at `seconds` since the handbrake pull, given what the car does now.
    // letGo: from now on every key stays up.
    HeldKeys Decide(float seconds, float slideDeg, bool letGo);
    // The slide toward the drift (positive while the tail is out on the side the turn throws it).
    float Toward(float slideDeg) const { return style_.turnLeft ? slideDeg : -slideDeg; }
    const Style& style() const { return style_; }

private:
    HeldKeys Steer(bool turn, bool counter, HeldKeys keys) const;

    Style style_;
    std::deque<float> seen_;  // the slides of past frames, newest last
    bool countering_ = false;
    float lastSwitch_ = -1e9f;  // s, when the counter-steer key last went down or up
};

}  // namespace cs
