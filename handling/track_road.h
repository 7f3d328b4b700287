#pragma once
// TrackRoad: the road ahead as a player sees it, for the KeyboardPlayer: the centre line's
// points in driving order (where each lies, the speed its bend allows, whether a slide fits
// there) and the drivable half width there. Positions along it are metres from the first
// point; on a circuit they wrap, on an open road they clamp to its ends.
#include <vector>

#include "core/vec.h"

namespace cs {

struct TrackGeometry;

struct RoadPoint {
    Vec3 position;
    float speedKmh = 80;
    bool drift = true;
    float halfWidthM = 7;
};

class TrackRoad {
public:
    TrackRoad(std::vector<RoadPoint> points, bool closed);
    // The shipped track's centre line with its widths.
    static TrackRoad FromGeometry(const TrackGeometry& geometry);

    // Where a position lies against the line.
    struct Place {
        float metres = 0;   // along the line
        float offsetM = 0;  // horizontally off it, + to the right of the driving direction
    };
    // The nearest place on the line to p; with `near` >= 0 only within `window` metres of it
    // (a line that crosses itself stays on the stretch the car is on).
    Place Locate(Vec3 p, float near = -1, float window = 40) const;

    float length() const { return length_; }
    bool closed() const { return closed_; }
    Vec3 PointAt(float metres) const;
    // Heading of the line at a distance, radians around Y (0 toward +Z, + toward +X).
    float HeadingAt(float metres) const;
    // Signed heading change from one distance to another, degrees (+ turns right).
    float TurnDeg(float from, float to) const;
    float HalfWidthAt(float metres) const;
    // Every point from..to allows a slide.
    bool DriftAllowed(float from, float to) const;
    // The fastest speed now that still brakes (at `decel`) to every point's speed within
    // `horizon` metres ahead, m/s.
    float AllowedSpeed(float from, float horizon, float decel) const;
    // The lowest point speed from..to, m/s.
    float SlowestBetween(float from, float to) const;
    // Metres from `from` to the line's end (a circuit: to its start).
    float MetresToEnd(float from) const;

private:
    // The segment holding a distance (from point i to the next) and the distance wrapped or clamped.
    size_t SegmentAt(float& metres) const;
    size_t Next(size_t i) const { return i + 1 < points_.size() ? i + 1 : 0; }

    std::vector<RoadPoint> points_;
    std::vector<float> start_;  // metres along the line at each point
    float length_ = 0;
    bool closed_ = true;
};

}  // namespace cs
