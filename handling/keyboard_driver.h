#pragma once
// KeyboardDriver: a player on a keyboard throwing the car into a drift and holding it, keys
// fully down or fully up. It runs at its entry speed on the throttle, throws the car sideways
// one of four ways (below), and from then on, after its reaction time, counter-steers
// whenever the slide it sees (reactionSeconds old) is wider than the one it aims for and lets
// the steering go while it is narrower; its throttle follows one of four habits. A key stays
// down or up for at least a tap.
//
// Entries (the turn key is the one toward the coming corner):
//   Handbrake  the turn key and Space for handbrakeSeconds, the throttle kept or lifted;
//   PowerOver  the turn key with Up held, until the tail steps out;
//   Feint      the other key for a moment, then the turn key, Up held, until the tail steps out;
//   LiftOff    the turn key with Up held for a moment, then Up let go until the tail steps out.
// An entry that has not thrown the tail out (12 degrees) after kEntryGiveUpSeconds of trying
// ends anyway: the trial then rarely holds.
#include <deque>

#include "handling/drift_rig.h"

namespace cs {

class KeyboardDriver {
public:
    enum class Entry { Handbrake, PowerOver, Feint, LiftOff };
    enum class Throttle {
        UpHeld,        // Up down throughout
        LiftWhenWide,  // Up let go while the slide looks 15 degrees wider than the aim
        OnOffAtAim,    // Up down while narrower than the aim, let go once 5 degrees wider
        UpOnly,        // Up down throughout and no steering key at all after the entry
    };
    struct Style {
        float entryKmh = 65;  // speed when the entry starts
        Entry entry = Entry::Handbrake;
        float handbrakeSeconds = 0.45f;     // Space held, with the turn key (Handbrake)
        float counterSeconds = 0.1f;        // from the entry's end to the first counter-steer
        bool throttleThroughEntry = true;   // Handbrake: Up stays down through the pull; else it comes back
        float throttleDelaySeconds = 0.2f;  // ... this long after the handbrake is let go
        float targetDeg = 25;               // slide aimed for: counter-steers while it looks wider
        Throttle throttle = Throttle::UpHeld;
        bool turnLeft = true;
        float reactionSeconds = 0.15f;  // how old the slide is that the driver reacts to
        float tapSeconds = 0.08f;       // shortest press or release of a key
    };

    static constexpr float kEntrySlideDeg = 12;         // tail out: the entry is over
    static constexpr float kEntryGiveUpSeconds = 1.5f;  // ... or after this long trying

    explicit KeyboardDriver(const Style& style) : style_(style) {}

    // Keys for the frame at `seconds` since the entry started, given what the car does now.
    // letGo: from now on every key stays up.
    HeldKeys Decide(float seconds, float slideDeg, bool letGo);
    // Seconds since the entry started at which it ended; negative while it goes on.
    float entryEnd() const { return entryEnd_; }
    // The slide toward the drift (positive while the tail is out on the side the turn throws it).
    float Toward(float slideDeg) const { return style_.turnLeft ? slideDeg : -slideDeg; }
    const Style& style() const { return style_; }

private:
    HeldKeys Steer(bool turn, bool counter, HeldKeys keys) const;
    HeldKeys Enter(float seconds, float toward);
    bool ThrottleUp(float seen, float seconds);

    Style style_;
    std::deque<float> seen_;  // the slides of past frames, newest last
    float entryEnd_ = -1;
    bool countering_ = false;
    float lastSteerSwitch_ = -1e9f;  // s, when the counter-steer key last went down or up
    bool throttleUp_ = true;
    float lastThrottleSwitch_ = -1e9f;
    float liftedAt_ = -1;  // LiftOff: when Up was let go
};

}  // namespace cs
