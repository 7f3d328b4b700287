/*
 * Builds the triangles of a single prop from its placement and adds them to a shared mesh.
 * AppendProp makes a PropBuilder for the prop's place and a random generator from its variant and
 * kind, then calls the function for that kind, which composes boxes, prisms, blobs and loose faces
 * in local axes: x across, y up, z the way the prop faces. PickPropSize supplies the size that
 * some kinds need before they are built, and PropHalfExtent the ground a prop takes up, which has
 * to follow the dimensions used here. Draws happen in a fixed order, so the same placement and
 * style yield the same prop.
 */
#include "track/scenery_props.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "track/scenery_random.h"

namespace cs {

namespace {

Color Shade(Color c, float s) { return {Clamp01(c.r * s), Clamp01(c.g * s), Clamp01(c.b * s), c.a}; }
Color Mix(Color a, Color b, float t) { return {LerpF(a.r, b.r, t), LerpF(a.g, b.g, t), LerpF(a.b, b.b, t), 1}; }

const Color kBark = Color::Rgb(104, 76, 52);
const Color kSnow = Color::Rgb(238, 243, 250);
const Color kTyre = Color::Rgb(34, 34, 38);
const Color kGlass = Color::Rgb(46, 62, 84);
const Color kWhite = Color::Rgb(236, 236, 232);
const Color kSteel = Color::Rgb(150, 154, 160);

// Faces of one prop in its own frame, written into the mesh at the prop's place. Faces
// share corners of the same place and colour: the scenery's material is faceted, so
// vertex normals do not count.
class PropBuilder {
public:
    PropBuilder(Mesh& m, const PropPlacement& p) : m_(m), at_(p.position), scale_(p.scale), variant_(p.variant) {
        f_ = Vec3{p.facing.x, 0, p.facing.z};
        // A facing with no horizontal part cannot be normalised, so it falls back to a fixed
        // direction. Taking r_ as up x f_ makes the axes right-handed: a face wound
        // counter-clockwise in local space stays so in the world, as long as the scale is
        // positive.
        f_ = f_.lengthSquared() > 1e-6f ? f_.normalized() : Vec3::Forward();
        r_ = Cross(Vec3::Up(), f_);
    }

    // A triangle wound counter-clockwise seen from its front.
    void Tri(Vec3 a, Vec3 b, Vec3 c, Color color) {
        const Vec3 wa = World(a), wb = World(b), wc = World(c);
        const Vec3 n = Cross(wb - wa, wc - wa).normalized();
        if (n.lengthSquared() < 0.5f) return;  // degenerate
        m_.indices.insert(m_.indices.end(), {Corner(wa, n, color), Corner(wb, n, color), Corner(wc, n, color)});
    }
    // A triangle turned to face away from `inside`.
    void TriOut(Vec3 a, Vec3 b, Vec3 c, Vec3 inside, Color color) {
        // The normal is compared with the way from `inside` to the triangle's centre; when they
        // disagree, swapping two corners flips the face. This spares callers the winding, but
        // `inside` has to lie behind the plane of the face.
        if (Dot(Cross(b - a, c - a), (a + b + c) * (1.0f / 3) - inside) < 0) std::swap(b, c);
        Tri(a, b, c, color);
    }
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
        Tri(a, b, c, color);
        Tri(a, c, d, color);
    }
    void QuadOut(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside, Color color) {
        TriOut(a, b, c, inside, color);
        TriOut(a, c, d, inside, color);
    }
    // Both faces: leaves, flags.
    void TwoSided(Vec3 a, Vec3 b, Vec3 c, Color front, Color back) {
        Tri(a, b, c, front);
        Tri(a, c, b, back);
    }

