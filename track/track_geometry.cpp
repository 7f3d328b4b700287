#include "track/track_geometry.h"

#include "track/sample_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace cs {

namespace {

constexpr float kSampleStepM = 1.5f;  // target spacing of centre-line samples
constexpr int kSubsteps = 48;         // dense spline points per control segment
constexpr float kWallGapM = 0.4f;     // between the kerb's outer edge and a wall
constexpr float kWallThicknessM = 0.6f;
constexpr float kWallMarginM = 0.25f;    // clearance a wall keeps from any drivable point (< kWallGapM)
constexpr float kWallHeightM = 1.0f;     // above the road edge
constexpr float kWallSinkM = 0.5f;       // below it, so slopes leave no slit under a wall
constexpr float kFenceTopM = 2.6f;       // above the road edge: the invisible fence over a wall
constexpr float kWallLengthM = 4.0f;     // per box; short enough to follow a 15 m corner
constexpr float kDeckThicknessM = 1.2f;  // of raised road
constexpr float kEmbankmentM = 1.5f;     // highest road edge over the ground that slopes down to it
constexpr float kRetainingM = 4.2f;      // higher, up to this a solid side wall; above it a deck on pillars
constexpr float kPillarSpacingM = 18.0f;
constexpr float kPillarHalfM = 0.8f;
constexpr float kGateHeightM = 4.0f;
constexpr float kGateDepthM = 1.0f;
// How far past a gate a car that falls is put back: clear of the gate once it has closed
// into a solid block (half its depth) with room for the car's length.
constexpr float kRespawnPastGateM = 8.0f;
constexpr float kSpawnLiftM = 0.6f;
constexpr float kCenterLineStepM = 4.0f;
constexpr float kCornerGripMps2 = 8.0f;  // lateral acceleration the autopilot's speeds allow
constexpr float kGroundMarginM = 80.0f;  // of the ground's collider past the road
constexpr float kGroundViewM = 900.0f;   // of the drawn ground past the road: beyond any draw distance
constexpr float kShoulderM = kWallGapM + kWallThicknessM + 0.3f;  // flat beyond the kerb, under the wall

// ---- centre line ----------------------------------------------------------------------

struct DensePoint {
    Vec3 position;
    int segment = 0;
    float u = 0;  // 0..1 within the segment
};

Vec3 ControlPosition(const TrackControlPoint& c) { return {c.x, c.y, c.z}; }

// Centripetal Catmull-Rom between p1 and p2 (no cusps or loops on uneven spacing).
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
    auto knot = [](Vec3 a, Vec3 b) { return std::max(std::sqrt(Distance(a, b)), 1e-3f); };
    const float t0 = 0, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
    const float t = t1 + (t2 - t1) * u;
    const Vec3 a1 = p0 * ((t1 - t) / (t1 - t0)) + p1 * ((t - t0) / (t1 - t0));
    const Vec3 a2 = p1 * ((t2 - t) / (t2 - t1)) + p2 * ((t - t1) / (t2 - t1));
    const Vec3 a3 = p2 * ((t3 - t) / (t3 - t2)) + p3 * ((t - t2) / (t3 - t2));
    const Vec3 b1 = a1 * ((t2 - t) / (t2 - t0)) + a2 * ((t - t0) / (t2 - t0));
    const Vec3 b2 = a2 * ((t3 - t) / (t3 - t1)) + a3 * ((t - t1) / (t3 - t1));
    return b1 * ((t2 - t) / (t2 - t1)) + b2 * ((t - t1) / (t2 - t1));
}

std::vector<DensePoint> DenseLine(const TrackDefinition& track) {
    const auto& pts = track.points;
    const int n = static_cast<int>(pts.size());
    const int segments = track.loop ? n : n - 1;
    auto at = [&](int i) -> Vec3 {
        if (track.loop) return ControlPosition(pts[static_cast<size_t>((i % n + n) % n)]);
        if (i < 0) return ControlPosition(pts[0]) * 2.0f - ControlPosition(pts[1]);
        if (i >= n)
            return ControlPosition(pts[static_cast<size_t>(n - 1)]) * 2.0f -
                   ControlPosition(pts[static_cast<size_t>(n - 2)]);
        return ControlPosition(pts[static_cast<size_t>(i)]);
    };
    std::vector<DensePoint> dense;
    for (int s = 0; s < segments; ++s) {
        for (int k = 0; k < kSubsteps; ++k) {
            const float u = static_cast<float>(k) / kSubsteps;
            dense.push_back({CatmullRom(at(s - 1), at(s), at(s + 1), at(s + 2), u), s, u});
        }
    }
    if (track.loop) dense.push_back({dense.front().position, segments - 1, 1.0f});
    else dense.push_back({at(n - 1), segments - 1, 1.0f});
    return dense;
}

float Smooth(float u) { return u * u * (3 - 2 * u); }

// Width, bank and speed between control points, eased so edges curve rather than kink.
void Attributes(const TrackDefinition& track, const DensePoint& d, TrackSample& s) {
    const size_t n = track.points.size();
    const auto& a = track.points[static_cast<size_t>(d.segment) % n];
    const auto& b = track.points[static_cast<size_t>(d.segment + 1) % n];
    const float u = Smooth(d.u);
    s.widthM = LerpF(a.widthM, b.widthM, u);
    s.bankDeg = LerpF(a.bankDeg, b.bankDeg, u);
    s.speedKmh = LerpF(a.speedKmh, b.speedKmh, u);
}

