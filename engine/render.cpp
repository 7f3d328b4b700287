/*
 * Computes camera matrices and picking rays, and builds materials and simple procedural meshes.
 * The camera stores no matrices: each call derives them from the transform and lens fields, and
 * picking inverts their product. The mesh builders append faces through two helpers that give each
 * face its own vertices, so edges shade hard, and call Touch once the geometry is in place so that
 * the renderer uploads it again.
 */
#include "engine/render.h"

#include "core/math.h"
#include "engine/game_object.h"

namespace cs {

std::shared_ptr<Material> MakeMaterial(const char* name, Color color, const char* texture, float gloss) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = color;
    m->texture = texture;
    m->gloss = gloss;
    return m;
}

Mat4 Camera::ViewMatrix() const {
    const Vec3 eye = transform().position();
    const Quat rot = transform().rotation();
    return Mat4::LookAt(eye, eye + rot.forward(), rot.up());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    return Mat4::Perspective(fieldOfViewDeg, aspect, nearClip, farClip);
}

void Camera::ScreenPointToRay(Vec2 screenPoint, Vec2 screenSize, Vec3& origin, Vec3& direction) const {
    const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1;
    const Mat4 inverse = (ProjectionMatrix(aspect) * ViewMatrix()).inverse();
    // Maps pixels to -1..1, with y flipped because pixel rows grow downward: on an 800 x 600
    // screen, (200, 150) gives nx = -0.5 and ny = 0.5. A screen without size falls back to the
    // centre.
    const float nx = screenSize.x > 0 ? 2 * screenPoint.x / screenSize.x - 1 : 0;
    const float ny = screenSize.y > 0 ? 1 - 2 * screenPoint.y / screenSize.y : 0;
    // The ray starts on the near plane, not at the eye, so distances along it count from there.
    const Vec3 nearPoint = inverse.TransformPoint({nx, ny, -1});
    const Vec3 farPoint = inverse.TransformPoint({nx, ny, 1});
    origin = nearPoint;
    direction = (farPoint - nearPoint).normalized();
}

namespace meshes {

namespace {
// Corners go round the face: the triangles are a b c and a c d, so with base 4 the indices are 4 5
// 6 4 6 7. The normal is stored as given, not checked against that winding.
void AddQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n, Vec2 uvScale = {1, 1}) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, {0, 0}});
    m.vertices.push_back({b, n, {uvScale.x, 0}});
    m.vertices.push_back({c, n, {uvScale.x, uvScale.y}});
    m.vertices.push_back({d, n, {0, uvScale.y}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
void AddTriangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 n = Cross(b - a, c - a).normalized();
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, {0, 0}});
    m.vertices.push_back({b, n, {1, 0}});
    m.vertices.push_back({c, n, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}
}  // namespace

void AppendBox(Mesh& m, Vec3 c, Vec3 size, Quat r) {
    const Vec3 h = size * 0.5f;
    // Signs of -1 or 1 pick a corner, which is scaled by the half size, rotated, then moved;
    // normals are only rotated.
    auto p = [&](float x, float y, float z) { return c + r.Rotate({x * h.x, y * h.y, z * h.z}); };
    auto n = [&](float x, float y, float z) { return r.Rotate({x, y, z}); };
    // Counter-clockwise seen from outside.
    AddQuad(m, p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), n(0, 0, 1));
    AddQuad(m, p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), n(0, 0, -1));
    AddQuad(m, p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), n(1, 0, 0));
    AddQuad(m, p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), n(-1, 0, 0));
    AddQuad(m, p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1), n(0, 1, 0));
    AddQuad(m, p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), n(0, -1, 0));
    m.Touch();
}

std::shared_ptr<Mesh> Box(Vec3 size) {
    auto m = std::make_shared<Mesh>();
    AppendBox(*m, {}, size);
    return m;
}

std::shared_ptr<Mesh> Cylinder(float radius, float width, int sides) {
    auto m = std::make_shared<Mesh>();
    const float hw = width * 0.5f;
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vec3 p0{0, std::cos(a0) * radius, std::sin(a0) * radius};
        const Vec3 p1{0, std::cos(a1) * radius, std::sin(a1) * radius};
        // One normal at the middle angle serves the whole facet, which makes it flat-shaded.
        const Vec3 n = Vec3{0, std::cos((a0 + a1) / 2), std::sin((a0 + a1) / 2)};
        AddQuad(*m, p0 + Vec3{hw, 0, 0}, p0 + Vec3{-hw, 0, 0}, p1 + Vec3{-hw, 0, 0}, p1 + Vec3{hw, 0, 0}, n);
        AddTriangle(*m, Vec3{hw, 0, 0}, p0 + Vec3{hw, 0, 0}, p1 + Vec3{hw, 0, 0});
        // p1 and p0 trade places against the other cap, since AddTriangle takes the normal from
        // the winding and this cap must face -X.
        AddTriangle(*m, Vec3{-hw, 0, 0}, p1 + Vec3{-hw, 0, 0}, p0 + Vec3{-hw, 0, 0});
    }
    m->Touch();
    return m;
}

std::shared_ptr<Mesh> Ramp(Vec3 size) {
    auto m = std::make_shared<Mesh>();
    const float hx = size.x / 2, hz = size.z / 2, y = size.y;
    const Vec3 a{-hx, 0, -hz}, b{hx, 0, -hz}, c{hx, y, hz}, d{-hx, y, hz}, e{hx, 0, hz}, f{-hx, 0, hz};
    AddQuad(*m, a, d, c, b, Cross(d - a, b - a).normalized() * -1.0f);
    AddQuad(*m, f, e, c, d, {0, 0, 1});
    AddTriangle(*m, b, c, e);
    AddTriangle(*m, a, f, d);
    AddQuad(*m, a, b, e, f, {0, -1, 0});
    m->Touch();
    return m;
}

std::shared_ptr<Mesh> Plane(float sizeX, float sizeZ, float tile) {
    auto m = std::make_shared<Mesh>();
    const float hx = sizeX / 2, hz = sizeZ / 2;
    // With tile 4, a 40 m side gets uv 0 to 10; tile must not be zero.
    AddQuad(*m, {-hx, 0, hz}, {hx, 0, hz}, {hx, 0, -hz}, {-hx, 0, -hz}, {0, 1, 0}, {sizeX / tile, sizeZ / tile});
    m->Touch();
    return m;
}

}  // namespace meshes
}  // namespace cs
