// The wheels: a tyre turned from its cross-section, the brake disc and caliper inside it, and
// the six rim designs. A rim slot stands on the wheel's outer face turned so that +x looks
// out of the car, so every design is built once for both sides.
#include <cmath>

#include "cars/car_parts.h"

namespace cs::carparts {

namespace {

using carmesh::MeshBuilder;

constexpr int kRound = 16;  // facets round a tyre, a rim and its barrel

float RimRadius(const CarLook& car) { return car.lines.wheelRadius * car.shape.rimShare; }

// A spoke from radius r0 (width w0, face at x0) out to r1 (width w1, face at x1), `depth`
// thick, at `angleDeg` round the axle.
void Spoke(MeshBuilder& m, float angleDeg, float r0, float r1, float w0, float w1, float x0, float x1, float depth) {
    const float a = angleDeg * kDegToRad;
    const Vec3 out{0, std::cos(a), std::sin(a)}, across{0, -std::sin(a), std::cos(a)};
    auto corner = [&](float r, float w, float x, float s) { return Vec3{x, 0, 0} + out * r + across * (w * 0.5f * s); };
    const Vec3 f[4] = {corner(r0, w0, x0, -1), corner(r1, w1, x1, -1), corner(r1, w1, x1, 1), corner(r0, w0, x0, 1)};
    Vec3 k[4];
    for (int i = 0; i < 4; ++i) k[i] = f[i] - Vec3{depth, 0, 0};
    const Vec3 mid = (f[0] + f[2] + k[0] + k[2]) * 0.25f;
    auto face = [&](Vec3 p, Vec3 q, Vec3 r, Vec3 s) { m.Face({p, q, r, s}, (p + q + r + s) * 0.25f - mid); };
    face(f[0], f[1], f[2], f[3]);
    face(k[0], k[1], k[2], k[3]);
    face(f[0], f[1], k[1], k[0]);
    face(f[3], f[2], k[2], k[3]);
    face(f[1], f[2], k[2], k[1]);
}

std::shared_ptr<Mesh> Spokes(int count, float r0, float r1, float w0, float w1, float x0, float x1, float depth,
                             float turnDeg = 0) {
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder m(*mesh);
    for (int i = 0; i < count; ++i)
        Spoke(m, turnDeg + 360.0f * static_cast<float>(i) / static_cast<float>(count), r0, r1, w0, w1, x0, x1, depth);
    return mesh;
}

// The rim's barrel (looking in at the axle) and its lip on the tyre; `face` also closes it
// with a flat disc from `faceInner` out, at x.
std::shared_ptr<Mesh> Dish(const CarLook& car, float faceInner = -1, float faceX = 0, float coneInner = -1) {
    const float r = RimRadius(car), depth = car.shape.tyreWidth - 0.03f;
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder m(*mesh);
    m.Revolve({}, {{-0.016f, r}, {-0.016f - depth, r}}, kRound, {-0.1f, r + 1});
    m.Revolve({}, {{-0.02f, r + 0.008f}, {-0.011f, r - 0.006f}}, kRound, {-0.2f, r});
    if (faceInner >= 0) m.Revolve({}, {{faceX, r - 0.006f}, {faceX, faceInner}}, kRound, {faceX - 0.1f, r});
    if (coneInner >= 0) m.Revolve({}, {{-0.011f, r - 0.006f}, {-0.06f, coneInner}}, kRound, {-0.2f, r});
    return mesh;
}

std::shared_ptr<Mesh> Hub(const CarLook& car) {
    const float r = RimRadius(car);
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder m(*mesh);
    m.Cylinder({-0.028f, 0, 0}, Vec3::Right(), r * 0.2f, 0.03f, 8);
    m.Cylinder({-0.014f, 0, 0}, Vec3::Right(), r * 0.09f, 0.012f, 6);
    return mesh;
}

std::shared_ptr<Mesh> Annulus(float inner, float outer, float x, int sides) {
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder(*mesh).Revolve({}, {{x, outer}, {x, inner}}, sides, {x - 0.1f, (inner + outer) * 0.5f});
    return mesh;
}

std::shared_ptr<Mesh> Holes(float at, float radius, int count) {
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder m(*mesh);
    for (int i = 0; i < count; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
        m.Cylinder({-0.02f, std::cos(a) * at, std::sin(a) * at}, Vec3::Right(), radius, 0.006f, 6);
    }
    return mesh;
}

}  // namespace

std::shared_ptr<Mesh> TyreMesh(const CarLines& l) {
    const float w = l.shape.tyreWidth * 0.5f, r = l.wheelRadius, rim = r * l.shape.rimShare;
    const float wall = rim + (r - rim) * 0.5f;
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder(*mesh).Revolve({},
                               {{w - 0.012f, rim + 0.004f},
                                {w + 0.004f, wall},
                                {w - 0.03f, r},
                                {-w + 0.03f, r},
                                {-w - 0.004f, wall},
                                {-w + 0.012f, rim + 0.004f}},
                               kRound, {0, wall - 0.01f});
    return mesh;
}

std::shared_ptr<Mesh> BrakeMesh(const CarLines& l, bool left) {
    const float rim = l.wheelRadius * l.shape.rimShare, disc = rim * 0.8f, x = l.shape.tyreWidth * 0.5f - 0.085f;
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder m(*mesh);
    m.SetColor(Color::Rgb(150, 150, 156));
    m.Cylinder({x, 0, 0}, Vec3::Right(), disc, 0.024f, 14);
    m.SetColor(Color::Rgb(70, 70, 76));
    m.Cylinder({x + 0.014f, 0, 0}, Vec3::Right(), disc * 0.4f, 0.012f, 8);
    // Up and toward the back of the car; the left brake is turned about, so its back is +z.
    const float a = 55 * kDegToRad, back = left ? 1.0f : -1.0f;
    m.SetColor(l.shape.caliper);
    m.Box({x + 0.022f, std::sin(a) * (disc - 0.02f), back * std::cos(a) * (disc - 0.02f)}, {0.045f, 0.11f, 0.06f},
          Quat::AngleAxis(left ? -55.0f : 55.0f, Vec3::Right()));
    return mesh;
}

// Six designs that differ in shape, not only in paint: five spokes, a disc with holes, ten
// fine spokes with a polished lip, three fat spokes, a deep chrome dish, a cross.
void RimMeshes(const CarLook& car, const std::vector<GameObject*>& designs) {
    const float r = RimRadius(car);
    const std::shared_ptr<Material>& rim = car.rimPaint;
    const auto hub = Hub(car);
    const auto dish = Dish(car);
    for (size_t d = 0; d < designs.size() && d < 6; ++d) {
        GameObject& design = *designs[d];
        Piece(design, "Hub", hub, rim, false);
        switch (d) {
            case 0:
                Piece(design, "Dish", dish, Trims().dish, false);
                Piece(design, "Spokes", Spokes(5, r * 0.17f, r * 0.97f, r * 0.3f, r * 0.15f, -0.016f, -0.03f, 0.02f),
                      rim, false);
                break;
            case 1:
                Piece(design, "Dish", Dish(car, r * 0.18f, -0.026f), rim, false);
                Piece(design, "Holes", Holes(r * 0.6f, r * 0.2f, 6), Trims().dish, false);
                break;
            case 2:
                Piece(design, "Dish", dish, Trims().dish, false);
                Piece(design, "Spokes", Spokes(10, r * 0.17f, r * 0.86f, r * 0.1f, r * 0.06f, -0.016f, -0.024f, 0.016f),
                      rim, false);
                Piece(design, "Lip", Annulus(r * 0.84f, r * 0.99f, -0.012f, kRound), Trims().chrome, false);
                break;
            case 3:
                Piece(design, "Dish", dish, Trims().dish, false);
                Piece(design, "Spokes", Spokes(3, r * 0.17f, r * 0.97f, r * 0.55f, r * 0.42f, -0.016f, -0.026f, 0.02f),
                      rim, false);
                break;
            case 4:
                Piece(design, "Dish", Dish(car, -1, 0, r * 0.5f), Trims().chrome, false);
                Piece(design, "Spokes", Spokes(5, r * 0.17f, r * 0.52f, r * 0.2f, r * 0.14f, -0.05f, -0.058f, 0.016f),
                      rim, false);
                Piece(design, "Lip", Annulus(r * 0.92f, r * 1.0f, -0.01f, kRound), rim, false);
                break;
            default:
                Piece(design, "Dish", dish, rim, false);
                Piece(design, "Spokes",
                      Spokes(4, r * 0.17f, r * 0.97f, r * 0.22f, r * 0.16f, -0.016f, -0.028f, 0.02f, 45), Trims().black,
                      false);
                Piece(design, "Ring", Annulus(r * 0.5f, r * 0.6f, -0.026f, 12), Trims().black, false);
                break;
        }
    }
}

}  // namespace cs::carparts