void SetFrame(TrackSample& s, Vec3 forward) {
    s.forward = forward.normalized();
    Vec3 flatRight = Cross(Vec3::Up(), s.forward).normalized();
    if (flatRight.lengthSquared() < 0.5f) flatRight = Vec3::Right();
    const Vec3 flatUp = Cross(s.forward, flatRight);
    const float bank = s.bankDeg * kDegToRad;
    s.right = flatRight * std::cos(bank) - flatUp * std::sin(bank);
    s.up = flatUp * std::cos(bank) + flatRight * std::sin(bank);
}

void Resample(const TrackDefinition& track, const std::vector<DensePoint>& dense, TrackGeometry& g) {
    std::vector<float> along(dense.size(), 0.0f);
    for (size_t i = 1; i < dense.size(); ++i)
        along[i] = along[i - 1] + Distance(dense[i - 1].position, dense[i].position);
    g.lengthM = along.back();
    const int steps = std::max(4, static_cast<int>(std::lround(g.lengthM / kSampleStepM)));
    g.stepM = g.lengthM / static_cast<float>(steps);
    const int count = track.loop ? steps : steps + 1;
    size_t j = 0;
    for (int i = 0; i < count; ++i) {
        const float d = std::min(static_cast<float>(i) * g.stepM, g.lengthM);
        while (j + 2 < dense.size() && along[j + 1] < d) ++j;
        const float span = std::max(along[j + 1] - along[j], 1e-6f);
        const float t = Clamp01((d - along[j]) / span);
        TrackSample s;
        s.position = Lerp(dense[j].position, dense[j + 1].position, t);
        s.distanceM = d;
        DensePoint mid = dense[j];
        mid.u = LerpF(dense[j].u, dense[j + 1].segment == dense[j].segment ? dense[j + 1].u : 1.0f, t);
        Attributes(track, mid, s);
        g.samples.push_back(s);
    }
}

void Frames(TrackGeometry& g) {
    const size_t n = g.samples.size();
    for (size_t i = 0; i < n; ++i) {
        size_t prev = i == 0 ? (g.loop ? n - 1 : 0) : i - 1;
        size_t next = i + 1 == n ? (g.loop ? 0 : i) : i + 1;
        SetFrame(g.samples[i], g.samples[next].position - g.samples[prev].position);
    }
}

// The shoulder's outer edge on one side of a sample: as far out as the walls' outer faces
// and a little more, on the plane of the (banked) road.
Vec3 ShoulderEdge(const TrackGeometry& g, const TrackSample& s, float sign) {
    return s.position + s.right * (sign * (s.widthM * 0.5f + g.kerbWidthM + kShoulderM));
}

void Bounds(TrackGeometry& g) {
    g.boundsMin = {1e9f, 1e9f, 1e9f};
    g.boundsMax = {-1e9f, -1e9f, -1e9f};
    float lowest = 1e9f;
    for (const auto& s : g.samples) {
        const float r = s.widthM * 0.5f + g.kerbWidthM;
        g.boundsMin = {std::min(g.boundsMin.x, s.position.x - r), std::min(g.boundsMin.y, s.position.y),
                       std::min(g.boundsMin.z, s.position.z - r)};
        g.boundsMax = {std::max(g.boundsMax.x, s.position.x + r), std::max(g.boundsMax.y, s.position.y),
                       std::max(g.boundsMax.z, s.position.z + r)};
        for (float sign : {-1.0f, 1.0f}) lowest = std::min(lowest, ShoulderEdge(g, s, sign).y);
    }
    g.groundHeight = lowest - 0.05f;
}

// ---- what is where --------------------------------------------------------------------

float WrapDistance(const TrackGeometry& g, float d) {
    if (g.loop) {
        float w = std::fmod(d, g.lengthM);
        return w < 0 ? w + g.lengthM : w;
    }
    return Clamp(d, 0.0f, g.lengthM);
}

bool InRange(const TrackGeometry& g, const TrackEdgeRange& r, float d) {
    if (r.fromM <= d && d <= r.toM) return true;
    return g.loop && r.fromM <= d + g.lengthM && d + g.lengthM <= r.toM;
}

bool SideMatches(TrackSide side, float sign) {
    return side == TrackSide::Both || (side == TrackSide::Right) == (sign > 0);
}

}  // namespace

bool EdgeOpen(const TrackDefinition& t, const TrackGeometry& g, float d, float sign) {
    for (const auto& r : t.openEdges)
        if (SideMatches(r.side, sign) && InRange(g, r, d)) return true;
    return false;
}

namespace {

float WallOffset(const TrackGeometry& g, float widthM) {
    return widthM * 0.5f + g.kerbWidthM + kWallGapM + kWallThicknessM * 0.5f;
}

// ---- meshes ---------------------------------------------------------------------------

void PushVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) { m.vertices.push_back({p, n, uv}); }

