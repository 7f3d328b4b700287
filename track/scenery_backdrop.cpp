/*
 * Builds one mesh of coloured triangles placed by direction from the eye, holding the clouds and
 * then the horizon layers in their listed order, farthest first. Every colour is worked out here
 * from the sky's sun, ambient and horizon colours and stored in the vertices. A single seeded
 * random stream runs through all the steps, so the same definition gives the same picture, and a
 * change in how many numbers one step draws alters what follows it.
 */
#include "track/scenery_backdrop.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "track/scenery_random.h"

namespace cs {

namespace {

constexpr float kFootDeg = -3.0f;  // layers reach this far below the horizon, under the fog

// These helpers set alpha to 1 whatever their inputs hold. Sums and scaled colours may pass 1, so
// lighting results go through Clamped.
Color Mix(Color a, Color b, float t) { return {LerpF(a.r, b.r, t), LerpF(a.g, b.g, t), LerpF(a.b, b.b, t), 1}; }
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, 1}; }
Color Plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, 1}; }
Color Scaled(Color a, float s) { return {a.r * s, a.g * s, a.b * s, 1}; }
Color Clamped(Color a) { return {Clamp01(a.r), Clamp01(a.g), Clamp01(a.b), 1}; }

// A point on the unit cylinder round the eye: only its direction matters.
Vec3 Toward(float azimuth, float elevationDeg) {
    // The height is a tangent, which grows without bound toward 90 degrees, so elevations must
    // stay well below that.
    return {std::sin(azimuth), std::tan(elevationDeg * kDegToRad), std::cos(azimuth)};
}

// Collects triangles into one mesh. It keeps a reference to the definition, which must outlive it,
// and Take must be the last call because it moves the mesh out and leaves mesh_ null.
class Backdrop {
public:
    explicit Backdrop(const SceneryDefinition& s) : s_(s), toSun_(SunDirection(s.sky)) {}

    // Sun and sky light on a facet of normal n, as the lit surfaces get it (in sRGB, roughly).
    Color Lit(Color base, Vec3 n) const {
        // The normal may have any length. A facet turned away from the sun gets 0 here and keeps
        // only the ambient part.
        const float sun = std::max(Dot(n.normalized(), toSun_), 0.0f) * s_.sky.sunIntensity;
        return Clamped(Times(base, Plus(Scaled(s_.sky.ambient, 0.95f), Scaled(s_.sky.sun, 0.7f * sun))));
    }

    // A triangle turned toward `eyeSide` (the eye for layers, outward for clouds).
    void Tri(Vec3 a, Vec3 b, Vec3 c, Color ca, Color cb, Color cc, Vec3 toward) {
        // When the winding's normal points away from `toward`, two corners trade places together
        // with their colours, so callers may pass corners in either order.
        if (Dot(Cross(b - a, c - a), toward) < 0) {
            std::swap(b, c);
            std::swap(cb, cc);
        }
        const Vec3 n = Cross(b - a, c - a).normalized();
        // Each triangle gets three vertices of its own, so neighbouring facets can differ in
        // normal and colour along a shared edge.
        const auto base = static_cast<uint32_t>(mesh_->vertices.size());
        mesh_->vertices.push_back({a, n, {0, 0}, ca});
        mesh_->vertices.push_back({b, n, {1, 0}, cb});
        mesh_->vertices.push_back({c, n, {0, 1}, cc});
        mesh_->indices.insert(mesh_->indices.end(), {base, base + 1, base + 2});
    }

    void Layer(const HorizonLayer& layer, float haze, SceneryRandom& rng);
    void City(const HorizonLayer& layer, float haze, SceneryRandom& rng);
    void Clouds(SceneryRandom& rng);
    std::shared_ptr<Mesh> Take() {
        mesh_->Touch();
        return std::move(mesh_);
    }

private:
    const SceneryDefinition& s_;
    Vec3 toSun_;
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
};

