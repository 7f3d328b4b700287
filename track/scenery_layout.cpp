/*
 * Turns the row, corner and scatter rules of a track into a list of prop placements. LayOutScenery
 * runs them through one Layout, which works out a kind, facing and spot for each candidate along
 * the road and hands it to Place. Place accepts it only if its circle is free among the earlier
 * ones and its footprint keeps clear of the road, so the first comer keeps the ground and a
 * refused candidate is dropped, not moved. Each rule has its own seeded generator, so the order of
 * draws is part of the result.
 */
#include "track/scenery_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "track/sample_grid.h"
#include "track/scenery_random.h"

namespace cs {

namespace {

constexpr float kScatterStepM = 10.0f;  // of road per round of scatter candidates
constexpr float kCornerProbeM = 15.0f;  // a corner's turn is measured over twice this

// Footprints placed so far, by 16 m cells, to keep props apart.
class Footprints {
public:
    bool Free(Vec3 at, float radius) const {
        // Add caps stored radii at kLargest, so no circle that could touch this one lies further
        // off than radius + 60 m. A radius of 1 gives ceil(61 / 16) = 4 cells each way, 81
        // lookups.
        const int r = static_cast<int>(std::ceil((radius + kLargest) / kCell));
        const int cx = Cell(at.x), cz = Cell(at.z);
        for (int ix = cx - r; ix <= cx + r; ++ix)
            for (int iz = cz - r; iz <= cz + r; ++iz) {
                const auto it = cells_.find(Pack(ix, iz));
                if (it == cells_.end()) continue;
                for (const Circle& c : it->second)
                    if (Vec3{at.x - c.at.x, 0, at.z - c.at.z}.length() < radius + c.radius) return false;
            }
        return true;
    }
    void Add(Vec3 at, float radius) {
        cells_[Pack(Cell(at.x), Cell(at.z))].push_back({at, std::min(radius, kLargest)});
    }

private:
    struct Circle {
        Vec3 at;
        float radius;
    };
    static constexpr float kCell = 16.0f, kLargest = 60.0f;
    static int Cell(float v) { return static_cast<int>(std::floor(v / kCell)); }
    static int64_t Pack(int ix, int iz) { return (static_cast<int64_t>(ix) << 32) ^ static_cast<uint32_t>(iz); }
    std::unordered_map<int64_t, std::vector<Circle>> cells_;
};

std::vector<float> Signs(TrackSide side) {
    if (side == TrackSide::Left) return {-1};
    if (side == TrackSide::Right) return {1};
    return {-1, 1};
}

class Layout {
public:
    Layout(const TrackDefinition& t, const TrackGeometry& g) : t_(t), g_(g), grid_(g) {}

    void Scatter(const ScatterRule& rule, uint32_t seed);
    void Row(const RowRule& rule, uint32_t seed);
    void CornerTyres(float minTurnDeg, uint32_t seed);
    std::vector<PropPlacement> Take() { return std::move(props_); }

private:
    // The flat direction out of the road on one side of a distance, and the point on the
    // ground at the outer face of that side's wall.
    Vec3 Out(float d, float sign) const {
        const TrackSample s = g_.FrameAt(d);
        return Vec3{s.right.x, 0, s.right.z}.normalized() * sign;
    }
    Vec3 WallFoot(float d, float sign) const {
        Vec3 p = g_.FrameAt(d).position + Out(d, sign) * g_.HalfWidthToWallOutside(d);
        p.y = g_.groundHeight;
        return p;
    }
    bool Fits(const PropPlacement& p) const;
    bool Place(PropPlacement p, uint32_t variant);

