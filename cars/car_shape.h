#pragma once
// The seven garage cars' looks as numbers (a row each), and the lines of one body drawn from
// its row and its wheels: the side profile, the plan and the wheel arches that the body, its
// cabin and every part slot are built along.
#include <vector>

#include "engine/ui_types.h"

namespace cs {

// A car's lamps on one end: `count` a side, side by side inward from the outer one.
struct Lamp {
    float width, height;  // m
    float x;              // the outer lamp's centre as a share of the end's half width; 0: one bar across
    int sides;            // 0: a block; else round, of that many facets
    int count;
};

// One garage car's looks. Heights are metres above the ground; z is metres from the middle
// of the wheels, + toward the nose.
struct CarShape {
    // Side profile.
    float noseY, hoodY;                  // top of the nose face; the bonnet 0.25 m behind it
    float cowlZ, beltFront;              // windscreen base, and the belt line there
    float roofFrontZ, roofRearZ, roofY;  // the roof (an open car: its screen's top at roofFrontZ)
    float rearBaseZ, beltRear;           // rear window base (an open car: the cockpit's end)
    float tailY;                         // top of the tail face
    float crown;                         // bonnet and boot middle above their edges; below 0: proud wings
    // Plan.
    float halfWidth, flare;      // at the doors; the arches stand out this much more
    float noseTaper, tailTaper;  // share of the half width at the ends
    float tumble;                // how much narrower the roof is than the glass's base, a side
    float clearance;             // the sills above the ground
    // Cabin.
    bool open;          // no roof: a low screen and an open cockpit
    int doors;          // 2 or 4
    bool quarterGlass;  // a window behind the doors (else a painted pillar)
    bool rearSeats;
    bool sideIntake;  // a scoop ahead of each rear wheel
    // Wheels (the tyre's outer radius is the physical wheel's).
    float tyreWidth, rimShare;  // m; rim radius over tyre radius
    // Ends.
    Lamp head, tail;
    float grilleWidth, grilleHeight;  // share of the nose face's width; m
    Color paint, rim, caliper, seats;
};

constexpr int kCarShapeCount = 7;

// Car `index`'s row (0..6: Hatch, Coupe, Roadster, Sedan, Sport, Muscle, Super); outside
// them, car 0's.
const CarShape& ShapeOf(int index);

// The lines of one body, in the car's frame on the ground (y = 0 under the tyres).
class CarLines {
public:
    CarLines(const CarShape& shape, float halfLength, float wheelbase, float wheelRadius, float trackHalf);

    const CarShape& shape;
    float front, rear;          // z of the nose and tail faces
    float axleFront, axleRear;  // z of the wheel centres
    float wheelRadius, archRadius;
    float trackHalf;  // wheel centre from the middle
    float tyreOuter;  // the tyres' outer faces from the middle
    float bPillarZ;   // where the front door's window ends

    // The middle of the body's top: bonnet, belt under the cabin, boot.
    float Top(float z) const;
    // The top of the flanks: the belt, raised into wings over the wheels.
    float Flank(float z) const;
    // The sills, raised over the arches and under the ends.
    float Bottom(float z) const;
    // The sides, rounded in at the ends and out over the arches.
    float HalfWidth(float z) const;
    // The line the glass stands on, from the cowl to the rear window.
    float Belt(float z) const;
    // The cabin's top line over the middle, belt to belt (an open car's screen, then its belt).
    float Roof(float z) const;
    // Where the glass meets the body, a side.
    float GlassHalfWidth(float z) const;
    // Half width of the widest station.
    float MaxHalfWidth() const;
    // Room behind the rear window for a spoiler on the boot (else it goes on the roof).
    bool HasDeck() const { return shape.rearBaseZ - rear > 0.3f; }
    // z of the body's cross-sections, front to back.
    std::vector<float> Stations() const;

private:
    float EndTaper(float z) const;
    float OverArch(float z, float radius) const;  // height of a circle over the nearer wheel, or 0
};

}  // namespace cs
