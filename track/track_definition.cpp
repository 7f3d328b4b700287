/*
 * Turns the JSON text of a track into a TrackDefinition, or into an error message that names the
 * track's path. Loading reads the whole file and hands its text to the parser, which resets the
 * result, builds the JSON tree and walks it section by section. The section readers share one
 * FieldReader, whose ok() state tells them when to stop, and they append to the same result. Their
 * order matters: the loop flag must be known before the centre points are checked, and object rows
 * and coin rows must both be in before their total is counted. After a failure the result may be
 * partly filled and must not be used.
 */
#include "track/track_definition.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "track/field_reader.h"
#include "track/scenery_definition.h"

namespace cs {

namespace {

constexpr float kMaxReachM = 2000;  // how far a centre point may lie from the origin, m
// The most a track may hold, each many times what a shipped one has (84 points, 39 object rows,
// 58 objects, 12 coin rows), and little enough to build in well under a second.
constexpr size_t kMostPoints = 1000;
// Rows, not objects: one row may place up to 100 objects, so the total is limited separately by
// kMostPlaced.
constexpr size_t kMostObjectRows = 500;
constexpr size_t kMostCoinRows = 200;
constexpr int kMostPlaced = 3000;         // objects and coins, all rows together
constexpr float kLeastPointGapM = 0.05f;  // centre points closer than this are one point

using nlohmann::json;

// Shortens the calls below. Leaving out the key names the whole element, as for a point that lies
// too close to its neighbour.
std::string Indexed(const std::string& array, size_t i, const std::string& key = "") {
    return FieldReader::Indexed(array, i, key);
}

// Matches the whole text exactly, capitals included, and leaves `out` untouched when nothing
// matches. A new theme needs a row here and its name in the error text of ReadTrack.
bool ParseGround(const std::string& text, GroundTheme& out) {
    static const std::pair<const char*, GroundTheme> kThemes[] = {{"grass", GroundTheme::Grass},
                                                                  {"sand", GroundTheme::Sand},
                                                                  {"snow", GroundTheme::Snow},
                                                                  {"asphalt_lot", GroundTheme::AsphaltLot}};
    for (const auto& [name, theme] : kThemes) {
        if (text == name) {
            out = theme;
            return true;
        }
    }
    return false;
}

// Works like ParseGround. Coins are missing from the table on purpose of the format: the "objects"
// array cannot place them, only ReadCoins makes rows of that kind. A new kind also has to be added
// to the list in the error text of ReadObjects.
bool ParseKind(const std::string& text, TrackObjectKind& out) {
    static const std::pair<const char*, TrackObjectKind> kKinds[] = {
        {"circle", TrackObjectKind::Circle},
        {"flag_bonus", TrackObjectKind::FlagBonus},
        {"flag_penalty", TrackObjectKind::FlagPenalty},
        {"flag_checkpoint", TrackObjectKind::FlagCheckpoint},
        {"flag_point", TrackObjectKind::FlagPoint},
        {"crash_box", TrackObjectKind::CrashBox},
        {"block", TrackObjectKind::Block},
        {"cone", TrackObjectKind::Cone},
        {"spinner", TrackObjectKind::Spinner},
        {"launcher", TrackObjectKind::Launcher},
        {"sound_zone", TrackObjectKind::SoundZone}};
    for (const auto& [name, kind] : kKinds) {
        if (text == name) {
            out = kind;
            return true;
        }
    }
    return false;
}

bool ParseSide(const std::string& text, TrackSide& out) {
    if (text == "left") out = TrackSide::Left;
    else if (text == "right") out = TrackSide::Right;
    else if (text == "both") out = TrackSide::Both;
    else return false;
    return true;
}

void ReadNames(FieldReader& r, const json& root, TrackDefinition& out) {
    const json* names = r.Array(root, "name", "name", true);
    if (!names) return;
    if (names->size() != 2) {
        r.Fail("name", "must hold 2 texts (Russian, English)");
        return;
    }
    for (size_t i = 0; i < 2; ++i) {
        // The type is tested first because get<std::string>() throws on a value that is not a
        // string.
        if (!(*names)[i].is_string() || (*names)[i].get<std::string>().empty()) {
            r.Fail(Indexed("name", i), "must be a non-empty text");
            return;
        }
        out.name[i] = (*names)[i].get<std::string>();
    }
}

void ReadPoints(FieldReader& r, const json& root, TrackDefinition& out) {
    // Width and speed for points that give none of their own, replaced in turn by the track's
    // "width" and "speed" when present.
    float width = 12, speed = 80;
    r.Number(root, "width", "width", width, false, 4, 40);
    r.Number(root, "speed", "speed", speed, false, 5, 300);
    const json* points = r.Array(root, "points", "points", true, kMostPoints);
    if (!points || !r.ok()) return;
    for (size_t i = 0; i < points->size() && r.ok(); ++i) {
        const json& p = (*points)[i];
        if (!r.Object(p, Indexed("points", i))) return;
        TrackControlPoint c;
        // Set before the point's own fields are read, so the track-wide value stands unless the
        // point overrides it. With a track width of 12, a point with "width": 8 gets 8 and the
        // next point without one is back at 12.
        c.widthM = width;
        c.speedKmh = speed;
        // The ground is meshed over the road's whole extent: a point kilometres off would make
        // a load take minutes. The shipped tracks stay within 800 m of their origin.
        r.Number(p, "x", Indexed("points", i, "x"), c.x, true, -kMaxReachM, kMaxReachM);
        r.Number(p, "z", Indexed("points", i, "z"), c.z, true, -kMaxReachM, kMaxReachM);
        r.Number(p, "y", Indexed("points", i, "y"), c.y, false, -500, 500);
        r.Number(p, "width", Indexed("points", i, "width"), c.widthM, false, 4, 40);
        r.Number(p, "bank", Indexed("points", i, "bank"), c.bankDeg, false, -30, 30);
        r.Number(p, "speed", Indexed("points", i, "speed"), c.speedKmh, false, 5, 300);
        // A point on top of the one before has no direction to the next: the road and the
        // car's place along it would be NaN.
        if (r.ok() && !out.points.empty()) {
            const TrackControlPoint& last = out.points.back();
            // The distance is taken in all three axes. Points 3 cm apart in x and 3 cm in z are
            // about 4.2 cm apart, under the 5 cm limit, and are refused.
            if (std::hypot(c.x - last.x, c.y - last.y, c.z - last.z) < kLeastPointGapM) {
                r.Fail(Indexed("points", i), "lies within 5 cm of the point before it");
                return;
            }
        }
        out.points.push_back(c);
    }
    // Relies on out.loop, which ReadTrack fills in before calling here. An open road needs two
    // ends; a loop needs a third point to enclose anything.
    const size_t needed = out.loop ? 3 : 2;
    // A loop closes from its last point to its first by itself.
    if (r.ok() && out.loop && out.points.size() >= 2) {
        // A file must therefore not repeat its start at the end: a loop through (0, 0), (0, 100),
        // (100, 100) is complete with those three, and a fourth point at (0, 0) is an error.
        const TrackControlPoint &first = out.points.front(), &last = out.points.back();
        if (std::hypot(first.x - last.x, first.y - last.y, first.z - last.z) < kLeastPointGapM)
            r.Fail(Indexed("points", out.points.size() - 1),
                   "lies within 5 cm of the first point (a loop closes itself)");
    }
    if (r.ok() && out.points.size() < needed)
        r.Fail("points",
               "needs at least " + std::to_string(needed) + " centre points, has " + std::to_string(out.points.size()));
}

void ReadGates(FieldReader& r, const json& root, TrackDefinition& out) {
    const json* gates = r.Array(root, "gates", "gates", true);
    if (!gates) return;
    for (size_t i = 0; i < gates->size() && r.ok(); ++i) {
        float d = 0;
        // The order of the tests matters: get<double>() throws on text or an object, so
        // is_number() has to come first. Zero is accepted.
        if (!(*gates)[i].is_number() || !std::isfinite((*gates)[i].get<double>()) || (*gates)[i].get<double>() < 0) {
            r.Fail(Indexed("gates", i), "must be a distance in metres (a number >= 0)");
            return;
        }
        d = (*gates)[i].get<float>();
        out.gatesM.push_back(d);
    }
    // Checked only while the reader is still ok, so that a bad entry is not followed by a
    // complaint about the number of gates.
    if (r.ok() && out.gatesM.size() < 3)
        r.Fail("gates", "needs at least 3 checkpoint gates, has " + std::to_string(out.gatesM.size()));
}

// Reads the stretch shared by open edges and respawn zones. Without a "side" the stretch covers
// both sides, and `to` equal to `from` is accepted. On false `range` may be half written, so the
// callers drop it.
bool ReadRange(FieldReader& r, const json& e, const std::string& field, TrackEdgeRange& range) {
    if (!r.Object(e, field)) return false;
    std::string side = "both";
    r.Number(e, "from", field + ".from", range.fromM, true, 0);
    r.Number(e, "to", field + ".to", range.toM, true, 0);
    r.Text(e, "side", field + ".side", side, false);
    if (r.ok() && !ParseSide(side, range.side))
        return r.Fail(field + ".side", "unknown side \"" + side + "\" (left, right, both)");
    // The two distances are compared only once both have been read without error; otherwise one
    // could still hold its default.
    if (r.ok() && range.toM < range.fromM) return r.Fail(field + ".to", "must not be less than from");
    return r.ok();
}

void ReadEdges(FieldReader& r, const json& root, TrackDefinition& out) {
    if (const json* edges = r.Array(root, "openEdges", "openEdges", false)) {
        for (size_t i = 0; i < edges->size() && r.ok(); ++i) {
            TrackEdgeRange range;
            // A failed range needs no return here: the loop's own test of r.ok() ends it.
            if (ReadRange(r, (*edges)[i], Indexed("openEdges", i), range)) out.openEdges.push_back(range);
        }
    }
    if (const json* zones = r.Array(root, "respawn", "respawn", false)) {
        for (size_t i = 0; i < zones->size() && r.ok(); ++i) {
            TrackRespawnZone zone;
            if (!ReadRange(r, (*zones)[i], Indexed("respawn", i), zone.range)) return;
            if (r.Number((*zones)[i], "reach", Indexed("respawn", i, "reach"), zone.reachM, false, 1, 200))
                out.respawn.push_back(zone);
        }
    }
}

void ReadObjects(FieldReader& r, const json& root, TrackDefinition& out) {
    const json* objects = r.Array(root, "objects", "objects", false, kMostObjectRows);
    if (!objects) return;
    for (size_t i = 0; i < objects->size() && r.ok(); ++i) {
        const json& o = (*objects)[i];
        if (!r.Object(o, Indexed("objects", i))) return;
        TrackObjectRow row;
        std::string kind;
        if (!r.Text(o, "kind", Indexed("objects", i, "kind"), kind, true)) return;
        if (!ParseKind(kind, row.kind)) {
            r.Fail(Indexed("objects", i, "kind"), "unknown object kind \"" + kind +
                                                      "\" (circle, flag_bonus, flag_penalty, flag_checkpoint, "
                                                      "flag_point, crash_box, block, cone, spinner, launcher, "
                                                      "sound_zone)");
            return;
        }
        r.Number(o, "at", Indexed("objects", i, "at"), row.distanceM, true, 0);
        r.Number(o, "lateral", Indexed("objects", i, "lateral"), row.lateralM, false, -20, 20);
        r.Integer(o, "count", Indexed("objects", i, "count"), row.count, false, 1, 100);
        r.Number(o, "spacing", Indexed("objects", i, "spacing"), row.spacingM, false, 0, 500);
        r.Number(o, "lateralStep", Indexed("objects", i, "lateralStep"), row.lateralStepM, false, -20, 20);
        // Only rows read without error are kept, so the counts summed in ReadTrack lie within
        // their limits.
        if (r.ok()) out.objects.push_back(row);
    }
}

// "coins": rows of coins along the line, from one distance to another every `spacing` metres.
void ReadCoins(FieldReader& r, const json& root, TrackDefinition& out) {
    const json* coins = r.Array(root, "coins", "coins", false, kMostCoinRows);
    if (!coins) return;
    for (size_t i = 0; i < coins->size() && r.ok(); ++i) {
        const json& c = (*coins)[i];
        if (!r.Object(c, Indexed("coins", i))) return;
        // Coins are stored as ordinary object rows, so they share the list and the total limit
        // with the objects.
        TrackObjectRow row;
        row.kind = TrackObjectKind::Coin;
        float toM = 0;
        r.Number(c, "from", Indexed("coins", i, "from"), row.distanceM, true, 0);
        r.Number(c, "to", Indexed("coins", i, "to"), toM, true, 0);
        r.Number(c, "spacing", Indexed("coins", i, "spacing"), row.spacingM, true, 1, 500);
        r.Number(c, "lateral", Indexed("coins", i, "lateral"), row.lateralM, false, -20, 20);
        // Must come before the count is worked out: it guarantees a spacing of at least 1, so the
        // division below cannot be by zero.
        if (!r.ok()) return;
        if (toM < row.distanceM) {
            r.Fail(Indexed("coins", i, "to"), "must not be less than from");
            return;
        }
        // Rounds down and adds one for the coin at `from`. From 100 to 135 with a spacing of 10
        // gives 3.5, cut to 3, plus 1: four coins, at 100, 110, 120 and 130. With `to` equal to
        // `from` the row holds one coin.
        row.count = static_cast<int>((toM - row.distanceM) / row.spacingM) + 1;
        // From 0 to 199 at a spacing of 1 makes exactly 200 coins and passes; from 0 to 200 makes
        // 201 and fails.
        if (row.count > 200) {
            r.Fail(Indexed("coins", i), "holds more than 200 coins");
            return;
        }
        out.objects.push_back(row);
    }
}

// "stars": three rising scores; a track without them rates no run.
void ReadStars(FieldReader& r, const json& root, TrackDefinition& out) {
    const json* stars = r.Array(root, "stars", "stars", false);
    if (!stars) return;
    if (stars->size() != 3) {
        r.Fail("stars", "must hold three scores, for one, two and three stars");
        return;
    }
    for (size_t i = 0; i < 3; ++i) {
        const std::string field = "stars[" + std::to_string(i) + "]";
        const json& v = (*stars)[i];
        // A score written with a decimal point, such as 500.0, is refused, because JSON numbers of
        // that form are not stored as integers. The upper limit keeps the cast to int below from
        // overflowing.
        if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 100000000) {
            r.Fail(field, "must be a whole number of points from 1 to 100000000");
            return;
        }
        out.starScores[i] = static_cast<int>(v.get<long long>());
        // Equal scores fail too: 1000, 2500, 2500 is reported at stars[2].
        if (i > 0 && out.starScores[i] <= out.starScores[i - 1]) {
            r.Fail(field, "must be above the score before it");
            return;
        }
    }
}

// Calls the section readers in the order they depend on each other. It does not return after a
// failed section; the later ones test the reader's state themselves, and the caller asks for ok()
// at the end.
void ReadTrack(FieldReader& r, const json& root, TrackDefinition& out) {
    if (!root.is_object()) {
        r.Fail("(top level)", "must be an object");
        return;
    }
    std::string ground;
    ReadNames(r, root, out);
    r.Boolean(root, "loop", "loop", out.loop);
    if (r.Text(root, "ground", "ground", ground, true) && !ParseGround(ground, out.ground))
        r.Fail("ground", "unknown theme \"" + ground + "\" (grass, sand, snow, asphalt_lot)");
    ReadPoints(r, root, out);
    r.Number(root, "spawn", "spawn", out.spawnM, true, 0);
    r.Number(root, "finish", "finish", out.finishM, true, 0);
    ReadGates(r, root, out);
    ReadEdges(r, root, out);
    ReadObjects(r, root, out);
    ReadCoins(r, root, out);
    // The limits on rows alone would let through 500 x 100 objects and 200 x 200 coins, 90000 in
    // all, so the sum over every row is checked as well. It has to follow both ReadObjects and
    // ReadCoins.
    int placed = 0;
    for (const TrackObjectRow& row : out.objects) placed += row.count;
    if (r.ok() && placed > kMostPlaced)
        r.Fail("objects", "places " + std::to_string(placed) + " objects and coins, more than the " +
                              std::to_string(kMostPlaced) + " a track may have");
    r.Number(root, "skyScroll", "skyScroll", out.skyScroll, false, 0, 10);
    ReadScenery(r, root, out.scenery);
    r.Integer(root, "countdownMinutes", "countdownMinutes", out.countdownMinutes, true, 1, 60);
    r.Integer(root, "fixedReward", "fixedReward", out.fixedReward, true, 0, 1000000);
    ReadStars(r, root, out);
}

}  // namespace

