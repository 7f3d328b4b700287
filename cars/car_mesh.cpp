/*
 * Turns boxes, prisms, revolved outlines and lofted rings into flat-shaded triangles. The solids
 * pass their polygons to Face, which picks the winding from a rough outward direction and hands on
 * to FaceCcw, the one place here that writes vertices and indices. Loft goes straight to FaceCcw,
 * so its rings have to be in the right order already. A builder holds its mesh by reference, so
 * the mesh must outlive it.
 */
#include "cars/car_mesh.h"

#include <algorithm>
#include <cmath>

namespace cs::carmesh {

namespace {

// Newell's normal: right for any planar polygon, also one with a corner repeated.
Vec3 NormalOf(const std::vector<Vec3>& p) {
    // The sum is left unnormalized: its length is twice the polygon's area, which FaceCcw uses to
    // spot empty faces. The unit square (0,0), (1,0), (1,1), (0,1) in the xy plane gives (0, 0,
    // 2), and a repeated corner adds zero.
    Vec3 n;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec3 a = p[i], b = p[(i + 1) % p.size()];
        n += Vec3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
    }
    return n;
}

Vec3 Centre(const std::vector<Vec3>& p) {
    Vec3 c;
    for (const Vec3& v : p) c += v;
    return c / static_cast<float>(p.size());
}

// Any unit vector square to the unit `axis`, and the one square to both.
void Across(Vec3 axis, Vec3& u, Vec3& v) {
    // Crossing with a nearly parallel helper would give almost zero, so an axis within about 26
    // degrees of vertical takes Right instead of Up.
    const Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3::Up() : Vec3::Right();
    u = Cross(helper, axis).normalized();
    v = Cross(axis, u);
}

}  // namespace

std::vector<Vec3> Distinct(const std::vector<Vec3>& corners) {
    std::vector<Vec3> out;
    // Points are measured against the last one kept, not the last one read, so a run of tiny steps
    // still yields a corner once it has gone 5 mm. The second loop drops end points that close
    // back onto the first.
    for (const Vec3& p : corners)
        if (out.empty() || Distance(out.back(), p) > 0.005f) out.push_back(p);
    while (out.size() > 1 && Distance(out.front(), out.back()) <= 0.005f) out.pop_back();
    return out;
}

void MeshBuilder::FaceCcw(const std::vector<Vec3>& given) {
    const std::vector<Vec3> p = Distinct(given);
    if (p.size() < 3) return;
    const Vec3 n = NormalOf(p);
    // n is twice the area long, so this drops faces under about 5e-6 square metres before a
    // near-zero vector is normalized.
    if (n.lengthSquared() < 1e-10f) return;  // no area
    const Vec3 normal = n.normalized();
    const auto base = static_cast<uint32_t>(m_.vertices.size());
    for (const Vec3& v : p) m_.vertices.push_back({v, normal, {0, 0}, color_});
    // A fan from the first corner, which is why the polygon must be convex: a quad with base 8
    // gives 8 9 10 and 8 10 11.
    for (uint32_t i = 1; i + 1 < p.size(); ++i) m_.indices.insert(m_.indices.end(), {base, base + i, base + i + 1});
    m_.Touch();
}

void MeshBuilder::Face(const std::vector<Vec3>& corners, Vec3 outward) {
    // Just the sign is used, so `outward` needs no unit length and may be well off the true
    // normal, as long as it lies on the right side.
    if (Dot(NormalOf(corners), outward) >= 0) return FaceCcw(corners);
    FaceCcw(std::vector<Vec3>(corners.rbegin(), corners.rend()));
}

void MeshBuilder::Cap(const std::vector<Vec3>& given, Vec3 outward) {
    const std::vector<Vec3> p = Distinct(given);
    if (p.size() < 3) return;
    const Vec3 mid = Centre(p);
    for (size_t i = 0; i < p.size(); ++i) Face({mid, p[i], p[(i + 1) % p.size()]}, outward);
}

void MeshBuilder::Box(Vec3 c, Vec3 size, Quat q) {
    const Vec3 h = size * 0.5f;
    auto p = [&](float x, float y, float z) { return c + q.Rotate({x * h.x, y * h.y, z * h.z}); };
    const Vec3 axes[3] = {q.Rotate(Vec3::Right()), q.Rotate(Vec3::Up()), q.Rotate(Vec3::Forward())};
    for (float s : {-1.0f, 1.0f}) {
        Face({p(s, -1, -1), p(s, 1, -1), p(s, 1, 1), p(s, -1, 1)}, axes[0] * s);
        Face({p(-1, s, -1), p(1, s, -1), p(1, s, 1), p(-1, s, 1)}, axes[1] * s);
        Face({p(-1, -1, s), p(1, -1, s), p(1, 1, s), p(-1, 1, s)}, axes[2] * s);
    }
}

void MeshBuilder::Cylinder(Vec3 c, Vec3 axis, float radius, float length, int sides, bool caps, float turn) {
    Vec3 u, v;
    Across(axis, u, v);
    const Vec3 half = axis * (length * 0.5f);
    std::vector<Vec3> front, back;
    for (int i = 0; i < sides; ++i) {
        // `turn` counts in facets: with 8 sides, 0.5 starts the ring at 22.5 degrees.
        const float a = 2 * kPi * (static_cast<float>(i) + turn) / static_cast<float>(sides);
        const Vec3 d = u * std::cos(a) + v * std::sin(a);
        front.push_back(c + half + d * radius);
        back.push_back(c - half + d * radius);
    }
    for (size_t i = 0; i < front.size(); ++i) {
        const size_t j = (i + 1) % front.size();
        Face({front[i], front[j], back[j], back[i]}, (front[i] + front[j]) * 0.5f - (c + half));
    }
    if (!caps) return;
    Face(front, axis);
    Face(back, -axis);
}