// The outline of a layer, 0..1 at an azimuth: waves for hills and dunes, ridges for mountains.
struct Outline {
    HorizonShape shape;
    std::array<float, 4> phase;
    // The weights in each case keep the result within 0..1. The frequencies are whole numbers, so
    // the outline at a full turn meets its start without a step; the ridges use half angles, which
    // still close because the absolute sine repeats every half turn.
    float At(float a) const {
        switch (shape) {
            case HorizonShape::Mountains: {
                auto ridge = [&](float f, float p) {
                    // Highest where the sine crosses zero, which makes a sharp crest; the power
                    // narrows the peaks and widens the valleys.
                    return std::pow(1 - std::fabs(std::sin(f * a * 0.5f + p)), 1.8f);
                };
                return 0.5f * ridge(5, phase[0]) + 0.3f * ridge(11, phase[1]) + 0.2f * ridge(23, phase[2]);
            }
            case HorizonShape::Dunes:
                return 0.5f + 0.3f * std::sin(3 * a + phase[0]) + 0.12f * std::sin(7 * a + phase[1]) +
                       0.08f * std::sin(14 * a + phase[2] + 0.4f * std::sin(7 * a));
            case HorizonShape::Hills:
            case HorizonShape::City: break;
        }
        return 0.5f + 0.25f * std::sin(2 * a + phase[0]) + 0.15f * std::sin(5 * a + phase[1]) +
               0.1f * std::sin(11 * a + phase[2]);
    }
};

void Backdrop::Layer(const HorizonLayer& layer, float haze, SceneryRandom& rng) {
    // Braced lists are evaluated from left to right, so the phases take their random numbers in a
    // fixed order.
    const Outline outline{layer.shape,
                          {rng.Range(0, 6.3f), rng.Range(0, 6.3f), rng.Range(0, 6.3f), rng.Range(0, 6.3f)}};
    // The lowest share of the layer's height, so no gap opens in it: hills of 10 degrees run
    // between 3 and 10.
    const float floor = layer.shape == HorizonShape::Mountains ? 0.15f : 0.3f;
    auto height = [&](float a) { return layer.heightDeg * (floor + (1 - floor) * outline.At(a)); };
    const int columns = layer.shape == HorizonShape::Mountains ? 120 : 90;
    const Color horizon = s_.sky.horizon;
    auto top = [&](float h, Vec3 n) {
        // The snow limit is a share of the layer's full height: with 12 degrees and a snowLine of
        // 0.7, tops above 8.4 degrees are white. A snowLine of 0 turns snow off.
        Color c = layer.snowLine > 0 && h > layer.heightDeg * layer.snowLine ? Color::Rgb(240, 244, 250) : layer.color;
        return Mix(Lit(c, n), horizon, haze);
    };
    // The foot takes 0.6 more haze than the top: a layer with haze 0.5 ends wholly in the horizon
    // colour, one with 0.12 is 72% of the way there.
    const Color foot = Mix(layer.color, horizon, std::min(1.0f, haze + 0.6f));
    for (int i = 0; i < columns; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(columns);
        const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(columns);
        const float am = (a0 + a1) * 0.5f;
        // The top edge is sampled at both ends and the middle of a column. A column's end angle is
        // computed just as the next one's start, so their edges meet.
        const float h0 = height(a0), hm = height(am), h1 = height(a1);
        const Vec3 b0 = Toward(a0, kFootDeg), b1 = Toward(a1, kFootDeg);
        const Vec3 t0 = Toward(a0, h0), tm = Toward(am, hm), t1 = Toward(a1, h1);
        // The facet's light: it faces the eye and leans back as a hillside does; its top
        // edge's rise sideways turns it toward one side.
        const Vec3 inward = -Vec3{std::sin(am), 0, std::cos(am)}, along{std::cos(am), 0, -std::sin(am)};
        auto normal = [&](float rise) { return inward + Vec3::Up() * 0.9f - along * (rise * 3.0f); };
        // Half a column in degrees, 2 for 90 columns and 1.5 for 120. Dividing height differences
        // by it gives the rise in degrees per degree of azimuth, so slopes shade alike at either
        // column count.
        const float step = (a1 - a0) * kRadToDeg * 0.5f;
        const Vec3 nl = normal((hm - h0) / step), nr = normal((h1 - hm) / step), nc = normal((h1 - h0) / (2 * step));
        // Two triangles hang from the halves of the top edge and the third stands on the foot with
        // its tip at the middle. Each has its own normal, which gives the faceted look.
        Tri(b0, tm, t0, foot, top(hm, nl), top(h0, nl), inward);
        Tri(b1, t1, tm, foot, top(h1, nr), top(hm, nr), inward);
        Tri(b0, b1, tm, foot, foot, top(hm, nc), inward);
    }
}