// A quad a-b-c-d wound so its front faces along `facing`.
void AddQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 facing, Vec2 uvA, Vec2 uvB, Vec2 uvC, Vec2 uvD) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    const Vec3 n = facing.normalized();
    PushVertex(m, a, n, uvA);
    PushVertex(m, b, n, uvB);
    PushVertex(m, c, n, uvC);
    PushVertex(m, d, n, uvD);
    if (Dot(Cross(b - a, c - a), facing) >= 0)
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// A strip lying on the road from `fromM` to `toM`, between two lateral offsets, lifted
// above the surface; v runs along the road every `vTileM` metres.
struct Ribbon {
    float latA = 0, latB = 0;  // m, + to the right, latA < latB
    float edge = 0;            // offsets count from the centre (0), the left edge (-1) or the right edge (+1)
    float liftA = 0, liftB = 0;
    float uA = 0, uB = 1;
    float vTileM = 4;
};

Vec3 RibbonPoint(const TrackSample& s, float lat, float lift) { return s.position + s.right * lat + s.up * lift; }

void AddRibbon(Mesh& m, const TrackGeometry& g, float fromM, float toM, const Ribbon& r) {
    const int steps = std::max(1, static_cast<int>(std::ceil((toM - fromM) / g.stepM)));
    auto lateral = [&](const TrackSample& s, float lat) { return r.edge * s.widthM * 0.5f + lat; };
    for (int i = 0; i < steps; ++i) {
        const float d0 = fromM + (toM - fromM) * static_cast<float>(i) / static_cast<float>(steps);
        const float d1 = fromM + (toM - fromM) * static_cast<float>(i + 1) / static_cast<float>(steps);
        const TrackSample s0 = g.FrameAt(d0), s1 = g.FrameAt(d1);
        const float a0 = lateral(s0, r.latA), b0 = lateral(s0, r.latB);
        const float a1 = lateral(s1, r.latA), b1 = lateral(s1, r.latB);
        const float v0 = d0 / r.vTileM, v1 = d1 / r.vTileM;
        AddQuad(m, RibbonPoint(s0, a0, r.liftA), RibbonPoint(s1, a1, r.liftA), RibbonPoint(s1, b1, r.liftB),
                RibbonPoint(s0, b0, r.liftB), (s0.up + s1.up) * 0.5f, {r.uA, v0}, {r.uA, v1}, {r.uB, v1}, {r.uB, v0});
    }
}

// A flat strip along the whole line, `halfWidth(sample)` to each side; u runs across in
// 4 m units from the left edge, v every 4 m along.
template <class HalfWidth>
std::shared_ptr<Mesh> FlatStrip(const TrackGeometry& g, HalfWidth halfWidth) {
    auto m = std::make_shared<Mesh>();
    const int steps = std::max(1, static_cast<int>(std::ceil(g.lengthM / g.stepM)));
    for (int i = 0; i < steps; ++i) {
        const float d0 = g.lengthM * static_cast<float>(i) / static_cast<float>(steps);
        const float d1 = g.lengthM * static_cast<float>(i + 1) / static_cast<float>(steps);
        const TrackSample s0 = g.FrameAt(d0), s1 = g.FrameAt(d1);
        const float h0 = halfWidth(s0), h1 = halfWidth(s1);
        AddQuad(*m, s0.position - s0.right * h0, s1.position - s1.right * h1, s1.position + s1.right * h1,
                s0.position + s0.right * h0, (s0.up + s1.up) * 0.5f, {0, d0 / 4}, {0, d1 / 4}, {2 * h1 / 4, d1 / 4},
                {2 * h0 / 4, d0 / 4});
    }
    m->Touch();
    return m;
}

// Road surface, edge to edge at the local width.
std::shared_ptr<Mesh> RoadMesh(const TrackGeometry& g) {
    return FlatStrip(g, [](const TrackSample& s) { return s.widthM * 0.5f; });
}

std::shared_ptr<Mesh> KerbMesh(const TrackGeometry& g) {
    auto m = std::make_shared<Mesh>();
    // Raised 2 cm at the asphalt, 6 cm at the outer edge: a low ridge the tyres feel as a rumble.
    AddRibbon(*m, g, 0, g.lengthM, {-g.kerbWidthM, 0, -1, 0.06f, 0.02f, 0, 1, 2});
    AddRibbon(*m, g, 0, g.lengthM, {0, g.kerbWidthM, 1, 0.02f, 0.06f, 0, 1, 2});
    m->Touch();
    return m;
}

std::shared_ptr<Mesh> LineMesh(const TrackGeometry& g) {
    auto m = std::make_shared<Mesh>();
    constexpr float kLift = 0.015f, kLine = 0.2f, kInset = 0.5f;  // m
    AddRibbon(*m, g, 0, g.lengthM, {kInset - kLine, kInset, -1, kLift, kLift, 0, 1, 4});
    AddRibbon(*m, g, 0, g.lengthM, {-kInset, -kInset + kLine, 1, kLift, kLift, 0, 1, 4});
    constexpr float kDash = 3.0f, kPeriod = 7.0f;  // m of paint, m from dash to dash
    for (float d = 0; d + kDash <= g.lengthM; d += kPeriod)
        AddRibbon(*m, g, d, d + kDash, {-kLine * 0.5f, kLine * 0.5f, 0, kLift, kLift, 0, 1, kDash});
    m->Touch();
    return m;
}

