#pragma once
// SceneryDefinition: what a track's surroundings look like, from the "scenery" object of its
// data file: the light and the sky (the time of day), what stands on the horizon, and the
// rules that place props around the road. The props themselves are made in code
// (scenery_props.h); the data says which, how many and where. A track file without a
// "scenery" object gets the default daylight and no props.
//
// Distances are metres along the centre line; setbacks are metres beyond the outer face of
// the walls (props never stand closer, see scenery_layout.h).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/ui_types.h"
#include "track/track_edge_range.h"

namespace cs {

class Container;

class FieldReader;

enum class PropKind {
    Tree,
    Pine,
    Palm,
    Bush,
    Rock,
    Cactus,
    Dune,
    Massif,
    SnowBank,  // land
    TyreStack,
    Cone,
    MarshalPost,
    Grandstand,
    Billboard,  // the circuit
    Building,
    Warehouse,
    Container,
    LightPole,  // town
};
constexpr int kPropKindCount = 18;

// The outline of one layer of what stands on the horizon.
enum class HorizonShape { Hills, Mountains, Dunes, City };

struct SkyLook {
    float sunElevationDeg = 48;  // above the horizon
    float sunAzimuthDeg = 215;   // where the sun stands, degrees clockwise from +Z (the world's north)
    Color sun = Color::Rgb(255, 244, 222);
    float sunIntensity = 1.1f;
    Color ambient = Color::Rgb(120, 140, 170);  // light from the sky into shadows
    Color top = Color::Rgb(70, 130, 210);       // the sky overhead
    Color horizon = Color::Rgb(200, 220, 240);  // the sky at the horizon
    Color fog = Color::Rgb(200, 215, 235);      // the haze far things fade into
    float fogStartM = 120;
    float clouds = 0.3f;  // 0 clear .. 1 a sky full of clouds
    Color cloudColor = Color::White();
};

struct HorizonLayer {
    HorizonShape shape = HorizonShape::Hills;
    Color color = Color::Rgb(110, 140, 110);
    float heightDeg = 4;  // tallest peaks, degrees above the horizon
    float snowLine = 0;   // 0 none; else the share of the height above which it is white
};

// Props strewn over a band beside the road, `density` of them per 1000 m² of band.
struct ScatterRule {
    PropKind kind = PropKind::Tree;
    float density = 1;
    float nearM = 3, farM = 60;  // the band, beyond the walls
    float minScale = 0.8f, maxScale = 1.25f;
    TrackEdgeRange range{0, 1e9f, TrackSide::Both};
};

// Props in a row along the road `setbackM` beyond the walls, one every `spacingM` (one
// alone at the range's start when 0), facing the road.
struct RowRule {
    PropKind kind = PropKind::Building;
    TrackEdgeRange range{0, 0, TrackSide::Left};
    float setbackM = 2;
    float spacingM = 0;
};

struct SceneryDefinition {
    uint32_t seed = 1;  // the same seed places the same props
    SkyLook sky;
    std::vector<HorizonLayer> horizon;  // far to near
    std::vector<ScatterRule> scatter;
    std::vector<RowRule> rows;
    // Tyre stacks behind the wall on the outside of every corner turning more than this
    // over 30 m of road, degrees; 0 = none.
    float cornerTyresDeg = 0;
    Color foliage = Color::Rgb(82, 142, 58);                // leaves of broadleaf trees and bushes
    std::vector<Color> facades{Color::Rgb(214, 200, 176)};  // building walls, picked in turn
};

// Reads the "scenery" object of a track file into `out` (left as it is when there is none).
// Faults go to the reader, naming the field ("scenery.rows[2].kind").
void ReadScenery(FieldReader& r, const nlohmann::json& root, SceneryDefinition& out);

// The kind a data file names ("pine", "tyre_stack"...); false for a name it does not know.
bool ParsePropKind(const std::string& text, PropKind& out);

}  // namespace cs