// A skyline: blocks of random widths and heights, the taller ones fewer.
void Backdrop::City(const HorizonLayer& layer, float haze, SceneryRandom& rng) {
    const Color horizon = s_.sky.horizon;
    for (float a = 0; a < 2 * kPi;) {
        const float width = rng.Range(0.012f, 0.045f);
        // Roughly one block in five is tall: in a 10 degree layer it reaches 7 to 10 degrees, the
        // others 2 to 5.5.
        const float h = layer.heightDeg * (rng.Chance(0.18f) ? rng.Range(0.7f, 1.0f) : rng.Range(0.2f, 0.55f));
        // The last block is cut at the full turn so that it doesn't overlap the first.
        const float a1 = std::min(a + width, 2 * kPi);
        const Vec3 inward = -Vec3{std::sin((a + a1) * 0.5f), 0, std::cos((a + a1) * 0.5f)};
        const Color face =
            Mix(Lit(Mix(layer.color, Color::White(), rng.Range(0, 0.15f)), inward + Vec3::Up() * 0.3f), horizon, haze);
        const Color foot = Mix(face, horizon, 0.6f);
        const Vec3 b0 = Toward(a, kFootDeg), b1 = Toward(a1, kFootDeg), t0 = Toward(a, h), t1 = Toward(a1, h);
        Tri(b0, b1, t1, foot, foot, face, inward);
        Tri(b0, t1, t0, foot, face, face, inward);
        a = a1 + (rng.Chance(0.3f) ? rng.Range(0.002f, 0.02f) : 0);
    }
}

