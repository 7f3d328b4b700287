#pragma once
// A stretch of one or both edges of a track's road, by distance along its centre line: edges
// left open, respawn volumes, and where scenery stands.
namespace cs {

enum class TrackSide { Left, Right, Both };

struct TrackEdgeRange {
    float fromM = 0;
    float toM = 0;
    TrackSide side = TrackSide::Both;
};

}  // namespace cs
