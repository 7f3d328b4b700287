#pragma once
// Low-poly faces for the car models. Every face has corners of its own, so its normal is
// its own and the facets read under the sun; a face is wound to look the way it is told
// (the renderer culls the back of every face), and one without area is left out.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/vec.h"
#include "engine/render.h"

namespace cs::carmesh {

class MeshBuilder {
public:
    explicit MeshBuilder(Mesh& mesh) : m_(mesh) {}

    // The vertex colour of what is added from now on (for vertex-coloured materials).
    void SetColor(Color c) { color_ = c; }

    // A flat polygon, convex, its corners in order either way round, turned to face `outward`.
    void Face(const std::vector<Vec3>& corners, Vec3 outward);
    // The same with its corners counter-clockwise seen from its front.
    void FaceCcw(const std::vector<Vec3>& corners);
    // A flat polygon that may bend in (star-shaped about its middle), fanned from its middle.
    void Cap(const std::vector<Vec3>& corners, Vec3 outward);
    void Box(Vec3 center, Vec3 size, Quat rotation = {});
    // A prism of `sides` faces along the unit `axis`, centred on `center`; `turn` rotates the
    // facets by that share of one.
    void Cylinder(Vec3 center, Vec3 axis, float radius, float length, int sides, bool caps = true, float turn = 0);
    // A convex outline of (z, y) points extruded along x from x0 to x1, with both ends capped.
    void ExtrudeX(const std::vector<Vec2>& zy, float x0, float x1) { ExtrudeX(zy, {x0, x1}); }
    // The same through stations xs (rising), each lifted by lift(x): a part lying on a
    // curved deck.
    void ExtrudeX(const std::vector<Vec2>& zy, const std::vector<float>& xs,
                  const std::function<float(float)>& lift = nullptr);
    // An outline of (x, radius) points turned about the x axis through `center`; each face
    // looks away from `inside`, a point of the outline's plane (x, radius).
    void Revolve(Vec3 center, const std::vector<Vec2>& outline, int segments, Vec2 inside, float turn = 0);
    // A ring of `segments` tubes of `sides` faces about the unit `axis`.
    void Torus(Vec3 center, Vec3 axis, float radius, float tube, int segments, int sides);

private:
    Mesh& m_;
    Color color_ = Color::White();
};

// Rings of equal size, each counter-clockwise seen from the front (+z), from the front
// backwards, joined by quads: `pick` says which builder takes the quad between points j and
// j+1 of rings s and s+1 (nullptr: none).
using Picker = std::function<MeshBuilder*(size_t ring, size_t edge)>;
void Loft(const std::vector<std::vector<Vec3>>& rings, const Picker& pick);

// A point `distance` in from corner i of a convex polygon, along the corner's bisector
// (never past the polygon's middle): the corners of a window set into its panel.
std::vector<Vec3> Inset(const std::vector<Vec3>& corners, float distance);

// The polygon without corners closer than 5 mm to the one before.
std::vector<Vec3> Distinct(const std::vector<Vec3>& corners);

}  // namespace cs::carmesh