void AddGroundPlane(Mesh& m, const TrackGeometry& g, float margin) {
    const float x0 = g.boundsMin.x - margin, x1 = g.boundsMax.x + margin;
    const float z0 = g.boundsMin.z - margin, z1 = g.boundsMax.z + margin;
    const float y = g.groundHeight;
    constexpr float kTile = 8.0f;
    AddQuad(m, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, {x0, y, z0}, Vec3::Up(), {x0 / kTile, z1 / kTile},
            {x1 / kTile, z1 / kTile}, {x1 / kTile, z0 / kTile}, {x0 / kTile, z0 / kTile});
}

Vec2 GroundUv(Vec3 p) { return {p.x / 8.0f, p.z / 8.0f}; }

// How far the road edge of a sample stands over the ground on one side, m.
float EdgeDrop(const TrackGeometry& g, const TrackSample& s, float sign) {
    return ShoulderEdge(g, s, sign).y - g.groundHeight;
}

// Where the embankment of one side of a sample meets the ground: out from the shoulder by
// a slope of about 1 in 2.5, kept to half the way to any other stretch of road.
Vec3 EmbankmentFoot(const TrackGeometry& g, const SampleGrid& grid, const TrackSample& s, float sign) {
    const Vec3 edge = ShoulderEdge(g, s, sign);
    const Vec3 out = Vec3{s.right.x, 0, s.right.z}.normalized() * sign;
    float run = 2.0f + 2.5f * EdgeDrop(g, s, sign);
    const float room = grid.Clearance(edge + out * run, run + 5, s.distanceM, 40);
    if (room < run) run = std::max(0.5f, std::min(run, (room + run) * 0.5f));
    Vec3 foot = edge + out * run;
    foot.y = g.groundHeight;
    return foot;
}

// The kerb's outer edge, the shoulder under the wall and the slope down to the ground, on
// every stretch of each side low enough to have one (higher road has side walls instead).
void AddEmbankments(Mesh& m, const TrackGeometry& g, const SampleGrid& grid) {
    const int steps = std::max(1, static_cast<int>(std::ceil(g.lengthM / g.stepM)));
    for (float sign : {-1.0f, 1.0f}) {
        for (int i = 0; i < steps; ++i) {
            const float d0 = g.lengthM * static_cast<float>(i) / static_cast<float>(steps);
            const float d1 = g.lengthM * static_cast<float>(i + 1) / static_cast<float>(steps);
            const TrackSample s0 = g.FrameAt(d0), s1 = g.FrameAt(d1);
            if (std::max(EdgeDrop(g, s0, sign), EdgeDrop(g, s1, sign)) >= kEmbankmentM) continue;
            auto kerbEdge = [&](const TrackSample& s) {
                return s.position + s.right * (sign * (s.widthM * 0.5f + g.kerbWidthM)) + s.up * 0.06f;
            };
            const Vec3 k0 = kerbEdge(s0), k1 = kerbEdge(s1);
            const Vec3 e0 = ShoulderEdge(g, s0, sign), e1 = ShoulderEdge(g, s1, sign);
            const Vec3 f0 = EmbankmentFoot(g, grid, s0, sign), f1 = EmbankmentFoot(g, grid, s1, sign);
            AddQuad(m, k0, k1, e1, e0, (s0.up + s1.up) * 0.5f, GroundUv(k0), GroundUv(k1), GroundUv(e1), GroundUv(e0));
            const Vec3 slope = Cross(f1 - e0, e1 - e0) * sign;
            AddQuad(m, e0, e1, f1, f0, slope.y >= 0 ? slope : -slope, GroundUv(e0), GroundUv(e1), GroundUv(f1),
                    GroundUv(f0));
        }
    }
}

std::shared_ptr<Mesh> GroundMesh(const TrackGeometry& g, const SampleGrid& grid) {
    auto m = std::make_shared<Mesh>();
    AddGroundPlane(*m, g, kGroundViewM);
    AddEmbankments(*m, g, grid);
    m->Touch();
    return m;
}

std::shared_ptr<Mesh> GroundCollisionMesh(const TrackGeometry& g) {
    auto m = std::make_shared<Mesh>();
    AddGroundPlane(*m, g, kGroundMarginM);
    m->Touch();
    return m;
}

float DrivableHalf(const TrackGeometry& g, const TrackSample& s) {
    return s.widthM * 0.5f + g.kerbWidthM + kWallGapM + kWallThicknessM;
}

// The surface from wall to wall: asphalt, kerbs and the shoulder under the walls.
std::shared_ptr<Mesh> CollisionMesh(const TrackGeometry& g) {
    return FlatStrip(g, [&g](const TrackSample& s) { return DrivableHalf(g, s); });
}

