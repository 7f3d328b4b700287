#pragma once
// SampleGrid: the centre-line samples of a track by 10 m cells of the ground, to ask quickly
// what road lies near a point or a box: walls, pillars and volumes keep off the road with
// it, the ground's embankments stop short of another stretch, and scenery keeps its distance.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "track/track_geometry.h"

namespace cs {

class SampleGrid {
public:
    static constexpr float kCarClearanceM = 2.4f;  // height above a road that must stay free

    explicit SampleGrid(const TrackGeometry& g);

    // True when any point of the drivable surface (with car clearance above it) lies in the box.
    bool BoxTouchesRoad(const TrackBox& box, float margin) const;

    // Metres on the ground from `point` to the nearest road, measured from the outer face of
    // that road's walls (negative inside them), looking no farther than `reachM` (which it
    // returns when there is no road that near). Road within `skipM` along the line of the
    // distance `ownM` is left out (a stretch asking about the others); skipM <= 0 leaves
    // none out.
    float Clearance(Vec3 point, float reachM, float ownM = 0, float skipM = 0) const;

private:
    static constexpr float kCell = 10.0f;
    static int Cell(float v);
    static int64_t Pack(int ix, int iz);
    bool SampleInBox(const TrackSample& s, const TrackBox& box, float margin) const;
    template <class Fn>
    void ForCellsAround(Vec3 point, float reachM, Fn fn) const;

    const TrackGeometry& g_;
    std::unordered_map<int64_t, std::vector<size_t>> cells_;
};

}  // namespace cs