bool LoadTrackDefinition(const std::string& path, TrackDefinition& out, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        // Parsing is never reached on this path, so the reset it would do is done here, and no
        // earlier track is left in `out`.
        out = TrackDefinition{};
        out.path = path;
        error = path + ": cannot open the track file (is the data folder there?)";
        return false;
    }
    std::stringstream text;
    // An empty file gives an empty text, which json::parse refuses with an exception that
    // ParseTrackDefinition turns into an error.
    text << file.rdbuf();
    return ParseTrackDefinition(text.str(), path, out, error);
}

bool ParseTrackDefinition(const std::string& text, const std::string& path, TrackDefinition& out, std::string& error) {
    // The readers append to the lists in `out`, so without this reset a reused definition would
    // keep the previous track's points, gates and objects.
    out = TrackDefinition{};
    out.path = path;
    try {
        const json root = json::parse(text);
        FieldReader reader(path, error);
        ReadTrack(reader, root, out);
        return reader.ok();
    } catch (const json::exception& e) {
        // This handler has to stand before the one for std::exception, from which json::exception
        // derives; the other way round it would never run.
        error = path + ": not valid JSON: " + e.what();
        return false;
    } catch (const std::exception& e) {
        error = path + ": " + e.what();
        return false;
    }
}

// Language 0 picks the first name, Russian, and any other number the second, English, so the index
// stays within the two names. The reference points into `track` and is valid only as long as that
// lives unchanged.
const std::string& TrackDisplayName(const TrackDefinition& track, int language) {
    const size_t i = language == 0 ? 0 : 1;
    return track.name[i];
}

}  // namespace cs