    const TrackDefinition& t_;
    const TrackGeometry& g_;
    SampleGrid grid_;
    Footprints taken_;
    std::vector<PropPlacement> props_;
};

// The footprint's centre, corners and edge midpoints all keep the clearance from the road.
bool Layout::Fits(const PropPlacement& p) const {
    const Vec2 half = PropHalfExtent(p);
    const Vec3 f = p.facing, r = Cross(Vec3::Up(), p.facing);
    // One test before the eight below: a circle of the smaller half extent lies within the
    // footprint, so a centre closer than that plus the clearance cannot pass. With halves of 9 x 6
    // m the centre needs 7 m.
    if (grid_.Clearance(p.position, kSceneryClearanceM + std::min(half.x, half.y) + 1) <
        kSceneryClearanceM + std::min(half.x, half.y))
        return false;
    for (float a : {-1.0f, 0.0f, 1.0f})
        for (float b : {-1.0f, 0.0f, 1.0f}) {
            if (a == 0 && b == 0) continue;
            const Vec3 corner = p.position + r * (a * half.x) + f * (b * half.y);
            if (grid_.Clearance(corner, kSceneryClearanceM + 1) < kSceneryClearanceM) return false;
        }
    return true;
}

// Both tests come before anything is recorded, so a refused prop leaves no trace. Halves of 9 x 6
// m give a circle of 6 + 0.35 * 3 = 7.05 m. Callers draw the variant even for a prop that is
// refused, so a refusal does not shift the random sequence.
bool Layout::Place(PropPlacement p, uint32_t variant) {
    p.variant = variant;
    p.position.y = g_.groundHeight;
    const Vec2 half = PropHalfExtent(p);
    // Circles a little inside long footprints, so rows of buildings can stand close.
    const float radius = std::min(half.x, half.y) + 0.35f * std::fabs(half.x - half.y);
    if (!taken_.Free(p.position, radius) || !Fits(p)) return false;
    taken_.Add(p.position, radius);
    props_.push_back(p);
    return true;
}

void Layout::Scatter(const ScatterRule& rule, uint32_t seed) {
    SceneryRandom rng(seed);
    const float band = rule.farM - rule.nearM;
    // Expected props per 10 m of road on one side. Density 4 over a 57 m band gives 2.28: two for
    // certain and a 0.28 chance of a third. A band narrower than 1 m counts as 1 m.
    const float perStep = rule.density * std::max(band, 1.0f) * kScatterStepM / 1000.0f;
    for (float sign : Signs(rule.range.side)) {
        for (float d = std::max(rule.range.fromM, 0.0f); d < std::min(rule.range.toM, g_.lengthM); d += kScatterStepM) {
            int count = static_cast<int>(perStep);
            if (rng.Chance(perStep - static_cast<float>(count))) ++count;
            for (int k = 0; k < count; ++k) {
                const float at = d + rng.Range(0, kScatterStepM);
                const float near = EdgeOpen(t_, g_, at, sign) ? std::max(rule.nearM, kOpenEdgeClearanceM) : rule.nearM;
                PropPlacement p;
                p.kind = rule.kind;
                p.scale = rng.Range(rule.minScale, rule.maxScale);
                p.size = PickPropSize(rule.kind, rng);
                const float yaw = rng.Range(0, 2 * kPi);
                p.facing = {std::cos(yaw), 0, std::sin(yaw)};
                const float across = std::max(PropHalfExtent(p).x, PropHalfExtent(p).y);
                p.position = WallFoot(at, sign) + Out(at, sign) * (near + across + rng.Range(0, std::max(band, 0.0f)));
                Place(p, rng.Next());
            }
        }
    }
}

void Layout::Row(const RowRule& rule, uint32_t seed) {
    SceneryRandom rng(seed);
    for (float sign : Signs(rule.range.side)) {
        const float to = std::min(rule.range.toM, g_.lengthM);
        for (float d = rule.range.fromM; d <= to;) {
            PropPlacement p;
            p.kind = rule.kind;
            p.size = PickPropSize(rule.kind, rng);
            p.facing = -Out(d, sign);
            const Vec2 half = PropHalfExtent(p);
            const float setback =
                EdgeOpen(t_, g_, d, sign) ? std::max(rule.setbackM, kOpenEdgeClearanceM) : rule.setbackM;
            // Adding half.y sets the front of the prop, not its centre, at the setback. A setback
            // under 1.25 m is raised to that, a quarter metre more than Fits demands.
            p.position = WallFoot(d, sign) + Out(d, sign) * (std::max(setback, kSceneryClearanceM + 0.25f) + half.y);
            Place(p, rng.Next());
            if (rule.range.toM <= rule.range.fromM) break;  // one alone
            // Without a spacing the props stand end to end: 2 * half.x is the length along the
            // road, since the prop faces it, plus a gap of 1.5 to 5 m.
            d += rule.spacingM > 0 ? rule.spacingM : 2 * half.x + rng.Range(1.5f, 5.0f);
        }
    }
}

// The apex of each corner (where the turn over ±kCornerProbeM peaks above the threshold)
// gets a tyre stack behind the outside wall, with one more before and after it.
void Layout::CornerTyres(float minTurnDeg, uint32_t seed) {
    if (minTurnDeg <= 0) return;
    SceneryRandom rng(seed);
    auto turn = [&](float d) {
        const Vec3 a = g_.FrameAt(d - kCornerProbeM).forward, b = g_.FrameAt(d + kCornerProbeM).forward;
        const Vec3 fa = Vec3{a.x, 0, a.z}.normalized(), fb = Vec3{b.x, 0, b.z}.normalized();
        // Rounding can take the dot product of two unit vectors just past 1, where acos returns
        // NaN, hence the clamp.
        const float angle = std::acos(Clamp(Dot(fa, fb), -1, 1)) * kRadToDeg;
        return Cross(fa, fb).y > 0 ? angle : -angle;  // + turning right
    };
    constexpr float kStep = 3.0f;
    const float end = g_.loop ? g_.lengthM : g_.lengthM - kCornerProbeM;
    for (float d = g_.loop ? 0 : kCornerProbeM; d < end; d += kStep) {
        const float here = turn(d);
        if (std::fabs(here) < minTurnDeg) continue;
        // Only a local peak passes. The second test uses >= so that of equal neighbours just the
        // last counts: 30, 40, 40, 30 gives one apex, not two.
        if (std::fabs(turn(d - kStep)) > std::fabs(here) || std::fabs(turn(d + kStep)) >= std::fabs(here)) continue;
        const float sign = here > 0 ? -1.0f : 1.0f;  // the outside of the corner
        if (EdgeOpen(t_, g_, d, sign)) continue;
        for (float offset : {-12.0f, 0.0f, 12.0f}) {
            const float at = d + offset;
            PropPlacement p;
            p.kind = PropKind::TyreStack;
            p.facing = -Out(at, sign);
            p.position = WallFoot(at, sign) + Out(at, sign) * (kSceneryClearanceM + 0.6f + rng.Range(0, 0.4f));
            Place(p, rng.Next());
        }
    }
}

}  // namespace

std::vector<PropPlacement> LayOutScenery(const TrackDefinition& track, const TrackGeometry& geometry) {
    if (geometry.samples.empty()) return {};
    const SceneryDefinition& s = track.scenery;
    Layout layout(track, geometry);
    // Rows first (buildings and stands where the data puts them), then the corner tyres, then
    // whatever is strewn around them.
    uint32_t salt = 1;
    // The salt gives each rule its own sequence: with seed 1 and two rows they get 7920 and 7921,
    // the tyres 7922, the first scatter rule 7923. The tyres use up a salt even when switched off,
    // so switching them on leaves the scatter seeds alone.
    for (const RowRule& row : s.rows) layout.Row(row, s.seed * 7919u + salt++);
    layout.CornerTyres(s.cornerTyresDeg, s.seed * 7919u + salt++);
    for (const ScatterRule& rule : s.scatter) layout.Scatter(rule, s.seed * 7919u + salt++);
    return layout.Take();
}

}  // namespace cs
