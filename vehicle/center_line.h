#pragma once
// CenterLine: the line a track (or the test ground) wants driven, for the Autopilot: points in
// driving order, evenly spaced from the line's start, each with the speed the corner there
// allows, and where along it the finish stands.
#include <vector>

#include "core/vec.h"
#include "engine/component.h"

namespace cs {

struct CenterLinePoint {
    Vec3 position;        // world metres, on the road surface
    float speedKmh = 80;  // fastest sensible speed at this point, km/h
    bool drift = true;    // the corner here may be taken sideways
};

class CenterLine : public Component {
    CS_COMPONENT(CenterLine)
public:
    std::vector<CenterLinePoint> points;
    bool closed = true;       // the last point joins the first (a circuit)
    float finishMetres = -1;  // along the line from its first point to the finish; -1: its end

    size_t size() const { return points.size(); }
    // Point i, wrapping on a circuit and clamping on an open line.
    const CenterLinePoint& at(long i) const;
    // Index of the point after i (the last point stays put on an open line).
    long next(long i) const;
};

}  // namespace cs
