#pragma once
// TrackDefinition: one track as its data file describes it: a centre line through control
// points with widths and banking, and everything placed along that line by distance. The
// track builder (track_geometry.h) turns it into road, walls and volumes, so a new track is a
// new file under data/tracks, not new code.
//
// Distances are metres along the smoothed centre line from its first control point; lateral
// offsets are metres from the centre line, + to the right of the direction of travel.
#include <array>
#include <string>
#include <vector>

#include "track/scenery_definition.h"
#include "track/track_edge_range.h"

namespace cs {

// What the land around the road looks like (its texture and colour).
enum class GroundTheme { Grass, Sand, Snow, AsphaltLot };

enum class TrackObjectKind {
    Circle,
    FlagBonus,
    FlagPenalty,
    FlagCheckpoint,
    FlagPoint,
    CrashBox,
    Block,
    Cone,
    Coin,       // a coin to pick up ("coins" rows)
    Spinner,    // a turning sign beside the road; it may stand off the asphalt
    Launcher,   // a kicker ramp at the road's edge with a ram that shoves what stays on it
    SoundZone,  // a stretch of road where a crowd is heard
};

// A point the centre line passes through.
struct TrackControlPoint {
    float x = 0;          // m, world X
    float z = 0;          // m, world Z
    float y = 0;          // m, height of the road surface above the world origin
    float widthM = 12;    // road width between the kerbs, m
    float bankDeg = 0;    // roll of the surface: + tilts it down to the right, - to the left
    float speedKmh = 80;  // what the autopilot aims for here, km/h (low in corners)
};

// Volumes at ground level under and beside a stretch of elevated road: a car that falls off
// that stretch lands in one and is put back on the road.
struct TrackRespawnZone {
    TrackEdgeRange range;
    float reachM = 30;  // how far beyond the road edge the volume reaches, m
};

// One object, or a row of `count` of them `spacingM` apart along the line, each further one
// shifted `lateralStepM` sideways (zig-zags and rows across the road).
struct TrackObjectRow {
    TrackObjectKind kind = TrackObjectKind::Cone;
    float distanceM = 0;
    float lateralM = 0;
    int count = 1;
    float spacingM = 0;
    float lateralStepM = 0;
};

struct TrackDefinition {
    std::string path;                       // the file it was read from, for messages
    std::array<std::string, 2> name;        // display names: 0 Russian, 1 English
    bool loop = true;                       // the line closes on itself (a circuit)
    std::vector<TrackControlPoint> points;  // at least 3 on a loop, 2 on an open road
    GroundTheme ground = GroundTheme::Grass;
    float spawnM = 0;                       // where the car starts, facing along the line
    float finishM = 0;                      // the finish line
    std::vector<float> gatesM;              // checkpoint gates; the first three are the ones that count
    std::vector<TrackEdgeRange> openEdges;  // edges left without a wall (drops on a mountain road)
    std::vector<TrackRespawnZone> respawn;
    std::vector<TrackObjectRow> objects;
    int countdownMinutes = 3;         // the timed mode's countdown, minutes
    int fixedReward = 1000;           // the fixed-reward mode's payout, money
    std::array<int, 3> starScores{};  // a won run's score for one, two and three stars
    SceneryDefinition scenery;        // what stands around the road, the sky and the light
    float skyScroll = 0;              // a scrolling cloud band, texture widths per second; 0 = none
};

// Reads a track file. On any fault (missing file, bad JSON, a missing or invalid field,
// fewer than 3 gates, too few control points, an unknown object or prop kind) returns false and
// leaves a message naming the file and the field in `error`; never throws.
bool LoadTrackDefinition(const std::string& path, TrackDefinition& out, std::string& error);
// The same from a track file's text; `path` only names it in messages.
bool ParseTrackDefinition(const std::string& text, const std::string& path, TrackDefinition& out, std::string& error);

// The display name for a language index; an index outside the table falls back to English.
const std::string& TrackDisplayName(const TrackDefinition& track, int language);

}  // namespace cs