// Where the road stands higher than an embankment reaches: a solid side wall down to the
// ground up to kRetainingM, above that a deck of kDeckThicknessM with an underside.
void AddDeck(Mesh& m, const TrackGeometry& g) {
    const int steps = std::max(1, static_cast<int>(std::ceil(g.lengthM / g.stepM)));
    for (int i = 0; i < steps; ++i) {
        const float d0 = g.lengthM * static_cast<float>(i) / static_cast<float>(steps);
        const float d1 = g.lengthM * static_cast<float>(i + 1) / static_cast<float>(steps);
        const TrackSample s0 = g.FrameAt(d0), s1 = g.FrameAt(d1);
        const float h0 = DrivableHalf(g, s0), h1 = DrivableHalf(g, s1);
        const Vec2 uv0{0, d0 / 4}, uv1{0, d1 / 4}, uv2{1, d1 / 4}, uv3{1, d0 / 4};
        bool deck = false;
        for (float sign : {-1.0f, 1.0f}) {
            const float drop = std::max(EdgeDrop(g, s0, sign), EdgeDrop(g, s1, sign));
            if (drop < kEmbankmentM) continue;
            const Vec3 a = s0.position + s0.right * (sign * h0), b = s1.position + s1.right * (sign * h1);
            const bool solid = drop < kRetainingM;
            deck = deck || !solid;
            const float depth = solid ? drop + 0.1f : kDeckThicknessM;
            const Vec3 down = Vec3::Up() * -depth;
            AddQuad(m, a, b, b + down, a + down, s0.right * sign, uv0, uv1, uv2, uv3);
        }
        if (!deck) continue;
        const Vec3 down = Vec3::Up() * -kDeckThicknessM;
        const Vec3 l0 = s0.position - s0.right * h0, l1 = s1.position - s1.right * h1;
        const Vec3 r0 = s0.position + s0.right * h0, r1 = s1.position + s1.right * h1;
        AddQuad(m, l0 + down, l1 + down, r1 + down, r0 + down, -s0.up, uv0, uv1, uv2, uv3);
    }
}

// ---- boxes ----------------------------------------------------------------------------

TrackBox BoxBetween(Vec3 a, Vec3 b, float halfWidth, float bottomBelow, float topAbove) {
    Vec3 along = b - a;
    if (along.lengthSquared() < 1e-6f) along = Vec3::Forward() * 0.01f;
    TrackBox box;
    box.rotation = Quat::LookRotation(along, Vec3::Up());
    box.center = (a + b) * 0.5f + Vec3::Up() * ((topAbove - bottomBelow) * 0.5f);
    box.halfExtents = {halfWidth, (topAbove + bottomBelow) * 0.5f, along.length() * 0.5f + 0.05f};
    return box;
}

// One piece of wall from a to b, on the wall's centre line at the height of the road edge.
struct WallPiece {
    Vec3 a, b;
    bool fenced = false;  // a fence stands on it
};

// Adds the wall along [d0, d1] on one side. A straight box cuts inside the curve it follows,
// so on a tight corner it is split until the pieces clear their own road; a piece that still
// touches road stands over another stretch (a crossing) and is left out there.
void AddWall(TrackGeometry& g, const SampleGrid& grid, float d0, float d1, float sign, std::vector<WallPiece>& side) {
    const TrackSample s0 = g.FrameAt(d0), s1 = g.FrameAt(d1);
    const Vec3 a = s0.position + s0.right * (sign * WallOffset(g, s0.widthM));
    const Vec3 b = s1.position + s1.right * (sign * WallOffset(g, s1.widthM));
    const TrackBox wall = BoxBetween(a, b, kWallThicknessM * 0.5f, kWallSinkM, kWallHeightM);
    if (!grid.BoxTouchesRoad(wall, kWallMarginM)) {
        g.walls.push_back(wall);
        // The fence only has to stay out of the space above the road, not keep the wall's
        // margin: upright over a banked edge it leans toward that space.
        const TrackBox fence = BoxBetween(a, b, kWallThicknessM * 0.5f, kWallSinkM, kFenceTopM);
        const bool fenced = !grid.BoxTouchesRoad(fence, 0);
        if (fenced) g.fences.push_back(fence);
        side.push_back({a, b, fenced});
        return;
    }
    constexpr float kShortestWallM = 0.75f;
    if (d1 - d0 < 2 * kShortestWallM) return;
    const float mid = (d0 + d1) * 0.5f;
    AddWall(g, grid, d0, mid, sign, side);
    AddWall(g, grid, mid, d1, sign, side);
}

// A stretch of wall without a break: piece k runs from points[k] to points[k + 1]; an
// unbroken side of a loop closes on itself.
struct WallRun {
    std::vector<Vec3> points;
    bool closed = false;
};

// The runs of one side's pieces (those with a fence only, when asked), in order along the road.
std::vector<WallRun> WallRuns(const std::vector<WallPiece>& pieces, bool fencedOnly, bool loop) {
    constexpr float kJoinM = 0.01f;
    std::vector<WallRun> runs;
    for (const WallPiece& p : pieces) {
        if (fencedOnly && !p.fenced) continue;
        if (runs.empty() || Distance(runs.back().points.back(), p.a) > kJoinM) runs.push_back({{p.a}, false});
        runs.back().points.push_back(p.b);
    }
    if (!loop || runs.empty() || Distance(runs.back().points.back(), runs.front().points.front()) > kJoinM) return runs;
    if (runs.size() == 1) {
        runs.front().points.pop_back();
        runs.front().closed = runs.front().points.size() >= 3;
        return runs;
    }
    WallRun& last = runs.back();
    last.points.insert(last.points.end(), runs.front().points.begin() + 1, runs.front().points.end());
    runs.front() = std::move(last);
    runs.pop_back();
    return runs;
}