void MeshBuilder::ExtrudeX(const std::vector<Vec2>& zy, const std::vector<float>& xs,
                           const std::function<float(float)>& lift) {
    // The corners' mean lies inside a convex outline, so the way from it to an edge's midpoint
    // points outward.
    Vec2 mid;
    for (Vec2 p : zy) mid = mid + p;
    mid = mid * (1.0f / static_cast<float>(zy.size()));
    auto section = [&](float x) {
        const float up = lift ? lift(x) : 0.0f;
        std::vector<Vec3> ring;
        for (Vec2 p : zy) ring.push_back({x, p.y + up, p.x});
        return ring;
    };
    for (size_t s = 0; s + 1 < xs.size(); ++s) {
        const std::vector<Vec3> a = section(xs[s]), b = section(xs[s + 1]);
        for (size_t i = 0; i < zy.size(); ++i) {
            const size_t j = (i + 1) % zy.size();
            // The outline keeps z in x, hence the swap in the direction below. The lift is left
            // out of it; it shifts a whole section, so the quads stay flat parallelograms.
            const Vec2 e = (zy[i] + zy[j]) * 0.5f - mid;
            Face({a[i], a[j], b[j], b[i]}, {0, e.y, e.x});
        }
    }
    Face(section(xs.front()), {-1, 0, 0});
    Face(section(xs.back()), {1, 0, 0});
}

void MeshBuilder::Revolve(Vec3 c, const std::vector<Vec2>& outline, int segments, Vec2 inside, float turn) {
    for (int s = 0; s < segments; ++s) {
        const float a0 = 2 * kPi * (static_cast<float>(s) + turn) / static_cast<float>(segments);
        const float a1 = 2 * kPi * (static_cast<float>(s + 1) + turn) / static_cast<float>(segments);
        const float am = (a0 + a1) * 0.5f;
        auto at = [&](Vec2 p, float a) { return c + Vec3{p.x, p.y * std::cos(a), p.y * std::sin(a)}; };
        for (size_t i = 0; i + 1 < outline.size(); ++i) {
            const Vec2 p = outline[i], q = outline[i + 1];
            // The outline is not closed from its last point to its first; a closed profile has to
            // repeat its first point.
            const Vec2 away = (p + q) * 0.5f - inside;
            const Vec3 out{away.x, away.y * std::cos(am), away.y * std::sin(am)};
            Face({at(p, a0), at(q, a0), at(q, a1), at(p, a1)}, out);
        }
    }
}

void MeshBuilder::Torus(Vec3 c, Vec3 axis, float radius, float tube, int segments, int sides) {
    Vec3 u, v;
    Across(axis, u, v);
    auto at = [&](int s, int k) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const float b = 2 * kPi * static_cast<float>(k) / static_cast<float>(sides);
        const Vec3 out = u * std::cos(a) + v * std::sin(a);
        return c + out * (radius + tube * std::cos(b)) + axis * (tube * std::sin(b));
    };
    for (int s = 0; s < segments; ++s)
        for (int k = 0; k < sides; ++k) {
            const Vec3 a = at(s, k), b = at(s + 1, k), d = at(s + 1, k + 1), e = at(s, k + 1);
            const float am = 2 * kPi * (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
            const Vec3 core = c + (u * std::cos(am) + v * std::sin(am)) * radius;
            Face({a, b, d, e}, (a + b + d + e) * 0.25f - core);
        }
}

void Loft(const std::vector<std::vector<Vec3>>& rings, const Picker& pick) {
    for (size_t s = 0; s + 1 < rings.size(); ++s) {
        const std::vector<Vec3>& a = rings[s];
        const std::vector<Vec3>& b = rings[s + 1];
        for (size_t j = 0; j < a.size(); ++j) {
            // The last point joins the first, so rings are closed loops. Ring b is read with a's
            // indices and must be as long.
            const size_t k = (j + 1) % a.size();
            // Rings run counter-clockwise seen from the front and the loft runs backwards, so
            // this order is counter-clockwise seen from outside.
            if (MeshBuilder* to = pick(s, j)) to->FaceCcw({a[j], b[j], b[k], a[k]});
        }
    }
}

std::vector<Vec3> Inset(const std::vector<Vec3>& given, float distance) {
    // Near-duplicate corners are merged first, so the result can hold fewer points than were
    // given.
    const std::vector<Vec3> p = Distinct(given);
    const Vec3 mid = Centre(p);
    std::vector<Vec3> out;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec3 prev = (p[(i + p.size() - 1) % p.size()] - p[i]).normalized();
        const Vec3 next = (p[(i + 1) % p.size()] - p[i]).normalized();
        Vec3 bisector = (prev + next).normalized();
        // Moving a corner by distance / sin(half its angle) shifts both its edges in by
        // `distance`: at a square corner 0.05 becomes 0.0707 along the diagonal.
        const float halfAngleSin = std::sqrt(std::max(0.0f, (1 - Dot(prev, next)) * 0.5f));
        float along = halfAngleSin > 1e-3f ? distance / halfAngleSin : distance;
        // On a nearly straight run the two directions cancel and give no bisector, so the corner
        // heads for the middle instead.
        if (bisector.lengthSquared() < 0.5f) bisector = (mid - p[i]).normalized();
        along = std::min(along, Distance(mid, p[i]) * 0.7f);
        out.push_back(p[i] + bisector * along);
    }
    return out;
}

}  // namespace cs::carmesh
