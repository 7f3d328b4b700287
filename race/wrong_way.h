#pragma once
// The wrong-way cue: a "Wrong way" sign while the player's car keeps driving against the
// track. What counts is where the car travels, not where its nose points: a car sliding
// sideways or backwards through a drift still travels along the track. The sign comes up
// after `showAfterSeconds` of travel against the track's centre line above a walking pace,
// and goes once the car travels with the track again or stops. A short slide the wrong way
// (a spin, a drift that ends facing back) never shows it. The pause menu hides it.
#include "core/fields.h"
#include "core/vec.h"
#include "engine/component.h"

namespace cs {

class CenterLine;
class PlayManager;

// The rule alone, stepped with what the car does; it knows no scene.
class WrongWayWatch {
public:
    float showAfterSeconds = 2;  // game seconds of wrong-way travel before the sign
    float minSpeedMs = 4;        // slower than this (about 14 km/h) is standing, not driving
    float againstCos = -0.5f;    // travel more than 120° off the track's direction is against it

    // One step of dt game seconds: the car's velocity and the track's direction where it is
    // (both flattened here; the direction of any length, zero where there is no track).
    void Step(float dt, Vec3 velocity, Vec3 trackDirection);
    bool showing() const { return against_ >= showAfterSeconds; }
    void Reset() { against_ = 0; }

private:
    float against_ = 0;  // game seconds of wrong-way travel so far
};

class WrongWay : public Component {
    CS_COMPONENT(WrongWay)
public:
    Ref<PlayManager> man;  // the scene's race manager, set by the track builder: its car is watched
    Ref<GameObject> wrong_way_sign;
    CS_FIELDS(man, wrong_way_sign)
    WrongWayWatch watch;

    // The line's direction of travel at its point nearest `position`, flat and of unit length
    // (zero for a line of fewer than two points). `hint` is the point found last time, or -1:
    // the search starts there, so a car on a bridge keeps to its own stretch of road.
    static Vec3 TrackDirection(const CenterLine& line, Vec3 position, long& hint);

    void Start() override;
    void Update() override;

private:
    void Show(bool shown);

    Ref<CenterLine> line_;
    long hint_ = -1;
};

}  // namespace cs