Vec3 FlatDirection(Vec3 v) {
    v.y = 0;
    const float length = v.length();
    return length > 1e-6f ? v * (1 / length) : Vec3::Forward();
}

// From a run's point to its right face: along the bisector of the pieces meeting there and
// long enough that both keep their full thickness (a mitred joint: no slit, no step).
Vec3 MitreOffset(const WallRun& run, size_t i, float halfWidth) {
    const size_t n = run.points.size();
    const bool first = i == 0 && !run.closed, last = i + 1 == n && !run.closed;
    const Vec3 before = first ? run.points[1] - run.points[0] : run.points[i] - run.points[(i + n - 1) % n];
    const Vec3 after = last ? run.points[i] - run.points[i - 1] : run.points[(i + 1) % n] - run.points[i];
    const Vec3 across = Cross(Vec3::Up(), FlatDirection(after));
    Vec3 mitre = Cross(Vec3::Up(), FlatDirection(before)) + across;
    mitre = mitre.lengthSquared() > 1e-6f ? mitre.normalized() : across;
    return mitre * (halfWidth / std::max(Dot(mitre, across), 0.5f));
}

// A run as one strip of upright faces from `below` under its points to `above` over them:
// both sides, the top and, on an open run, the two ends. Neighbouring pieces share their
// edges, so a body sliding along meets no seam to catch on (the collider smooths inner edges).
void AddWallStrip(Mesh& m, const WallRun& run, float halfWidth, float below, float above) {
    const size_t n = run.points.size();
    if (n < 2) return;
    std::vector<Vec3> offsets(n);
    for (size_t i = 0; i < n; ++i) offsets[i] = MitreOffset(run, i, halfWidth);
    const Vec3 down = Vec3::Up() * -below, up = Vec3::Up() * above;
    const float h = (above + below) / 4;  // v of the top edge: the texture repeats every 4 m
    float u = 0;
    const size_t pieces = run.closed ? n : n - 1;
    for (size_t k = 0; k < pieces; ++k) {
        const size_t i = k, j = (k + 1) % n;
        const Vec3 p = run.points[i], q = run.points[j];
        const Vec3 side = Cross(Vec3::Up(), FlatDirection(q - p));
        const Vec3 lp = p - offsets[i], rp = p + offsets[i], lq = q - offsets[j], rq = q + offsets[j];
        const float u1 = u + Distance(p, q) / 4;
        AddQuad(m, lp + down, lq + down, lq + up, lp + up, -side, {u, 0}, {u1, 0}, {u1, h}, {u, h});
        AddQuad(m, rp + down, rq + down, rq + up, rp + up, side, {u, 0}, {u1, 0}, {u1, h}, {u, h});
        AddQuad(m, lp + up, lq + up, rq + up, rp + up, Vec3::Up(), {u, 0}, {u1, 0}, {u1, 0.15f}, {u, 0.15f});
        u = u1;
    }
    if (run.closed) return;
    const Vec3 p0 = run.points.front(), p1 = run.points.back();
    const Vec3 o0 = offsets.front(), o1 = offsets.back();
    const Vec3 facing0 = FlatDirection(p0 - run.points[1]), facing1 = FlatDirection(p1 - run.points[n - 2]);
    AddQuad(m, p0 - o0 + down, p0 + o0 + down, p0 + o0 + up, p0 - o0 + up, facing0, {0, 0}, {0.15f, 0}, {0.15f, h},
            {0, h});
    AddQuad(m, p1 - o1 + down, p1 + o1 + down, p1 + o1 + up, p1 - o1 + up, facing1, {0, 0}, {0.15f, 0}, {0.15f, h},
            {0, h});
}

void BuildWalls(const TrackDefinition& t, TrackGeometry& g, const SampleGrid& grid) {
    const int chunks = std::max(1, static_cast<int>(std::ceil(g.lengthM / kWallLengthM)));
    const float len = g.lengthM / static_cast<float>(chunks);
    g.wallMesh = std::make_shared<Mesh>();
    g.fenceMesh = std::make_shared<Mesh>();
    for (float sign : {-1.0f, 1.0f}) {
        std::vector<WallPiece> side;
        for (int c = 0; c < chunks; ++c) {
            const float d0 = static_cast<float>(c) * len, d1 = d0 + len;
            if (EdgeOpen(t, g, (d0 + d1) * 0.5f, sign)) continue;
            AddWall(g, grid, d0, d1, sign, side);
        }
        for (const WallRun& run : WallRuns(side, false, g.loop))
            AddWallStrip(*g.wallMesh, run, kWallThicknessM * 0.5f, kWallSinkM, kWallHeightM);
        for (const WallRun& run : WallRuns(side, true, g.loop))
            AddWallStrip(*g.fenceMesh, run, kWallThicknessM * 0.5f, kWallSinkM, kFenceTopM);
    }
    g.wallMesh->Touch();
    g.fenceMesh->Touch();
}

