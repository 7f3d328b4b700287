#pragma once
// KeyboardPlayer: a good keyboard player driving a whole track, closed-loop, keys fully
// down or fully up. It sees what a player sees on the screen, late by its reaction time: the
// car's place, heading and travel (so its speed and slide) and the road ahead (TrackRoad:
// the centre line, its widths, the speed each bend allows and where a slide fits), and it
// anticipates over that reaction time from what it saw, as a player does. Nothing of the
// tyres' forces reaches it.
//
//   Grip   -> Entry   a bend that allows a slide starts within the next moments and the car
//                     is fast enough and not at the road's edge: Space with the turn key and
//                     Up (a handbrake throw), or Up with the turn key alone when slow (a
//                     power-over);
//   Entry  -> Slide   the tail is out, or the pull has lasted its time;
//   Slide  -> Exit    the road ahead stops turning this way, or the slide is lost: Up comes
//                     off and the counter-steer lines the car up;
//   Exit   -> Grip    straight again;
//   any    -> Recover pinned against a wall: Down with the wheel turned the other way.
// In the slide it taps the counter-steer key while the slide looks wider than it wants and
// the turn key while the car's travel runs wide of the road, and holds Up for power unless
// the slide grows too wide or the car too fast. Each key stays down or up for a tap at least.
#include <array>
#include <deque>

#include "handling/drift_rig.h"
#include "handling/track_road.h"

namespace cs {

// What the player sees of the car in one frame.
struct CarView {
    Vec3 position;
    float headingRad = 0;  // where the nose points, around Y (0 toward +Z, + toward +X)
    Vec3 velocity;         // m/s, world
};

class KeyboardPlayer {
public:
    struct Style {
        float reactionSeconds = 0.17f;  // how old what it reacts to is
        float tapSeconds = 0.08f;       // shortest press or release of any key
        float brakeDecel = 7.0f;        // m/s² it plans its braking with
        float driftMinKmh = 35;         // slower, a bend is taken with grip
        float cornerDeg = 35;           // heading change ahead that invites a slide
        float pullSeconds = 0.35f;      // the longest handbrake throw
        float aimSlideDeg = 30;         // the slide it holds: counter-steers while it looks wider
        float maxSlideDeg = 50;         // wider, it lifts and counter-steers
        float leadSeconds = 0.15f;      // how far ahead it judges a swinging slide
        float edgeMarginM = 2.5f;       // this close to the road's edge it stops throwing slides
        bool drifts = true;             // false: every bend with grip
    };
    enum class Phase { Grip, Entry, Slide, Exit, Recover };

    KeyboardPlayer(const TrackRoad& road, const Style& style);
    KeyboardPlayer(const TrackRoad& road) : KeyboardPlayer(road, Style{}) {}

    // The keys for this frame (1/60 s), given what the car does now.
    HeldKeys Decide(const CarView& now);

    Phase phase() const { return phase_; }
    float progressM() const { return progress_; }
    float offsetM() const { return offset_; }  // off the line, + right, as it has the car in mind

private:
    struct Seen {
        CarView car;
        float yawRate = 0;  // rad/s
    };
    // How fast the slide it has in mind widens toward the bend, degrees per second.
    float SlideRateDeg() const;
    // What the player has in mind this frame: the car as seen, carried forward over the
    // reaction time.
    CarView Anticipated() const;
    HeldKeys Think(const CarView& car);
    HeldKeys Grip(const CarView& car, float speed, float allowed, HeldKeys keys);
    HeldKeys Slide(const CarView& car, float speed, float allowed, HeldKeys keys);
    bool BendAhead(float speed, float offset);
    // The pure-pursuit steer toward a point ahead, degrees (+ right), from the nose or the travel.
    float PursuitDeg(const CarView& car, float fromRad, float speed) const;
    HeldKeys Steer(float side, HeldKeys keys) const;  // side: +1 right, -1 left, 0 none
    void SetPhase(Phase phase);
    HeldKeys Gate(const HeldKeys& wish);

    const TrackRoad& road_;
    Style style_;
    std::deque<Seen> seen_;
    float progress_ = -1;  // m along the line of the car as it has it in mind
    float offset_ = 0;
    Phase phase_ = Phase::Grip;
    float phaseTime_ = 0;
    float stuckTime_ = 0;
    float sinceSlide_ = 100;  // s since it last held a slide
    float cornerSign_ = 1;    // +1 the bend being slid turns right, -1 left
    bool steerOn_ = false;    // grip steering: a key is held toward steerSide_
    float steerSide_ = 0;
    // Per key (up, down, left, right, space): held now, and seconds since it last changed.
    std::array<bool, 5> held_{};
    std::array<float, 5> since_{};
};

}  // namespace cs