    // An upright box on local axes; `bottom` false leaves out the face no one sees.
    void Box(Vec3 center, Vec3 size, Color color, bool bottom = false) {
        Box(center, size, {color, color, color, color, color, color}, bottom);
    }
    // Colours per face: +X, -X, top, bottom, +Z (front), -Z.
    void Box(Vec3 c, Vec3 size, const std::array<Color, 6>& colors, bool bottom = false) {
        const Vec3 h = size * 0.5f;
        auto p = [&](float x, float y, float z) { return c + Vec3{x * h.x, y * h.y, z * h.z}; };
        QuadOut(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), c, colors[0]);
        QuadOut(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), c, colors[1]);
        QuadOut(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), c, colors[2]);
        if (bottom) QuadOut(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), c, colors[3]);
        QuadOut(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), c, colors[4]);
        QuadOut(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), c, colors[5]);
    }

    // A faceted upright prism or cone (r1 = 0) of `sides` faces from y0 to y1, with a top cap.
    void Prism(Vec3 base, float r0, float r1, float height, int sides, Color color, bool cap = true, float turn = 0) {
        const Vec3 inside = base + Vec3{0, height * 0.5f, 0};
        for (int i = 0; i < sides; ++i) {
            // `turn` is counted in faces: 0.5 on an 8-sided prism turns it by half of 45 degrees,
            // 22.5. No underside is built, so a base has to sit in the ground or on another part.
            const float a0 = 2 * kPi * (static_cast<float>(i) + turn) / static_cast<float>(sides);
            const float a1 = 2 * kPi * (static_cast<float>(i + 1) + turn) / static_cast<float>(sides);
            const Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
            const Vec3 b0 = base + d0 * r0, b1 = base + d1 * r0;
            const Vec3 top{0, height, 0};
            if (r1 <= 0.001f) {
                TriOut(b0, b1, base + top, inside - Vec3{0, height * 0.25f, 0}, color);
                continue;
            }
            const Vec3 t0 = base + top + d0 * r1, t1 = base + top + d1 * r1;
            QuadOut(b0, b1, t1, t0, inside, color);
            if (cap) TriOut(t0, t1, base + top, base, color);
        }
    }

    // A faceted blob: an icosahedron with its corners pushed in or out at random.
    void Blob(Vec3 center, Vec3 radii, Color color, SceneryRandom& rng, float jitter, float snowAbove = 2) {
        static const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
        static const std::array<Vec3, 12> kCorners = {Vec3{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                                      {0, -1, t},     {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                                      {t, 0, -1},     {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
        static const int kFaces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                          {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                          {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                          {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
        std::array<Vec3, 12> p;
        // Each corner is moved once, before the faces are made, so the faces that share it still
        // meet and the blob stays closed. A jitter of 0.18 leaves corners at 0.82 to 1.18 of the
        // radii.
        for (size_t i = 0; i < 12; ++i) {
            const Vec3 u = kCorners[i].normalized() * (1 + rng.Range(-jitter, jitter));
            p[i] = center + Vec3{u.x * radii.x, u.y * radii.y, u.z * radii.z};
        }
        for (const auto& f : kFaces) {
            const Vec3 a = p[static_cast<size_t>(f[0])], b = p[static_cast<size_t>(f[1])],
                       c = p[static_cast<size_t>(f[2])];
            const Vec3 n = Cross(b - a, c - a).normalized();
            // The winding is not settled yet here, so the normal may point in or out; fabs takes
            // either, and the height test keeps snow off the underside. A unit normal can never
            // reach the default snowAbove of 2, which switches snow off.
            const bool snow = std::fabs(n.y) > snowAbove && (a.y + b.y + c.y) / 3 > center.y;
            TriOut(a, b, c, center, snow ? kSnow : color);
        }
    }

    uint32_t variant() const { return variant_; }

private:
    Vec3 World(Vec3 local) const { return at_ + (r_ * local.x + Vec3::Up() * local.y + f_ * local.z) * scale_; }

    // The index of a corner at this place (to the millimetre) in this colour, made on first use.
    uint32_t Corner(Vec3 p, Vec3 n, Color color) {
        // Millimetres in two's complement, cut to 20 bits: 1.234 m gives 1234 and -0.001 m gives
        // 0xFFFFF. The values repeat every 1048.576 m, more than a prop of ordinary scale spans,
        // and the table serves a single prop.
        auto q = [](float v) { return static_cast<uint64_t>(static_cast<int64_t>(std::lround(v * 1000)) & 0xFFFFF); };
        auto c = [](float v) { return static_cast<uint64_t>(std::lround(Clamp01(v) * 255)); };
        const uint64_t place = q(p.x) | q(p.y) << 20 | q(p.z) << 40;
        const uint64_t paint = c(color.r) | c(color.g) << 8 | c(color.b) << 16;
        // The product spreads the 24 colour bits over the whole key, so corners at one place in
        // different colours stay apart. Alpha and the normal are not part of the key: faces that
        // share a corner also share the normal of the first.
        const uint64_t key = place ^ (paint * 0x9E3779B97F4A7C15ull);
        // The size before the push is the index of the vertex about to be added. It counts the
        // vertices of props already in the mesh, so indices stay right as props are appended.
        const auto [it, added] = corners_.try_emplace(key, static_cast<uint32_t>(m_.vertices.size()));
        if (added) m_.vertices.push_back({p, n, {0, 0}, color});
        return it->second;
    }

    Mesh& m_;
    Vec3 at_, f_, r_;
    float scale_;
    uint32_t variant_;
    std::unordered_map<uint64_t, uint32_t> corners_;
};

// ---- land --------------------------------------------------------------------------------

void Tree(PropBuilder& b, const PropStyle& style, SceneryRandom& rng) {
    const float trunk = rng.Range(1.8f, 2.6f);
    // The trunk ends at trunk + 0.5 m, within the crown: with r = 2 the leaves reach from about
    // trunk - 0.2 to trunk + 3.4 before jitter. That hides its open top.
    b.Prism({0, -0.1f, 0}, 0.26f, 0.17f, trunk + 0.6f, 5, kBark, false);
    const Color leaves = Shade(style.foliage, rng.Range(0.85f, 1.12f));
    const float r = rng.Range(1.7f, 2.3f);
    b.Blob({0, trunk + r * 0.8f, 0}, {r, r * 0.9f, r}, leaves, rng, 0.18f);
    if (rng.Chance(0.5f)) {
        const float s = r * 0.65f;
        b.Blob({rng.Range(-0.8f, 0.8f), trunk + r * 1.5f, rng.Range(-0.8f, 0.8f)}, {s, s * 0.9f, s},
               Shade(leaves, 1.06f), rng, 0.2f);
    }
}

void Pine(PropBuilder& b, const PropStyle& style, SceneryRandom& rng) {
    b.Prism({0, -0.1f, 0}, 0.22f, 0.16f, 1.4f, 5, kBark, false);
    const Color needles = Shade(Color::Rgb(44, 98, 62), rng.Range(0.85f, 1.1f));
    // Base height, radius and height of each tier. The upper two start below the tip of the one
    // under them: the first spans 0.9 to 3.6 m, the second 2.3 to 4.8, the third 3.6 to 5.9.
    const float tiers[3][3] = {{0.9f, 2.1f, 2.7f}, {2.3f, 1.6f, 2.5f}, {3.6f, 1.1f, 2.3f}};
    for (int i = 0; i < 3; ++i) {
        const Color c =
            style.snowy && i == 2 ? Mix(needles, kSnow, 0.75f) : Shade(needles, 1.0f + 0.06f * static_cast<float>(i));
        b.Prism({0, tiers[i][0], 0}, tiers[i][1], 0, tiers[i][2], 7, c, false, rng.Unit());
        if (style.snowy && i < 2)  // a rim of snow on the lower tiers
            b.Prism({0, tiers[i][0] + tiers[i][2] * 0.55f, 0}, tiers[i][1] * 0.45f, 0, tiers[i][2] * 0.45f, 7, kSnow,
                    false, rng.Unit());
    }
}

void Palm(PropBuilder& b, const PropStyle&, SceneryRandom& rng) {
    const float lean = rng.Range(0.3f, 0.9f);
    Vec3 base{0, -0.1f, 0};
    const int segments = 4;
    Vec3 top;
    for (int i = 0; i < segments; ++i) {
        const float t = static_cast<float>(i + 1) / segments;
        top = {lean * t * t * 2.0f, 6.5f * t, 0};
        b.Prism(base, 0.24f - 0.03f * static_cast<float>(i), 0.21f - 0.03f * static_cast<float>(i), top.y - base.y, 5,
                Shade(Color::Rgb(140, 108, 70), 0.9f + 0.05f * static_cast<float>(i)), i + 1 == segments);
        base = top;
        base.y -= 0.05f;
    }
    const Color frond = Color::Rgb(84, 146, 58), under = Color::Rgb(60, 108, 44);
    const int fronds = 7;
    for (int i = 0; i < fronds; ++i) {
        const float a = 2 * kPi * (static_cast<float>(i) + rng.Unit() * 0.4f) / fronds;
        const Vec3 out{std::cos(a), 0, std::sin(a)};
        const Vec3 side = Cross(Vec3::Up(), out) * 0.45f;
        const Vec3 mid = top + out * 1.5f + Vec3{0, 0.35f, 0}, tip = top + out * 3.0f + Vec3{0, -1.0f, 0};
        b.TwoSided(top, mid + side, mid - side, frond, under);
        b.TwoSided(mid + side, tip, mid - side, frond, under);
    }
}

void Bush(PropBuilder& b, const PropStyle& style, SceneryRandom& rng) {
    const Color c = Shade(style.foliage, rng.Range(0.75f, 0.95f));
    b.Blob({0, 0.45f, 0}, {1.1f, 0.8f, 1.0f}, style.snowy ? Mix(c, kSnow, 0.5f) : c, rng, 0.2f, style.snowy ? 0.6f : 2);
}

void Rock(PropBuilder& b, const PropStyle& style, SceneryRandom& rng) {
    const Color stone = style.sandy ? Color::Rgb(184, 138, 96) : Color::Rgb(132, 128, 124);
    b.Blob({0, 0.35f, 0}, {1.3f, 0.95f, 1.1f}, Shade(stone, rng.Range(0.85f, 1.1f)), rng, 0.3f,
           style.snowy ? 0.55f : 2);
}

void Cactus(PropBuilder& b, const PropStyle&, SceneryRandom& rng) {
    const Color green = Shade(Color::Rgb(86, 136, 72), rng.Range(0.9f, 1.1f));
    const float h = rng.Range(2.4f, 3.6f);
    b.Prism({0, -0.1f, 0}, 0.32f, 0.26f, h, 6, green);
    for (float side : {-1.0f, 1.0f}) {
        if (!rng.Chance(0.75f)) continue;
        const float y = rng.Range(0.9f, 1.6f);
        // The arm spans 0.15 to 0.95 m from the axis, so it starts inside the trunk, and its
        // upright at 0.85 m rises from the arm's far end.
        b.Box({side * 0.55f, y, 0}, {0.8f, 0.36f, 0.36f}, green);
        b.Prism({side * 0.85f, y, 0}, 0.19f, 0.16f, rng.Range(0.8f, 1.4f), 6, Shade(green, 1.05f));
    }
}

// A dune: a long ridge with a gentle windward slope and a steep slip face, in facets.
void Dune(PropBuilder& b, Vec3 size, SceneryRandom& rng) {
    constexpr int kAcross = 6, kAlong = 5;
    const float crest = rng.Range(0.2f, 0.45f);  // where across (-1..1) the ridge runs
    const Color sand = Color::Rgb(222, 186, 128);
    auto height = [&](int i, int j) {
        const float x = -1 + 2 * static_cast<float>(i) / kAcross, z = static_cast<float>(j) / kAlong;
        // Rises as a power of 1.6 up to the crest and falls as a power of 0.6 behind it. With the
        // crest at 0.2 the five inner points have about 0.13, 0.39, 0.75, 0.90 and 0.59 for
        // `across`. The max keeps rounding from giving pow a negative base, which would return
        // NaN.
        const float across = x < crest ? std::pow((x + 1) / (crest + 1), 1.6f)
                                       : std::pow(std::max(0.0f, 1 - (x - crest) / (1 - crest)), 0.6f);
        const float along = std::pow(std::sin(kPi * z), 0.7f);
        // The outer points go 0.3 m under the ground so the sand meets it without a gap. This also
        // discards `along` at z = 1, where sin may come out slightly negative and pow give NaN.
        return (i == 0 || i == kAcross || j == 0 || j == kAlong) ? -0.3f : size.y * across * along;
    };
    auto point = [&](int i, int j) {
        return Vec3{size.x * 0.5f * (-1 + 2 * static_cast<float>(i) / kAcross), height(i, j),
                    size.z * (static_cast<float>(j) / kAlong - 0.5f)};
    };
    const Vec3 below{0, -size.y, 0};
    const Color c = Shade(sand, rng.Range(0.95f, 1.04f));
    for (int i = 0; i < kAcross; ++i)
        for (int j = 0; j < kAlong; ++j) {
            b.TriOut(point(i, j), point(i + 1, j), point(i + 1, j + 1), below, c);
            b.TriOut(point(i, j), point(i + 1, j + 1), point(i, j + 1), below, c);
        }
}

// A mountain rising from the valley floor: rings of jittered points up to a peak, rock on
// the steep faces and snow above a line and on the gentle ones.
void Massif(PropBuilder& b, Vec3 size, const PropStyle& style, SceneryRandom& rng) {
    constexpr int kSides = 9;
    const float radius = size.x * 0.5f, height = size.y;
    const float rings[3][2] = {{1.0f, -1.0f}, {0.62f, 0.42f}, {0.26f, 0.8f}};  // radius share, height share
    std::array<std::array<Vec3, kSides>, 3> p;
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < kSides; ++i) {
            const float a = 2 * kPi * (static_cast<float>(i) + rng.Range(-0.25f, 0.25f)) / kSides;
            const float r = radius * rings[k][0] * rng.Range(0.8f, 1.15f);
            // The first ring has a height share of -1 and the factor 0.05, which puts it 5% of the
            // height under the ground all round, so the foot shows no gap. The others vary: a
            // share of 0.42 becomes 0.36 to 0.46.
            p[static_cast<size_t>(k)][static_cast<size_t>(i)] = {
                std::cos(a) * r, height * rings[k][1] * (k == 0 ? 0.05f : rng.Range(0.85f, 1.1f)),
                std::sin(a) * r * (size.z / size.x)};
        }
    const Vec3 peak{rng.Range(-0.1f, 0.1f) * radius, height, rng.Range(-0.1f, 0.1f) * radius};
    const Vec3 inside{0, height * 0.3f, 0};
    const Color rock = Color::Rgb(118, 114, 116);
    auto color = [&](Vec3 a, Vec3 bb, Vec3 c) {
        const Vec3 n = Cross(bb - a, c - a).normalized();
        const float y = (a.y + bb.y + c.y) / 3;
        // With a height of 80 m snow lies above 40 m on any face, and above 16 m on those tilted
        // less than about 41 degrees (|n.y| over 0.75). The height is the mean of the three
        // corners, so a face has one colour throughout.
        const bool snow = style.snowy && (y > height * 0.5f || (std::fabs(n.y) > 0.75f && y > height * 0.2f));
        return snow ? kSnow : rock;
    };
    for (size_t k = 0; k < 2; ++k)
        for (size_t i = 0; i < kSides; ++i) {
            const size_t j = (i + 1) % kSides;
            const Vec3 a = p[k][i], c = p[k][j], d = p[k + 1][j], e = p[k + 1][i];
            b.TriOut(a, c, d, inside, color(a, c, d));
            b.TriOut(a, d, e, inside, color(a, d, e));
        }
    for (size_t i = 0; i < kSides; ++i) {
        const Vec3 a = p[2][i], c = p[2][(i + 1) % kSides];
        b.TriOut(a, c, peak, inside, color(a, c, peak));
    }
}

void SnowBank(PropBuilder& b, SceneryRandom& rng) {
    b.Blob({0, 0.1f, 0}, {1.4f, 0.8f, rng.Range(3.0f, 5.0f)}, kSnow, rng, 0.12f);
}

// ---- the circuit -------------------------------------------------------------------------

// Three stacks of tyres side by side, the top tyre of each painted red or white.
void TyreStack(PropBuilder& b, SceneryRandom& rng) {
    const bool redFirst = rng.Chance(0.5f);
    for (int s = -1; s <= 1; ++s) {
        const int tyres = 4 + rng.Below(2);
        const Vec3 at{static_cast<float>(s) * 0.8f, 0, rng.Range(-0.05f, 0.05f)};
        for (int t = 0; t < tyres; ++t) {
            const bool top = t + 1 == tyres;
            // For s = -1, 0, 1 this gives red, white, red when redFirst is set, else white, red,
            // white. In C++ -1 % 2 is -1, so the test compares with 0; a test against 1 would miss
            // the stack at s = -1.
            const Color paint = ((s + (redFirst ? 1 : 0)) % 2 == 0) ? Color::Rgb(206, 40, 36) : kWhite;
            b.Prism(at + Vec3{0, 0.26f * static_cast<float>(t), 0}, 0.39f, 0.37f, 0.25f, 8,
                    top ? paint : Shade(kTyre, 1 + 0.1f * static_cast<float>(t % 2)), top);
        }
    }
}

void Cone(PropBuilder& b) {
    const Color orange = Color::Rgb(250, 110, 24);
    b.Box({0, 0.02f, 0}, {0.42f, 0.04f, 0.42f}, kTyre);
    b.Prism({0, 0.04f, 0}, 0.19f, 0.13f, 0.28f, 6, orange, false);
    b.Prism({0, 0.32f, 0}, 0.13f, 0.10f, 0.12f, 6, kWhite, false);
    b.Prism({0, 0.44f, 0}, 0.10f, 0, 0.26f, 6, orange);
}

// A marshal's booth with a window toward the road and an orange flag on a pole.
void MarshalPost(PropBuilder& b) {
    const Color orange = Color::Rgb(246, 124, 30);
    b.Box({0, 1.15f, 0}, {1.8f, 2.3f, 1.6f}, kWhite);
    // The glass box is as deep as the booth but sits 2 cm further forward, so its front shows 2 cm
    // outside the wall while its sides and back stay inside. Without the shift both fronts would
    // share a plane and flicker.
    b.Box({0, 1.55f, 0.02f}, {1.5f, 0.6f, 1.6f}, {kGlass, kGlass, kWhite, kWhite, kGlass, kGlass});
    b.Box({0, 0.45f, 0.01f}, {1.82f, 0.3f, 1.62f}, orange);
    b.Box({0, 2.38f, 0}, {2.2f, 0.16f, 2.0f}, Color::Rgb(60, 62, 70));
    b.Box({1.2f, 1.6f, 0.6f}, {0.08f, 3.2f, 0.08f}, kSteel);
    b.TwoSided({1.2f, 3.1f, 0.6f}, {1.2f, 2.4f, 0.6f}, {2.2f, 2.75f, 0.6f}, orange, orange);
}

// Rows of seats stepping up from the front, a crowd in them, a roof on posts.
void Grandstand(PropBuilder& b, Vec3 size, SceneryRandom& rng) {
    const float length = size.x, depth = size.z;
    constexpr int kRows = 6;
    const float rowDepth = depth / (kRows + 1), rowRise = 0.55f;
    const Color concrete = Color::Rgb(176, 174, 170), seats = Color::Rgb(36, 96, 178),
                seatsB = Color::Rgb(230, 190, 40);
    static const Color kShirts[] = {Color::Rgb(220, 60, 50),  Color::Rgb(240, 240, 240), Color::Rgb(40, 90, 190),
                                    Color::Rgb(250, 200, 40), Color::Rgb(60, 160, 80),   Color::Rgb(30, 30, 36),
                                    Color::Rgb(240, 130, 40)};
    for (int r = 0; r < kRows; ++r) {
        // Rows climb away from the road: z falls and the top rises by 0.55 m per row, from 0.8 to
        // 3.55 m. Every row's box reaches down to the ground, so none leaves a gap beneath it.
        const float z = depth * 0.5f - rowDepth * (static_cast<float>(r) + 1);
        const float top = 0.8f + rowRise * static_cast<float>(r);
        b.Box({0, top * 0.5f, z}, {length, top, rowDepth},
              {concrete, concrete, r % 2 ? seats : seatsB, concrete, concrete, concrete});
        for (float x = -length * 0.5f + 0.6f; x < length * 0.5f - 0.5f; x += 1.1f) {
            if (!rng.Chance(0.7f)) continue;
            const Color shirt = kShirts[rng.Below(static_cast<int>(std::size(kShirts)))];
            b.Box({x + rng.Range(-0.15f, 0.15f), top + 0.32f, z + 0.1f}, {0.46f, 0.64f, 0.34f}, shirt);
        }
    }
    // The wall is centred on the rear edge of the last row: with 9 m of depth that is 4.5 - 6.5 *
    // 1.286 = -3.86. It and the posts rise to 6.7 m, where the roof lies.
    const float back = depth * 0.5f - rowDepth * kRows - rowDepth * 0.5f, high = 0.8f + rowRise * kRows + 2.6f;
    b.Box({0, high * 0.5f, back}, {length, high, 0.3f}, Color::Rgb(150, 150, 156));
    for (float x : {-length * 0.5f + 0.2f, 0.0f, length * 0.5f - 0.2f})
        b.Box({x, high * 0.5f, depth * 0.5f - 0.4f}, {0.2f, high, 0.2f}, kSteel);
    b.Box({0, high + 0.1f, 0}, {length + 0.8f, 0.2f, depth + 0.6f},
          {kWhite, kWhite, kWhite, Color::Rgb(120, 120, 126), Color::Rgb(200, 40, 40), kWhite});
    b.Box({0, 0.5f, depth * 0.5f - 0.1f}, {length, 1.0f, 0.12f}, Color::Rgb(200, 40, 40));
}

// A board on two posts in bands of a made-up brand's colours.
void Billboard(PropBuilder& b, SceneryRandom& rng) {
    static const Color kBrands[][3] = {{Color::Rgb(220, 30, 40), Color::Rgb(250, 250, 250), Color::Rgb(30, 30, 30)},
                                       {Color::Rgb(250, 200, 20), Color::Rgb(30, 40, 60), Color::Rgb(250, 250, 250)},
                                       {Color::Rgb(20, 110, 200), Color::Rgb(250, 250, 250), Color::Rgb(250, 130, 20)},
                                       {Color::Rgb(30, 160, 80), Color::Rgb(250, 240, 220), Color::Rgb(20, 60, 40)}};
    const auto& brand = kBrands[rng.Below(4)];
    const float w = 7.0f, h = 2.6f, y = 1.2f;
    for (float x : {-w * 0.35f, w * 0.35f}) b.Box({x, y * 0.5f + 0.2f, -0.1f}, {0.18f, y + 0.4f, 0.18f}, kSteel);
    b.Box({0, y + h * 0.5f, -0.1f}, {w + 0.2f, h + 0.2f, 0.12f},
          {kSteel, kSteel, kSteel, kSteel, brand[0], Color::Rgb(120, 120, 126)});
    // The layers stand in front of one another so that overlapping ones do not share a plane and
    // flicker: the board's front is at z = -0.04, this band at 0 and the two blocks at 0.01.
    b.Quad({-w * 0.5f, y + h * 0.32f, 0.0f}, {w * 0.5f, y + h * 0.32f, 0.0f}, {w * 0.5f, y + h * 0.62f, 0.0f},
           {-w * 0.5f, y + h * 0.62f, 0.0f}, brand[1]);
    b.Quad({-w * 0.42f, y + h * 0.38f, 0.01f}, {w * 0.1f, y + h * 0.38f, 0.01f}, {w * 0.1f, y + h * 0.56f, 0.01f},
           {-w * 0.42f, y + h * 0.56f, 0.01f}, brand[2]);
    b.Quad({w * 0.2f, y + h * 0.12f, 0.01f}, {w * 0.44f, y + h * 0.12f, 0.01f}, {w * 0.44f, y + h * 0.88f, 0.01f},
           {w * 0.2f, y + h * 0.88f, 0.01f}, brand[2]);
}

// ---- town --------------------------------------------------------------------------------

// Windows in rows on one wall: the wall runs from `from` to `to` (its bottom corners) and
// faces `out`.
void Windows(PropBuilder& b, Vec3 from, Vec3 to, Vec3 out, float height, Color glass, bool shopFront) {
    // `from` and `to` have to run so that (to - from) x up points along `out`: Quad does not turn
    // its faces, and swapped ends would give windows that face into the wall. Walls under 3 m get
    // none.
    const Vec3 along = to - from;
    const float length = along.length();
    if (length < 3) return;
    const Vec3 u = along * (1 / length), lift = out * 0.04f;
    // A wall of 12 m holds int(3.75) = 3 columns of 4 m, each with glass from 0.88 to 3.12 m.
    const int columns = std::max(1, static_cast<int>(length / 3.2f));
    const float step = length / static_cast<float>(columns);
    // Storeys are 3.2 m, the unit PickPropSize builds heights from, so the two have to change
    // together. Glass spans 1.0 to 2.4 m above each floor; a shop front starts at 0.4 m on the
    // ground floor.
    for (int f = 0; f < static_cast<int>(height / 3.2f); ++f) {
        const float y0 = 3.2f * static_cast<float>(f) + (f == 0 && shopFront ? 0.4f : 1.0f);
        const float y1 = 3.2f * static_cast<float>(f) + 2.4f;
        for (int c = 0; c < columns; ++c) {
            const float a = step * (static_cast<float>(c) + 0.22f), e = step * (static_cast<float>(c) + 0.78f);
            const Vec3 p0 = from + u * a + lift, p1 = from + u * e + lift;
            b.Quad(p0 + Vec3{0, y0, 0}, p1 + Vec3{0, y0, 0}, p1 + Vec3{0, y1, 0}, p0 + Vec3{0, y1, 0},
                   f == 0 && shopFront ? Shade(glass, 1.25f) : glass);
        }
    }
}

void Building(PropBuilder& b, Vec3 size, const PropStyle& style, SceneryRandom& rng) {
    // style.facades must not be empty, or the modulo divides by zero. The variant picks the
    // colour; the draw only varies its brightness.
    const Color facade = Shade(style.facades[b.variant() % style.facades.size()], rng.Range(0.92f, 1.05f));
    const float w = size.x, h = size.y, d = size.z;
    b.Box({0, h * 0.5f, 0}, {w, h, d},
          {Shade(facade, 0.97f), Shade(facade, 0.97f), Shade(facade, 0.8f), facade, facade, facade});
    const bool pitched = h < 8 && rng.Chance(0.6f);
    if (pitched) {
        const Color tiles = Shade(Color::Rgb(168, 78, 56), rng.Range(0.85f, 1.1f));
        // The ridge runs along x above the middle. A house 12 by 10 m and 6.4 m high gets 6.4 +
        // 3.5 = 9.9 m; the eaves hang 0.3 m out and 0.2 m below the wall top.
        const float ridge = h + std::min(w, d) * 0.35f;
        const Vec3 c{0, h, 0};
        b.QuadOut({-w * 0.5f - 0.3f, h - 0.2f, d * 0.5f + 0.3f}, {w * 0.5f + 0.3f, h - 0.2f, d * 0.5f + 0.3f},
                  {w * 0.5f + 0.3f, ridge, 0}, {-w * 0.5f - 0.3f, ridge, 0}, c, tiles);
        b.QuadOut({-w * 0.5f - 0.3f, h - 0.2f, -d * 0.5f - 0.3f}, {w * 0.5f + 0.3f, h - 0.2f, -d * 0.5f - 0.3f},
                  {w * 0.5f + 0.3f, ridge, 0}, {-w * 0.5f - 0.3f, ridge, 0}, c, Shade(tiles, 0.85f));
        for (float side : {-1.0f, 1.0f})
            b.TriOut({side * w * 0.5f, h, d * 0.5f}, {side * w * 0.5f, h, -d * 0.5f}, {side * w * 0.5f, ridge, 0}, c,
                     facade);
    } else {
        const Color trim = Shade(facade, 0.7f);
        b.Box({0, h + 0.3f, d * 0.5f - 0.15f}, {w, 0.6f, 0.3f}, trim);
        b.Box({0, h + 0.3f, -d * 0.5f + 0.15f}, {w, 0.6f, 0.3f}, trim);
        // The side parapets are 0.6 m shorter than the depth so that they end where the front and
        // rear ones, 0.3 m thick each, begin; overlapping tops would lie in one plane.
        b.Box({w * 0.5f - 0.15f, h + 0.3f, 0}, {0.3f, 0.6f, d - 0.6f}, trim);
        b.Box({-w * 0.5f + 0.15f, h + 0.3f, 0}, {0.3f, 0.6f, d - 0.6f}, trim);
        if (rng.Chance(0.6f))
            b.Box({rng.Range(-w, w) * 0.25f, h + 0.8f, rng.Range(-d, d) * 0.2f}, {2.4f, 1.6f, 2.0f}, kSteel);
    }
    const Color glass = Shade(kGlass, rng.Range(0.9f, 1.2f));
    const bool shop = rng.Chance(0.5f);
    Windows(b, {-w * 0.5f, 0, d * 0.5f}, {w * 0.5f, 0, d * 0.5f}, {0, 0, 1}, h, glass, shop);
    Windows(b, {w * 0.5f, 0, d * 0.5f}, {w * 0.5f, 0, -d * 0.5f}, {1, 0, 0}, h, glass, false);
    Windows(b, {-w * 0.5f, 0, -d * 0.5f}, {-w * 0.5f, 0, d * 0.5f}, {-1, 0, 0}, h, glass, false);
    if (shop) {
        static const Color kAwnings[] = {Color::Rgb(200, 50, 44), Color::Rgb(40, 120, 90), Color::Rgb(230, 170, 40),
                                         Color::Rgb(50, 90, 170)};
        const Color awning = kAwnings[rng.Below(4)];
        b.Quad({-w * 0.45f, 2.9f, d * 0.5f}, {w * 0.45f, 2.9f, d * 0.5f}, {w * 0.45f, 2.5f, d * 0.5f + 1.3f},
               {-w * 0.45f, 2.5f, d * 0.5f + 1.3f}, awning);
    } else {
        b.Box({0, 1.1f, d * 0.5f + 0.02f}, {1.4f, 2.2f, 0.06f}, Color::Rgb(90, 62, 44));
    }
}

void Warehouse(PropBuilder& b, Vec3 size, SceneryRandom& rng) {
    static const Color kMetal[] = {Color::Rgb(176, 186, 196), Color::Rgb(196, 190, 170), Color::Rgb(150, 170, 160),
                                   Color::Rgb(186, 176, 180)};
    const Color wall = kMetal[b.variant() % 4];
    const float w = size.x, h = size.y, d = size.z, ridge = h + d * 0.12f;
    b.Box({0, h * 0.5f, 0}, {w, h, d}, {Shade(wall, 0.95f), Shade(wall, 0.95f), wall, wall, wall, Shade(wall, 0.9f)});
    const Color roof = Shade(wall, 0.78f);
    const Vec3 inside{0, h, 0};
    b.QuadOut({-w * 0.5f - 0.3f, h, d * 0.5f + 0.3f}, {w * 0.5f + 0.3f, h, d * 0.5f + 0.3f},
              {w * 0.5f + 0.3f, ridge, 0}, {-w * 0.5f - 0.3f, ridge, 0}, inside, roof);
    b.QuadOut({-w * 0.5f - 0.3f, h, -d * 0.5f - 0.3f}, {w * 0.5f + 0.3f, h, -d * 0.5f - 0.3f},
              {w * 0.5f + 0.3f, ridge, 0}, {-w * 0.5f - 0.3f, ridge, 0}, inside, Shade(roof, 0.9f));
    for (float side : {-1.0f, 1.0f})
        b.TriOut({side * w * 0.5f, h, d * 0.5f}, {side * w * 0.5f, h, -d * 0.5f}, {side * w * 0.5f, ridge, 0}, inside,
                 wall);
    const Color band = rng.Chance(0.5f) ? Color::Rgb(40, 80, 150) : Color::Rgb(200, 70, 40);
    b.Box({0, h - 0.6f, d * 0.5f + 0.03f}, {w, 0.8f, 0.08f}, band);
    // One door per full 12 m, at least one, each in the middle of an equal share: a 30 m front has
    // two, at -7.5 and 7.5 m.
    const int doors = std::max(1, static_cast<int>(w / 12));
    for (int i = 0; i < doors; ++i) {
        const float x = -w * 0.5f + w * (static_cast<float>(i) + 0.5f) / static_cast<float>(doors);
        b.Box({x, 2.4f, d * 0.5f + 0.03f}, {4.5f, 4.8f, 0.08f}, Color::Rgb(110, 114, 120));
    }
    // The corner points already carry a height of h - 4.2, and Windows adds its own 1.0 to 2.4 m,
    // so the single row of glass lies between h - 3.2 and h - 1.8, under the colour band.
    Windows(b, {-w * 0.5f, h - 4.2f, d * 0.5f}, {w * 0.5f, h - 4.2f, d * 0.5f}, {0, 0, 1}, 3.2f, kGlass, false);
}

// One to three shipping containers stacked, each its own colour.
void ShippingContainer(PropBuilder& b, Vec3 size, SceneryRandom& rng) {
    static const Color kPaint[] = {Color::Rgb(184, 52, 40),  Color::Rgb(36, 92, 160),   Color::Rgb(56, 130, 80),
                                   Color::Rgb(220, 140, 36), Color::Rgb(140, 144, 150), Color::Rgb(120, 60, 110)};
    // size.y is a count here, not metres: PickPropSize gives 1, 2 or 3. Boxes are 2.55 m high at
    // steps of 2.6, so three have their centres at 1.3, 3.9 and 6.5 m. `turn` below slides a box
    // along x; nothing is rotated.
    const int stack = std::max(1, static_cast<int>(size.y));
    for (int i = 0; i < stack; ++i) {
        const Color paint = kPaint[rng.Below(6)];
        const float turn = rng.Range(-0.25f, 0.25f);
        b.Box({turn, 1.3f + 2.6f * static_cast<float>(i), rng.Range(-0.3f, 0.3f)}, {6.0f, 2.55f, 2.4f},
              {Shade(paint, 0.8f), Shade(paint, 0.8f), Shade(paint, 1.05f), paint, paint, Shade(paint, 0.9f)});
    }
}

// A street light whose arm leans toward the road but stays within its footprint.
void LightPole(PropBuilder& b) {
    // The pole stands 0.5 m behind the centre and the lamp ends 0.7 m before it, inside the half
    // depth of 0.75 m in PropHalfExtent. The arm joins them at 7.9 m. The lamp alone asks Box for
    // its underside, as that is the side seen from the street.
    b.Prism({0, -0.1f, -0.5f}, 0.14f, 0.09f, 8.1f, 6, kSteel);
    b.Box({0, 7.9f, 0.05f}, {0.12f, 0.12f, 1.1f}, kSteel);
    b.Box({0, 7.8f, 0.45f}, {0.45f, 0.2f, 0.5f}, {kSteel, kSteel, kSteel, Color::Rgb(255, 248, 210), kSteel, kSteel},
          true);
}

}  // namespace

void AppendProp(Mesh& mesh, const PropPlacement& prop, const PropStyle& style) {
    PropBuilder b(mesh, prop);
    // The kind enters the seed so that props with equal variants but different kinds do not share
    // a sequence. Unsigned overflow wraps by definition, so the seed comes out the same
    // everywhere.
    SceneryRandom rng(prop.variant * 2246822519u + static_cast<uint32_t>(prop.kind));
    switch (prop.kind) {
        case PropKind::Tree: Tree(b, style, rng); break;
        case PropKind::Pine: Pine(b, style, rng); break;
        case PropKind::Palm: Palm(b, style, rng); break;
        case PropKind::Bush: Bush(b, style, rng); break;
        case PropKind::Rock: Rock(b, style, rng); break;
        case PropKind::Cactus: Cactus(b, style, rng); break;
        case PropKind::Dune: Dune(b, prop.size, rng); break;
        case PropKind::Massif: Massif(b, prop.size, style, rng); break;
        case PropKind::SnowBank: SnowBank(b, rng); break;
        case PropKind::TyreStack: TyreStack(b, rng); break;
        case PropKind::Cone: Cone(b); break;
        case PropKind::MarshalPost: MarshalPost(b); break;
        case PropKind::Grandstand: Grandstand(b, prop.size, rng); break;
        case PropKind::Billboard: Billboard(b, rng); break;
        case PropKind::Building: Building(b, prop.size, style, rng); break;
        case PropKind::Warehouse: Warehouse(b, prop.size, rng); break;
        case PropKind::Container: ShippingContainer(b, prop.size, rng); break;
        case PropKind::LightPole: LightPole(b); break;
    }
}

// The draws sit in braces, whose items are evaluated left to right, so a seed gives the same size
// with any compiler. Kinds built at a fixed size draw nothing and get an empty size; their
// functions do not read it.
Vec3 PickPropSize(PropKind kind, SceneryRandom& random) {
    switch (kind) {
        case PropKind::Dune: return {random.Range(26, 48), random.Range(3.5f, 9), random.Range(40, 80)};
        case PropKind::Massif: return {random.Range(90, 160), random.Range(45, 110), random.Range(90, 160)};
        case PropKind::Building:
            return {random.Range(9, 18), 3.2f * static_cast<float>(2 + random.Below(5)), random.Range(9, 15)};
        case PropKind::Warehouse: return {random.Range(26, 40), random.Range(7, 10), random.Range(16, 24)};
        case PropKind::Grandstand: return {random.Range(26, 36), 6, 9};
        case PropKind::Container: return {6, static_cast<float>(1 + random.Below(3)), 2.4f};
        default: return {};
    }
}

// x is half the width across the facing, y half the depth along it, in metres with the scale
// applied. The figures stand apart from the shapes above, so a reshaped prop needs its entry
// changed too. The tyre stack, for one, reaches 0.8 + 0.39 = 1.19 m sideways and has 1.3 here.
Vec2 PropHalfExtent(const PropPlacement& prop) {
    const float s = prop.scale;
    switch (prop.kind) {
        case PropKind::Tree: return {2.4f * s, 2.4f * s};
        case PropKind::Pine: return {2.2f * s, 2.2f * s};
        case PropKind::Palm: return {3.0f * s, 3.0f * s};
        case PropKind::Bush: return {1.2f * s, 1.2f * s};
        case PropKind::Rock: return {1.6f * s, 1.6f * s};
        case PropKind::Cactus: return {1.1f * s, 0.5f * s};
        case PropKind::SnowBank: return {1.6f * s, 5.2f * s};
        case PropKind::TyreStack: return {1.3f * s, 0.5f * s};
        case PropKind::Cone: return {0.25f * s, 0.25f * s};
        case PropKind::MarshalPost: return {1.3f * s, 1.1f * s};
        case PropKind::Billboard: return {3.7f * s, 0.3f * s};
        case PropKind::LightPole: return {0.3f * s, 0.75f * s};
        // Massif lets its foot stray to 1.15 of the radius, 0.575 of the size, so half the size
        // would be too little.
        case PropKind::Massif: return {prop.size.x * 0.6f * s, prop.size.z * 0.6f * s};
        case PropKind::Dune:
        case PropKind::Building:
        case PropKind::Warehouse:
        case PropKind::Container: return {prop.size.x * 0.5f * s, prop.size.z * 0.5f * s};
        // The roof overhangs the size by 0.4 m at each end and 0.3 m front and back; the added 0.5
        // and 0.4 m cover that at scale 1.
        case PropKind::Grandstand: return {prop.size.x * 0.5f * s + 0.5f, prop.size.z * 0.5f * s + 0.4f};
    }
    // The switch has no default, so compilers that warn about unhandled enum values point out a
    // new kind; until it has an entry it counts as 1 m each way times the scale.
    return {s, s};
}

// A kind not listed counts as large, new ones included, and the default keeps the usual warning
// about unhandled values quiet.
bool IsSmallProp(PropKind kind) {
    switch (kind) {
        case PropKind::Bush:
        case PropKind::Rock:
        case PropKind::Cactus:
        case PropKind::SnowBank:
        case PropKind::TyreStack:
        case PropKind::Cone:
        case PropKind::MarshalPost:
        case PropKind::LightPole: return true;
        default: return false;
    }
}

}  // namespace cs