void BuildPillars(TrackGeometry& g, const SampleGrid& grid, Mesh& structure) {
    for (float d = kPillarSpacingM * 0.5f; d < g.lengthM; d += kPillarSpacingM) {
        const TrackSample s = g.FrameAt(d);
        const float bottom = g.groundHeight, top = s.position.y - kDeckThicknessM;
        if (top - bottom < 1.0f || s.position.y - bottom < kRetainingM) continue;  // lower road stands on solid sides
        TrackBox pillar;
        pillar.center = {s.position.x, (top + bottom) * 0.5f, s.position.z};
        pillar.halfExtents = {kPillarHalfM, (top - bottom) * 0.5f, kPillarHalfM};
        pillar.rotation = Quat::LookRotation({s.forward.x, 0, s.forward.z}, Vec3::Up());
        if (grid.BoxTouchesRoad(pillar, 1.0f)) continue;
        g.pillars.push_back(pillar);
        meshes::AppendBox(structure, pillar.center, pillar.halfExtents * 2.0f, pillar.rotation);
    }
}

// One respawn box on one side of the road between two distances, at ground level. Where it
// would reach another stretch of road (a switchback below) it is split, then narrowed.
void AddRespawnPiece(TrackGeometry& g, const SampleGrid& grid, float d0, float d1, float sign, float reachM) {
    constexpr float kBelowGround = 2.0f, kAboveGround = 5.0f, kUnderRoad = 3.0f, kMinPieceM = 5.0f, kMinReachM = 8.0f;
    const TrackSample s0 = g.FrameAt(d0), s1 = g.FrameAt(d1);
    const float top = std::min(g.groundHeight + kAboveGround, std::min(s0.position.y, s1.position.y) - kUnderRoad);
    const float bottom = g.groundHeight - kBelowGround;
    if (top - bottom < 2.0f) return;  // the road is too low here for a car to fall off it
    const float outer = WallOffset(g, std::max(s0.widthM, s1.widthM)) + reachM;
    const float mid = sign * outer * 0.5f;
    Vec3 a = s0.position + Cross(Vec3::Up(), s0.forward).normalized() * mid;
    Vec3 b = s1.position + Cross(Vec3::Up(), s1.forward).normalized() * mid;
    a.y = b.y = bottom;
    TrackBox box = BoxBetween(a, b, outer * 0.5f, 0, top - bottom);
    // Long enough to cover its far edge too, overlapping the next piece so no slit opens on a curve.
    const float farEdge = Distance(s0.position + Cross(Vec3::Up(), s0.forward).normalized() * (sign * outer),
                                   s1.position + Cross(Vec3::Up(), s1.forward).normalized() * (sign * outer));
    box.halfExtents.z = std::max({box.halfExtents.z, farEdge * 0.5f, Distance(s0.position, s1.position) * 0.5f}) + 1.0f;
    if (!grid.BoxTouchesRoad(box, kWallMarginM)) {
        g.respawnVolumes.push_back(box);
    } else if (d1 - d0 > kMinPieceM) {
        const float half = (d0 + d1) * 0.5f;
        AddRespawnPiece(g, grid, d0, half, sign, reachM);
        AddRespawnPiece(g, grid, half, d1, sign, reachM);
    } else if (reachM > kMinReachM) {
        AddRespawnPiece(g, grid, d0, d1, sign, reachM * 0.5f);
    }
}

void BuildRespawn(const TrackDefinition& t, TrackGeometry& g, const SampleGrid& grid) {
    constexpr float kChunkM = 20.0f, kProbeM = 2.0f, kMaxTurnDeg = 12.0f;
    for (const auto& zone : t.respawn) {
        for (float d0 = zone.range.fromM, d1 = d0; d0 < zone.range.toM - 0.5f; d0 = d1) {
            // A piece ends after kChunkM of road or kMaxTurnDeg of heading, whichever comes first.
            const Vec3 f0 = g.FrameAt(d0).forward;
            d1 = d0;
            do d1 = std::min(d1 + kProbeM, zone.range.toM);
            while (d1 < zone.range.toM && d1 - d0 < kChunkM &&
                   Dot(f0, g.FrameAt(d1).forward) > std::cos(kMaxTurnDeg * kDegToRad));
            for (float sign : {-1.0f, 1.0f})
                if (SideMatches(zone.range.side, sign)) AddRespawnPiece(g, grid, d0, d1, sign, zone.reachM);
        }
    }
}

TrackGate GateAt(const TrackGeometry& g, float distanceM) {
    TrackGate gate;
    gate.distanceM = WrapDistance(g, distanceM);
    const TrackSample s = g.FrameAt(gate.distanceM);
    gate.center = s.position + s.up * (kGateHeightM * 0.5f);
    gate.rotation = Quat::LookRotation(s.forward, s.up);
    gate.size = {2 * (WallOffset(g, s.widthM) - kWallThicknessM * 0.5f), kGateHeightM, kGateDepthM};
    gate.respawn = g.PoseAt(gate.distanceM + kRespawnPastGateM, 0);
    return gate;
}

void PlaceObjects(const TrackDefinition& t, TrackGeometry& g) {
    for (const auto& row : t.objects) {
        for (int k = 0; k < row.count; ++k) {
            TrackObjectPlacement o;
            o.kind = row.kind;
            o.distanceM = WrapDistance(g, row.distanceM + row.spacingM * static_cast<float>(k));
            // Keep the whole prop on the asphalt; a spinner is a sign beside the road.
            const float half =
                row.kind == TrackObjectKind::Spinner ? 20.0f : g.FrameAt(o.distanceM).widthM * 0.5f - 0.8f;
            o.lateralM = Clamp(row.lateralM + row.lateralStepM * static_cast<float>(k), -half, half);
            o.pose = g.PoseAt(o.distanceM, o.lateralM);
            g.objects.push_back(o);
        }
    }
}

