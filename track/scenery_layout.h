#pragma once
// Where a track's props stand, by the rules of its scenery data: strewn over bands beside
// the road (scatter), in rows facing it (rows), and as tyre stacks behind the walls on the
// outside of corners. The same data and seed give the same layout.
//
// Every prop's footprint keeps kSceneryClearanceM beyond the outer face of every wall, so
// none stands on the road, its run-off or a wall, nor over or under another stretch of
// road; the chase camera, which stays on the car's side of the walls, never reaches one.
// Where an edge is left open (a drop without a wall) props keep kOpenEdgeClearanceM away.
// Props do not overlap each other.
#include <vector>

#include "track/scenery_props.h"
#include "track/track_definition.h"
#include "track/track_geometry.h"

namespace cs {

constexpr float kSceneryClearanceM = 1.0f;
constexpr float kOpenEdgeClearanceM = 12.0f;

std::vector<PropPlacement> LayOutScenery(const TrackDefinition& track, const TrackGeometry& geometry);

}  // namespace cs
