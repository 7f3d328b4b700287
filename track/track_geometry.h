#pragma once
// TrackGeometry: what the track builder makes of a TrackDefinition: the smoothed centre line
// with a frame every ~1.5 m, the meshes a player sees, the walls and the boxes that become
// pillars and volumes, and the placements of gates, finish, spawn and objects. Plain data: the scene
// assembly turns it into objects and components.
//
// Frames follow the world's axes (X right, Y up, Z forward): `right` points to the right of
// the direction of travel, `up` is the surface normal with banking.
#include <memory>
#include <vector>

#include "core/vec.h"
#include "engine/render.h"
#include "track/track_definition.h"
#include "vehicle/center_line.h"

namespace cs {

struct Pose {
    Vec3 position;
    Quat rotation;  // +Z along the road, +Y the surface normal
};

// One sample of the centre line.
struct TrackSample {
    Vec3 position;  // on the road surface, m
    Vec3 forward;   // unit, along travel (follows slopes)
    Vec3 right;     // unit, across the banked surface
    Vec3 up;        // unit surface normal
    float distanceM = 0;
    float widthM = 12;  // between the kerbs
    float bankDeg = 0;
    float speedKmh = 80;
};

// An oriented box: walls, respawn volumes.
struct TrackBox {
    Vec3 center;
    Vec3 halfExtents;
    Quat rotation;
    bool Contains(Vec3 point, float margin = 0) const;
};

// A gate or the finish line: a trigger box standing across the road.
struct TrackGate {
    float distanceM = 0;
    Vec3 center;    // half its height above the road centre
    Quat rotation;  // faces along the road
    Vec3 size;      // full extents: across the road, height, depth along it (m)
    Pose respawn;   // on the road centre a few metres past the gate, facing along it
};

struct TrackObjectPlacement {
    TrackObjectKind kind = TrackObjectKind::Cone;
    float distanceM = 0;
    float lateralM = 0;
    Pose pose;  // on the road surface
};

struct TrackGeometry {
    bool loop = true;
    float lengthM = 0;                 // of the centre line (one lap on a loop)
    float stepM = 1.5f;                // between samples
    std::vector<TrackSample> samples;  // evenly spaced; a loop does not repeat the first one

    float kerbWidthM = 1.0f;  // beyond each road edge
    // y of the ground plane: below the lowest point of the road's surface out to its walls,
    // the low edge of a banked corner included, so the ground never cuts into the road.
    float groundHeight = 0;
    Vec3 boundsMin, boundsMax;  // of the drivable surface, m

    std::shared_ptr<Mesh> road;   // asphalt, uv: u across (0..width/4), v = distance / 4 m
    std::shared_ptr<Mesh> kerbs;  // red/white strips, uv v = distance / 2 m
    std::shared_ptr<Mesh> lines;  // centre dashes and edge lines, just above the asphalt
    // What a player sees of the land: the plane out past any draw distance, and along every
    // road edge a shoulder under the walls that slopes down to it (an embankment) wherever
    // the road runs low enough; uv is world x and z every 8 m, so the two meet seamlessly.
    std::shared_ptr<Mesh> ground;
    std::shared_ptr<Mesh> groundCollision;  // the plane alone, 80 m past the road, for a collider
    std::shared_ptr<Mesh> structure;        // side faces and underside of raised road, pillars
    std::shared_ptr<Mesh> roadCollision;    // drivable surface (road, kerbs, shoulders) for a mesh collider

    // Walls along both edges, in pieces of up to 4 m (what stands where), and the same as
    // unbroken strips: the wall mesh is drawn and is the solid "Wall" collider; the fence
    // mesh, as thick and reaching 2.6 m above the road edge, is an undrawn collider that
    // rays pass through, so a car thrown at a wall can never end up on top of it.
    std::vector<TrackBox> walls;
    std::vector<TrackBox> fences;
    std::shared_ptr<Mesh> wallMesh;
    std::shared_ptr<Mesh> fenceMesh;
    std::vector<TrackBox> pillars;  // under raised road, never on another stretch of road
    std::vector<TrackBox> respawnVolumes;
    std::vector<TrackGate> gates;  // in the data's order; the first three count
    TrackGate finish;
    Pose spawn;  // 0.6 m above the road, facing along it
    std::vector<TrackObjectPlacement> objects;
    std::vector<CenterLinePoint> centerLine;  // every ~4 m, for the autopilot

    // The centre-line frame at a distance (wraps on a loop, clamps on an open road).
    TrackSample FrameAt(float distanceM) const;
    // A point on the surface `lateralM` to the right of the centre line, facing along it.
    Pose PoseAt(float distanceM, float lateralM) const;
    // Half the drivable width (road plus kerb) at a distance, m.
    float HalfDrivableWidth(float distanceM) const;
    // Half the width out to the outer faces of the walls (road, kerbs, run-off and walls), m.
    float HalfWidthToWallOutside(float distanceM) const;
};

// Everything: line, meshes, walls, volumes and placements. A few milliseconds for a 2 km track.
TrackGeometry BuildTrackGeometry(const TrackDefinition& track);

// Whether the data leaves the edge on one side (sign -1 left, +1 right) open at a distance:
// no wall there (a drop on a mountain road).
bool EdgeOpen(const TrackDefinition& track, const TrackGeometry& g, float distanceM, float sign);

// The centre line alone (samples, length, bounds), for pictures and quick queries.
TrackGeometry SampleTrackLine(const TrackDefinition& track);

}  // namespace cs
