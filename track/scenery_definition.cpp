/*
 * Reads the "scenery" object of a track's JSON into a SceneryDefinition, section by section,
 * through one FieldReader that carries the error state. List readers stop at the first failure but
 * leave the entries already added, so the caller must check the reader before using the result.
 * Names of prop kinds and horizon shapes are looked up in the tables at the top, and limits
 * between two fields are checked after both are read.
 */
#include "track/scenery_definition.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "track/field_reader.h"

namespace cs {

namespace {

using nlohmann::json;

// The spellings accepted in the data, used both for parsing and for the list in the error message.
// A new prop kind needs a row here, or the assertion below stops the build.
constexpr std::pair<const char*, PropKind> kKinds[] = {
    {"tree", PropKind::Tree},
    {"pine", PropKind::Pine},
    {"palm", PropKind::Palm},
    {"bush", PropKind::Bush},
    {"rock", PropKind::Rock},
    {"cactus", PropKind::Cactus},
    {"dune", PropKind::Dune},
    {"massif", PropKind::Massif},
    {"snow_bank", PropKind::SnowBank},
    {"tyre_stack", PropKind::TyreStack},
    {"cone", PropKind::Cone},
    {"marshal_post", PropKind::MarshalPost},
    {"grandstand", PropKind::Grandstand},
    {"billboard", PropKind::Billboard},
    {"building", PropKind::Building},
    {"warehouse", PropKind::Warehouse},
    {"container", PropKind::Container},
    {"light_pole", PropKind::LightPole},
};
static_assert(std::size(kKinds) == kPropKindCount, "every prop kind has a name in the data");

constexpr std::pair<const char*, HorizonShape> kShapes[] = {{"hills", HorizonShape::Hills},
                                                            {"mountains", HorizonShape::Mountains},
                                                            {"dunes", HorizonShape::Dunes},
                                                            {"city", HorizonShape::City}};

std::string KindList() {
    std::string list;
    for (const auto& [name, kind] : kKinds) list += std::string(list.empty() ? "" : ", ") + name;
    return list;
}

// Returns false when the field can't be read or names no known kind; the reader then holds the
// failure, and callers leave at once.
bool ReadKind(FieldReader& r, const json& o, const std::string& field, PropKind& out) {
    std::string text;
    if (!r.Text(o, "kind", field + ".kind", text, true)) return false;
    if (ParsePropKind(text, out)) return true;
    return r.Fail(field + ".kind", "unknown prop kind \"" + text + "\" (" + KindList() + ")");
}

// "at" for one place, or "from" and "to"; "side" left, right or both.
void ReadSceneryRange(FieldReader& r, const json& o, const std::string& field, TrackEdgeRange& range) {
    // A single place becomes a range of no length: "at" 120 gives 120 to 120. When "at" is
    // present, "from" and "to" are not looked at.
    if (o.contains("at")) {
        r.Number(o, "at", field + ".at", range.fromM, true, 0);
        range.toM = range.fromM;
    } else {
        r.Number(o, "from", field + ".from", range.fromM, false, 0);
        r.Number(o, "to", field + ".to", range.toM, false, 0);
    }
    // The current side is first written as its word, so a text left unchanged maps back to the
    // same side.
    std::string side = range.side == TrackSide::Left ? "left" : range.side == TrackSide::Right ? "right" : "both";
    r.Text(o, "side", field + ".side", side, false);
    if (side == "left") range.side = TrackSide::Left;
    else if (side == "right") range.side = TrackSide::Right;
    else if (side == "both") range.side = TrackSide::Both;
    else r.Fail(field + ".side", "unknown side \"" + side + "\" (left, right, both)");
    // Compared only while nothing has failed, as the two distances may otherwise not be those of
    // the data. Equal ends are allowed.
    if (r.ok() && range.toM < range.fromM) r.Fail(field + ".to", "must not be less than from");
}

void ReadSky(FieldReader& r, const json& scenery, SkyLook& sky) {
    if (!scenery.contains("sky")) return;
    const json& o = scenery.at("sky");
    if (!r.Object(o, "scenery.sky")) return;
    r.Number(o, "sunElevation", "scenery.sky.sunElevation", sky.sunElevationDeg, false, 3, 90);
    r.Number(o, "sunAzimuth", "scenery.sky.sunAzimuth", sky.sunAzimuthDeg, false, -360, 360);
    r.Number(o, "sunIntensity", "scenery.sky.sunIntensity", sky.sunIntensity, false, 0, 3);
    r.Number(o, "fogStart", "scenery.sky.fogStart", sky.fogStartM, false, 0, 2000);
    r.Number(o, "clouds", "scenery.sky.clouds", sky.clouds, false, 0, 1);
    // The first entry spells out the pair type, from which the braced entries after it take
    // theirs. Each colour is written straight into the sky through its pointer.
    for (const auto& [key, color] : {std::pair<const char*, Color*>{"sun", &sky.sun},
                                     {"ambient", &sky.ambient},
                                     {"top", &sky.top},
                                     {"horizon", &sky.horizon},
                                     {"fog", &sky.fog},
                                     {"cloudColor", &sky.cloudColor}})
        r.Rgb(o, key, std::string("scenery.sky.") + key, *color);
}

// Layers are appended to those already in `out`, in the order of the data, which BuildBackdrop
// takes as farthest to nearest.
void ReadHorizon(FieldReader& r, const json& scenery, std::vector<HorizonLayer>& out) {
    const json* layers = r.Array(scenery, "horizon", "scenery.horizon", false);
    if (!layers) return;
    for (size_t i = 0; i < layers->size() && r.ok(); ++i) {
        const json& o = (*layers)[i];
        const std::string field = FieldReader::Indexed("scenery.horizon", i);
        if (!r.Object(o, field)) return;
        HorizonLayer layer;
        std::string shape;
        r.Text(o, "shape", field + ".shape", shape, true);
        // Tracked apart from the layer, whose shape holds a value even when no name matches.
        bool known = false;
        for (const auto& [name, value] : kShapes)
            if (shape == name) {
                layer.shape = value;
                known = true;
            }
        // If the shape itself couldn't be read, that failure stands and isn't followed by one
        // about an unknown name.
        if (r.ok() && !known)
            r.Fail(field + ".shape", "unknown shape \"" + shape + "\" (hills, mountains, dunes, city)");
        r.Rgb(o, "color", field + ".color", layer.color);
        // Degrees above the horizon; the upper limit keeps the tangent in the backdrop's Toward
        // small.
        r.Number(o, "height", field + ".height", layer.heightDeg, false, 0.2f, 30);
        r.Number(o, "snowLine", field + ".snowLine", layer.snowLine, false, 0, 1);
        if (r.ok()) out.push_back(layer);
    }
}

// Rules are appended to `out` one at a time, each only after all its fields and both of its limits
// have passed.
void ReadScatter(FieldReader& r, const json& scenery, std::vector<ScatterRule>& out) {
    const json* rules = r.Array(scenery, "scatter", "scenery.scatter", false);
    if (!rules) return;
    for (size_t i = 0; i < rules->size() && r.ok(); ++i) {
        const json& o = (*rules)[i];
        const std::string field = FieldReader::Indexed("scenery.scatter", i);
        if (!r.Object(o, field)) return;
        ScatterRule rule;
        if (!ReadKind(r, o, field, rule.kind)) return;
        r.Number(o, "density", field + ".density", rule.density, true, 0, 50);
        r.Number(o, "near", field + ".near", rule.nearM, false, 0, 1000);
        r.Number(o, "far", field + ".far", rule.farM, false, 0, 1000);
        r.Number(o, "minScale", field + ".minScale", rule.minScale, false, 0.1f, 10);
        r.Number(o, "maxScale", field + ".maxScale", rule.maxScale, false, 0.1f, 10);
        ReadSceneryRange(r, o, field, rule.range);
        // Checked on the finished rule, so a "far" given alone is also held against the default
        // near distance. Equal values pass, here and for the scales.
        if (r.ok() && rule.farM < rule.nearM) r.Fail(field + ".far", "must not be less than near");
        if (r.ok() && rule.maxScale < rule.minScale) r.Fail(field + ".maxScale", "must not be less than minScale");
        if (r.ok()) out.push_back(rule);
    }
}

void ReadRows(FieldReader& r, const json& scenery, std::vector<RowRule>& out) {
    const json* rows = r.Array(scenery, "rows", "scenery.rows", false);
    if (!rows) return;
    for (size_t i = 0; i < rows->size() && r.ok(); ++i) {
        const json& o = (*rows)[i];
        const std::string field = FieldReader::Indexed("scenery.rows", i);
        if (!r.Object(o, field)) return;
        RowRule row;
        // Leaving here is enough, because ReadKind has already recorded the failure.
        if (!ReadKind(r, o, field, row.kind)) return;
        ReadSceneryRange(r, o, field, row.range);
        r.Number(o, "setback", field + ".setback", row.setbackM, false, 0, 500);
        r.Number(o, "spacing", field + ".spacing", row.spacingM, false, 0, 500);
        if (r.ok()) out.push_back(row);
    }
}

// Unlike the other lists, this one replaces the colours in `out` rather than adding to them.
void ReadColors(FieldReader& r, const json& scenery, std::vector<Color>& out) {
    const json* colors = r.Array(scenery, "facades", "scenery.facades", false);
    if (!colors) return;
    std::vector<Color> read;
    for (size_t i = 0; i < colors->size() && r.ok(); ++i) {
        Color c;
        // Rgb looks a colour up by key, which an array element lacks, so each element is wrapped
        // in a small object. The field name passed still points at its place in the list.
        const json item = {{"c", (*colors)[i]}};
        if (r.Rgb(item, "c", FieldReader::Indexed("scenery.facades", i), c)) read.push_back(c);
    }
    // The colours are gathered aside first, so a failure or an empty list leaves the earlier
    // facades in place.
    if (r.ok() && !read.empty()) out = read;
}

}  // namespace

// The match is exact, including case, and `out` is untouched when the name is unknown.
bool ParsePropKind(const std::string& text, PropKind& out) {
    for (const auto& [name, kind] : kKinds)
        if (text == name) {
            out = kind;
            return true;
        }
    return false;
}

// Without a "scenery" entry, `out` keeps all its values. Sections are read on top of what `out`
// holds, so defaults belong in it before the call.
void ReadScenery(FieldReader& r, const json& root, SceneryDefinition& out) {
    if (!root.contains("scenery")) return;
    const json& scenery = root.at("scenery");
    if (!r.Object(scenery, "scenery")) return;
    // Read through an int, starting from the present seed; the limit of 2^30 fits an int, so the
    // cast back loses nothing.
    int seed = static_cast<int>(out.seed);
    r.Integer(scenery, "seed", "scenery.seed", seed, false, 0, 1 << 30);
    out.seed = static_cast<uint32_t>(seed);
    r.Number(scenery, "cornerTyres", "scenery.cornerTyres", out.cornerTyresDeg, false, 0, 180);
    r.Rgb(scenery, "foliage", "scenery.foliage", out.foliage);
    ReadSky(r, scenery, out.sky);
    ReadHorizon(r, scenery, out.horizon);
    ReadScatter(r, scenery, out.scatter);
    ReadRows(r, scenery, out.rows);
    ReadColors(r, scenery, out.facades);
}

}  // namespace cs