// Clouds of a few flattened puffs each, lit from the sun's side, greyer underneath, and
// fading into the haze near the horizon.
void Backdrop::Clouds(SceneryRandom& rng) {
    // Full cloudiness gives 28 clouds, 0.5 gives 14 and 0 none.
    const int count = static_cast<int>(std::lround(s_.sky.clouds * 28));
    // The corners and faces of a regular icosahedron, the base shape of every puff; t is the
    // golden ratio.
    static const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    static const std::array<Vec3, 12> kCorners = {Vec3{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                                  {0, -1, t},     {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                                  {t, 0, -1},     {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    static const int kFaces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                      {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                      {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                      {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    const Color shadowSide = Mix(s_.sky.cloudColor, s_.sky.top, 0.35f);
    for (int c = 0; c < count; ++c) {
        const float az = rng.Range(0, 2 * kPi);
        // Elevations run from 5 to 35 degrees, and the power draws them toward the horizon: a
        // random 0.5 gives about 17 rather than 20.
        const float el = 5 + 30 * std::pow(rng.Unit(), 1.3f);
        const Vec3 center = Vec3{std::sin(az) * std::cos(el * kDegToRad), std::sin(el * kDegToRad),
                                 std::cos(az) * std::cos(el * kDegToRad)};
        const Vec3 across = Vec3{std::cos(az), 0, -std::sin(az)};
        // Perpendicular to both the view direction and `across`, with the sign chosen to point
        // upward, so a cloud spreads out facing the eye.
        const Vec3 up = Cross(center, across).normalized() * (Cross(center, across).y < 0 ? -1.0f : 1.0f);
        const float size = rng.Range(0.035f, 0.08f) * (1 - 0.3f * Clamp01((el - 5) / 30));
        // Strongest low down: about 0.43 at 5 degrees, 0.225 at 15 and none from 26 up.
        const float haze = 0.45f * (1 - Clamp01((el - 4) / 22));
        const int puffs = 3 + rng.Below(4);
        for (int p = 0; p < puffs; ++p) {
            const float spread = (static_cast<float>(p) - static_cast<float>(puffs - 1) * 0.5f) * size * 0.9f;
            // The middle puff is enlarged, or the middle two when the count is even: puff 1 of
            // three, puffs 1 and 2 of four.
            const float r = size * rng.Range(0.6f, 0.95f) * (p == puffs / 2 || p == (puffs - 1) / 2 ? 1.3f : 1.0f);
            const Vec3 mid = center + across * (spread + rng.Range(-0.2f, 0.2f) * size) + up * (r * 0.2f);
            std::array<Vec3, 12> v;
            for (size_t i = 0; i < 12; ++i) {
                // Corners are roughened once, before the faces are made, so faces that share a
                // corner still meet.
                const Vec3 u = kCorners[i].normalized() * rng.Range(0.85f, 1.1f);
                // Cutting the downward part at a quarter of the radius gives the puff its flat
                // base.
                v[i] = mid + across * (u.x * r * 1.15f) + up * (std::max(u.y, -0.25f) * r) + center * (u.z * r);
            }
            for (const auto& f : kFaces) {
                const Vec3 a = v[static_cast<size_t>(f[0])], b = v[static_cast<size_t>(f[1])],
                           cc = v[static_cast<size_t>(f[2])];
                Vec3 n = Cross(b - a, cc - a).normalized();
                // Turned away from the puff's centre, since the light and underside tests below
                // depend on the normal's sign.
                if (Dot(n, (a + b + cc) * (1.0f / 3) - mid) < 0) n = -n;
                const float lit = std::max(Dot(n, toSun_), 0.0f);
                const float under = Clamp01(-Dot(n, up) * 1.5f);
                Color color = Mix(Scaled(s_.sky.cloudColor, 0.9f + 0.1f * lit), shadowSide, under * 0.6f);
                color = Clamped(Mix(color, s_.sky.horizon, haze));
                Tri(a, b, cc, color, color, color, (a + b + cc) * (1.0f / 3) - mid);
            }
        }
    }
}

}  // namespace

// The result has unit length, so Lit and Clouds can use its dot product with a unit normal
// directly as the cosine of the angle.
Vec3 SunDirection(const SkyLook& sky) {
    const float el = sky.sunElevationDeg * kDegToRad, az = sky.sunAzimuthDeg * kDegToRad;
    return {std::sin(az) * std::cos(el), std::sin(el), std::cos(az) * std::cos(el)};
}

std::shared_ptr<Mesh> BuildBackdrop(const SceneryDefinition& scenery) {
    Backdrop b(scenery);
    SceneryRandom rng(scenery.seed * 31u + 17u);
    b.Clouds(rng);
    const size_t n = scenery.horizon.size();
    for (size_t i = 0; i < n; ++i) {
        // Three layers get 0.5, 0.31 and 0.12 from back to front. A single layer takes 0.25, which
        // also avoids dividing by zero.
        const float haze = n > 1 ? LerpF(0.5f, 0.12f, static_cast<float>(i) / static_cast<float>(n - 1)) : 0.25f;
        if (scenery.horizon[i].shape == HorizonShape::City) b.City(scenery.horizon[i], haze, rng);
        else b.Layer(scenery.horizon[i], haze, rng);
    }
    return b.Take();
}

}  // namespace cs