// Heading change over ±8 m gives the corner radius; the speed there is capped to what a
// car can hold at kCornerGripMps2, and sliding is kept off stretches with open edges.
void BuildCenterLine(const TrackDefinition& t, TrackGeometry& g) {
    const int count = std::max(2, static_cast<int>(std::lround(g.lengthM / kCenterLineStepM)));
    const float step = g.lengthM / static_cast<float>(count);
    const int points = g.loop ? count : count + 1;
    for (int i = 0; i < points; ++i) {
        const float d = static_cast<float>(i) * step;
        const TrackSample s = g.FrameAt(d);
        const Vec3 fa = g.FrameAt(d - 8).forward, fb = g.FrameAt(d + 8).forward;
        const float turn =
            std::acos(Clamp(Dot(Vec3{fa.x, 0, fa.z}.normalized(), Vec3{fb.x, 0, fb.z}.normalized()), -1, 1));
        const float radius = turn > 1e-4f ? 16.0f / turn : 1e6f;
        const float capKmh = std::sqrt(kCornerGripMps2 * radius) * 3.6f;
        CenterLinePoint p;
        p.position = s.position;
        p.speedKmh = std::min(s.speedKmh, capKmh);
        p.drift = !EdgeOpen(t, g, d, -1) && !EdgeOpen(t, g, d, 1);
        g.centerLine.push_back(p);
    }
}

}  // namespace

bool TrackBox::Contains(Vec3 point, float margin) const {
    const Vec3 local = rotation.inverse().Rotate(point - center);
    return std::fabs(local.x) <= halfExtents.x + margin && std::fabs(local.y) <= halfExtents.y + margin &&
           std::fabs(local.z) <= halfExtents.z + margin;
}

TrackSample TrackGeometry::FrameAt(float distanceM) const {
    if (samples.empty()) return {};
    const float d = WrapDistance(*this, distanceM);
    const size_t n = samples.size();
    size_t i = std::min(static_cast<size_t>(d / stepM), loop ? n - 1 : n - 2);
    if (n == 1) i = 0;
    const size_t j = loop ? (i + 1) % n : std::min(i + 1, n - 1);
    const float t = Clamp01((d - static_cast<float>(i) * stepM) / stepM);
    const TrackSample& a = samples[i];
    const TrackSample& b = samples[j];
    TrackSample s;
    s.position = Lerp(a.position, b.position, t);
    s.distanceM = d;
    s.widthM = LerpF(a.widthM, b.widthM, t);
    s.bankDeg = LerpF(a.bankDeg, b.bankDeg, t);
    s.speedKmh = LerpF(a.speedKmh, b.speedKmh, t);
    s.forward = Lerp(a.forward, b.forward, t).normalized();
    s.right = Lerp(a.right, b.right, t).normalized();
    s.up = Lerp(a.up, b.up, t).normalized();
    return s;
}

Pose TrackGeometry::PoseAt(float distanceM, float lateralM) const {
    const TrackSample s = FrameAt(distanceM);
    return {s.position + s.right * lateralM, Quat::LookRotation(s.forward, s.up)};
}

float TrackGeometry::HalfDrivableWidth(float distanceM) const { return FrameAt(distanceM).widthM * 0.5f + kerbWidthM; }

float TrackGeometry::HalfWidthToWallOutside(float distanceM) const {
    return HalfDrivableWidth(distanceM) + kWallGapM + kWallThicknessM;
}

TrackGeometry SampleTrackLine(const TrackDefinition& track) {
    TrackGeometry g;
    g.loop = track.loop;
    const size_t needed = track.loop ? 3 : 2;
    if (track.points.size() < needed) return g;  // nothing to build: a loader fault let through
    Resample(track, DenseLine(track), g);
    Frames(g);
    Bounds(g);
    return g;
}

TrackGeometry BuildTrackGeometry(const TrackDefinition& track) {
    TrackGeometry g = SampleTrackLine(track);
    if (g.samples.empty()) return g;
    const SampleGrid grid(g);
    g.road = RoadMesh(g);
    g.kerbs = KerbMesh(g);
    g.lines = LineMesh(g);
    g.ground = GroundMesh(g, grid);
    g.groundCollision = GroundCollisionMesh(g);
    g.roadCollision = CollisionMesh(g);
    g.structure = std::make_shared<Mesh>();
    AddDeck(*g.structure, g);
    BuildPillars(g, grid, *g.structure);
    g.structure->Touch();
    BuildWalls(track, g, grid);
    BuildRespawn(track, g, grid);
    for (float d : track.gatesM) g.gates.push_back(GateAt(g, d));
    g.finish = GateAt(g, track.finishM);
    g.spawn = g.PoseAt(track.spawnM, 0);
    g.spawn.position += g.FrameAt(track.spawnM).up * kSpawnLiftM;
    PlaceObjects(track, g);
    BuildCenterLine(track, g);
    return g;
}

}  // namespace cs
