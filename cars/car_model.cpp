#include "cars/car_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/scene.h"
#include "tuning/color_loader.h"
#include "tuning/part_holder.h"
#include "vehicle/wheel_collider.h"

namespace cs {

// One car's proportions. Heights are metres above the ground; z stations are metres from
// the car's centre, + toward the nose.
struct CarShape {
    float length;
    float wheelbase;
    float wheelRadius = 0.33f;
    float wheelWidth = 0.24f;
    float tireOut = 0.03f;  // how far the tires stand out of the body: the stance
    float clearance = 0.16f;
    float noseHeight, hoodHeight, beltHeight, deckHeight, tailHeight, roofHeight;
    float cowlZ, roofFrontZ, roofRearZ, rearBaseZ;  // windshield base, roof, rear window base
    float roofWidth = 0.78f;                        // share of the body's half width
    float noseTaper = 0.9f, tailTaper = 0.94f;
    Color paint, rim;
    bool softTop = false;
};

namespace {
// The seven garage cars, in catalog order: Hatch, Coupe, Roadster, Sedan, Sport, Muscle, Super.
// clang-format off
const std::array<CarShape, kCarModelCount> kShapes{{
    {4.0f, 2.50f, 0.32f, 0.22f, 0.08f, 0.17f, 0.50f, 0.80f, 0.93f, 0.98f, 0.96f, 1.44f, 0.80f, 0.15f, -1.55f, -1.90f,
     0.82f, 0.9f, 0.96f, Color::Rgb(214, 38, 38), Color::Rgb(200, 204, 210)},
    {4.1f, 2.55f, 0.33f, 0.24f, 0.08f, 0.15f, 0.45f, 0.72f, 0.87f, 0.90f, 0.88f, 1.30f, 0.55f, -0.15f, -0.95f, -1.60f,
     0.78f, 0.88f, 0.92f, Color::Rgb(238, 238, 232), Color::Rgb(196, 150, 60)},
    {4.1f, 2.55f, 0.33f, 0.24f, 0.09f, 0.14f, 0.42f, 0.68f, 0.80f, 0.84f, 0.84f, 1.17f, 0.25f, -0.25f, -0.70f, -1.05f,
     0.74f, 0.86f, 0.92f, Color::Rgb(34, 104, 214), Color::Rgb(210, 212, 218), true},
    {4.5f, 2.70f, 0.33f, 0.23f, 0.07f, 0.17f, 0.55f, 0.82f, 0.96f, 1.00f, 0.98f, 1.45f, 0.90f, 0.22f, -0.95f, -1.45f,
     0.80f, 0.92f, 0.95f, Color::Rgb(28, 46, 104), Color::Rgb(190, 194, 200)},
    {4.3f, 2.60f, 0.34f, 0.26f, 0.10f, 0.13f, 0.42f, 0.70f, 0.86f, 0.93f, 0.92f, 1.27f, 0.45f, -0.20f, -0.90f, -1.50f,
     0.74f, 0.86f, 0.94f, Color::Rgb(244, 118, 18), Color::Rgb(30, 30, 34)},
    {4.6f, 2.75f, 0.35f, 0.28f, 0.12f, 0.16f, 0.60f, 0.88f, 0.96f, 0.97f, 0.96f, 1.34f, 0.30f, -0.25f, -1.05f, -1.60f,
     0.76f, 0.95f, 0.97f, Color::Rgb(36, 110, 70), Color::Rgb(225, 228, 232)},
    {4.4f, 2.65f, 0.34f, 0.27f, 0.10f, 0.12f, 0.38f, 0.60f, 0.80f, 0.92f, 0.90f, 1.14f, 0.95f, 0.15f, -0.55f, -1.65f,
     0.72f, 0.84f, 0.96f, Color::Rgb(250, 200, 24), Color::Rgb(24, 24, 28)},
}};
// clang-format on

// Measured from the wheel objects the vehicle made, or from the shape when there are none.
struct Layout {
    float groundY;    // car-local height of the ground under the tires
    float trackHalf;  // wheel centre from the middle, m
    float halfWidth;  // body half width at the wheels
};

std::shared_ptr<Material> MakeMaterial(const char* name, Color color, float gloss, bool unlit = false) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = color;
    m->gloss = gloss;
    m->unlit = unlit;
    return m;
}

struct Trim {
    std::shared_ptr<Material> black = MakeMaterial("trim", Color::Rgb(28, 30, 34), 0.35f);
    std::shared_ptr<Material> glass = MakeMaterial("glass", Color::Rgb(34, 44, 58), 0.75f);
    std::shared_ptr<Material> rubber = MakeMaterial("rubber", Color::Rgb(36, 36, 40), 0.08f);
    std::shared_ptr<Material> dish = MakeMaterial("rim_dish", Color::Rgb(52, 54, 60), 0.4f);
    std::shared_ptr<Material> chrome = MakeMaterial("chrome", Color::Rgb(210, 214, 220), 0.9f);
    std::shared_ptr<Material> headlight = MakeMaterial("headlight", Color::Rgb(255, 246, 220), 0, true);
    std::shared_ptr<Material> taillight = MakeMaterial("taillight", Color::Rgb(220, 24, 30), 0, true);
    std::shared_ptr<Material> amber = MakeMaterial("foglight", Color::Rgb(255, 196, 60), 0, true);
    std::shared_ptr<Material> softTop = MakeMaterial("soft_top", Color::Rgb(40, 38, 40), 0.05f);
    std::shared_ptr<Material> stripe = MakeMaterial("stripe", Color::Rgb(245, 245, 245), 0.5f);
};
const Trim& Trims() {
    static const Trim trim;
    return trim;
}

int ClampIndex(int carIndex) { return carIndex >= 0 && carIndex < kCarModelCount ? carIndex : 0; }

// ---- mesh building ---------------------------------------------------------------------

void AddQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside) {
    Vec3 n = Cross(b - a, c - a).normalized();
    if (Dot(n, (a + b + c + d) * 0.25f - inside) < 0) {
        std::swap(b, d);
        n = -n;
    }
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, {0, 0}});
    m.vertices.push_back({b, n, {1, 0}});
    m.vertices.push_back({c, n, {1, 1}});
    m.vertices.push_back({d, n, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

Vec3 Centroid(const std::vector<Vec3>& ring) {
    Vec3 c;
    for (const Vec3& p : ring) c += p;
    return c / static_cast<float>(ring.size());
}

// Joins rings of equal size with flat quads (the facets are the low-poly look). `keep`
// chooses faces by their normal, so one loft can be split between paint and glass.
void Loft(Mesh& m, const std::vector<std::vector<Vec3>>& rings, bool closed, bool caps,
          const std::function<bool(Vec3)>& keep = nullptr) {
    const size_t n = rings.front().size();
    Mesh all;
    for (size_t s = 0; s + 1 < rings.size(); ++s) {
        const Vec3 inside = (Centroid(rings[s]) + Centroid(rings[s + 1])) * 0.5f;
        for (size_t j = 0; j < (closed ? n : n - 1); ++j) {
            const size_t k = (j + 1) % n;
            AddQuad(all, rings[s][j], rings[s][k], rings[s + 1][k], rings[s + 1][j], inside);
        }
    }
    if (caps)
        for (size_t end : {size_t{0}, rings.size() - 1}) {
            const std::vector<Vec3>& ring = rings[end];
            const Vec3 c = Centroid(ring);
            const Vec3 inside = Centroid(rings[end == 0 ? 1 : end - 1]);
            for (size_t j = 0; j < n; ++j) AddQuad(all, c, ring[j], ring[(j + 1) % n], c, inside);
        }
    for (size_t q = 0; q < all.indices.size() / 6; ++q) {
        if (keep && !keep(all.vertices[q * 4].normal)) continue;
        const auto base = static_cast<uint32_t>(m.vertices.size());
        for (size_t v = 0; v < 4; ++v) m.vertices.push_back(all.vertices[q * 4 + v]);
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m.Touch();
}

// Cross-section of the lower body: a faceted box with chamfered shoulders and sills.
std::vector<Vec3> BodyRing(float z, float hw, float bottom, float top) {
    const float h = top - bottom;
    return {{-0.9f * hw, bottom, z}, {-hw, bottom + 0.3f * h, z}, {-hw, bottom + 0.72f * h, z}, {-0.86f * hw, top, z},
            {0.86f * hw, top, z},    {hw, bottom + 0.72f * h, z}, {hw, bottom + 0.3f * h, z},   {0.9f * hw, bottom, z}};
}

std::shared_ptr<Mesh> BoxesMesh(const std::vector<std::array<Vec3, 2>>& boxes, Quat rotation = {}) {
    auto m = std::make_shared<Mesh>();
    for (const auto& [center, size] : boxes) meshes::AppendBox(*m, rotation.Rotate(center), size, rotation);
    return m;
}

GameObject& Piece(GameObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> material, bool shadows = true) {
    GameObject& o = parent.scene().CreateObject(name, parent);
    auto& r = o.Add<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.material = std::move(material);
    r.castShadows = shadows;
    return o;
}

// Both sides of the car from one list of right-hand boxes.
std::vector<std::array<Vec3, 2>> Mirrored(std::vector<std::array<Vec3, 2>> right) {
    const size_t n = right.size();
    for (size_t i = 0; i < n; ++i) right.push_back({Vec3{-right[i][0].x, right[i][0].y, right[i][0].z}, right[i][1]});
    return right;
}

// ---- the part kinds' meshes ------------------------------------------------------------
// Each dresses the designs of one slot (its row's mesh function, PartKinds() below). A slot
// on the car stands on the ground under the car's middle; a slot on a wheel at the wheel's
// outer face.

GameObject* DesignAt(const std::vector<GameObject*>& designs, size_t design) {
    return design < designs.size() ? designs[design] : nullptr;
}

// Six designs that differ in shape, not only in paint: five spokes, a disc with holes, ten
// fine spokes with a lip, three fat spokes, a deep chrome dish, a cross.
void RimMeshes(const CarLook& car, const std::vector<GameObject*>& designs) {
    const float r = car.shape.wheelRadius;
    auto spokes = [&](int count, float width, float inner, float outer) {
        auto m = std::make_shared<Mesh>();
        for (int i = 0; i < count; ++i) {
            const Quat q = Quat::AngleAxis(360.0f * static_cast<float>(i) / static_cast<float>(count), {1, 0, 0});
            meshes::AppendBox(*m, q.Rotate({0, (inner + outer) * 0.5f, 0}), {0.03f, outer - inner, width}, q);
        }
        return m;
    };
    const auto dish = meshes::Cylinder(r * 0.72f, 0.02f, 16);
    const auto hub = meshes::Cylinder(r * 0.18f, 0.04f, 10);
    const std::shared_ptr<Material>& rim = car.rimPaint;
    for (int d = 0; d < static_cast<int>(designs.size()); ++d) {
        GameObject& design = *designs[static_cast<size_t>(d)];
        Piece(design, "Dish", d == 4 ? meshes::Cylinder(r * 0.74f, 0.05f, 20) : dish,
              d == 1 || d == 5 ? rim
              : d == 4         ? Trims().chrome
                               : Trims().dish,
              false);
        Piece(design, "Hub", hub, rim, false);
        switch (d) {
            case 0: Piece(design, "Spokes", spokes(5, 0.07f, r * 0.12f, r * 0.7f), rim, false); break;
            case 1: Piece(design, "Holes", spokes(6, 0.06f, r * 0.38f, r * 0.52f), Trims().dish, false); break;
            case 2:
                Piece(design, "Spokes", spokes(10, 0.025f, r * 0.12f, r * 0.7f), rim, false);
                Piece(design, "Lip", spokes(24, 0.07f, r * 0.64f, r * 0.73f), Trims().chrome, false);
                break;
            case 3: Piece(design, "Spokes", spokes(3, 0.16f, r * 0.12f, r * 0.7f), rim, false); break;
            case 4:
                Piece(design, "Spokes", spokes(5, 0.05f, r * 0.12f, r * 0.34f), rim, false);
                Piece(design, "Lip", spokes(28, 0.09f, r * 0.56f, r * 0.74f), rim, false);
                break;
            default:
                Piece(design, "Spokes", spokes(4, 0.1f, r * 0.12f, r * 0.7f), Trims().black, false);
                Piece(design, "Ring", spokes(24, 0.06f, r * 0.5f, r * 0.58f), Trims().black, false);
                break;
        }
    }
}

void MirrorMeshes(const CarLook& car, const std::vector<GameObject*>& designs) {
    const CarShape& s = car.shape;
    const float x = 0.86f * car.halfWidth + 0.05f, y = s.beltHeight + 0.07f, z = s.cowlZ - 0.12f;
    const std::array<std::vector<std::array<Vec3, 2>>, 3> shapes = {{
        {{Vec3{x + 0.04f, y + 0.02f, z}, Vec3{0.13f, 0.09f, 0.06f}}},
        {{Vec3{x + 0.05f, y, z - 0.02f}, Vec3{0.15f, 0.06f, 0.1f}}},
        {{Vec3{x + 0.09f, y + 0.06f, z}, Vec3{0.07f, 0.18f, 0.04f}}},
    }};
    for (int d = 0; d < static_cast<int>(std::min(designs.size(), shapes.size())); ++d) {
        GameObject& design = *designs[static_cast<size_t>(d)];
        Piece(design, "Housing", BoxesMesh(Mirrored(shapes[static_cast<size_t>(d)])),
              d == 2 ? Trims().black : car.paint);
        Piece(design, "Stalk",
              BoxesMesh(Mirrored({{Vec3{x - 0.01f, y - 0.02f, z}, Vec3{0.08f + 0.05f * d, 0.025f, 0.03f}}})),
              Trims().black);
    }
}

void SpoilerMeshes(const CarLook& car, const std::vector<GameObject*>& designs) {
    const float w = car.halfWidth * 1.7f, z = -car.halfLength + 0.16f, y = car.shape.deckHeight;
    if (GameObject* lip = DesignAt(designs, 0))
        Piece(*lip, "Lip", BoxesMesh({{Vec3{0, y + 0.02f, z}, Vec3{w, 0.04f, 0.14f}}}), car.paint);
    if (GameObject* duck = DesignAt(designs, 1)) {
        auto ramp = meshes::Ramp({w, 0.11f, 0.34f});
        GameObject& tail = Piece(*duck, "Ducktail", ramp, car.paint);
        tail.transform.localPosition = {0, y - 0.005f, z + 0.02f};
        tail.transform.localRotation = Quat::Euler(0, 180, 0);
    }
    if (GameObject* wing = DesignAt(designs, 2)) {
        const float wy = y + 0.26f;
        Piece(*wing, "Uprights",
              BoxesMesh(Mirrored({{Vec3{w * 0.32f, y + 0.12f, z - 0.02f}, Vec3{0.04f, 0.26f, 0.1f}}})), Trims().black);
        Piece(*wing, "Plane", BoxesMesh({{Vec3{0, wy, z - 0.06f}, Vec3{w * 1.04f, 0.035f, 0.32f}}}), car.paint);
        Piece(*wing, "Plates", BoxesMesh(Mirrored({{Vec3{w * 0.53f, wy, z - 0.06f}, Vec3{0.02f, 0.14f, 0.36f}}})),
              Trims().black);
    }
}

void FrontBumperMeshes(const CarLook& car, const std::vector<GameObject*>& designs) {
    const float L = car.halfLength, hw = car.halfWidth * car.shape.noseTaper, c = car.shape.clearance;
    if (GameObject* stock = DesignAt(designs, 0)) {
        Piece(*stock, "Bumper", BoxesMesh({{Vec3{0, c + 0.08f, L + 0.02f}, Vec3{hw * 1.96f, 0.13f, 0.1f}}}), car.paint);
        Piece(*stock, "Intake", BoxesMesh({{Vec3{0, c + 0.07f, L + 0.072f}, Vec3{hw * 0.9f, 0.06f, 0.01f}}}),
              Trims().black);
    }
    if (GameObject* splitter = DesignAt(designs, 1)) {
        Piece(*splitter, "Bumper", BoxesMesh({{Vec3{0, c + 0.1f, L + 0.03f}, Vec3{hw * 1.98f, 0.16f, 0.12f}}}),
              car.paint);
        Piece(*splitter, "Splitter", BoxesMesh({{Vec3{0, c + 0.01f, L + 0.06f}, Vec3{hw * 2.04f, 0.025f, 0.26f}}}),
              Trims().black);
        Piece(*splitter, "Canards",
              BoxesMesh(Mirrored({{Vec3{hw * 0.92f, c + 0.14f, L + 0.06f}, Vec3{0.16f, 0.02f, 0.1f}}})), Trims().black);
    }
    if (GameObject* rally = DesignAt(designs, 2)) {
        Piece(*rally, "Bumper", BoxesMesh({{Vec3{0, c + 0.08f, L + 0.02f}, Vec3{hw * 1.9f, 0.13f, 0.1f}}}),
              Trims().black);
        Piece(*rally, "Bar",
              BoxesMesh({{Vec3{0, c + 0.24f, L + 0.12f}, Vec3{hw * 1.5f, 0.04f, 0.04f}},
                         {Vec3{hw * 0.5f, c + 0.14f, L + 0.1f}, Vec3{0.04f, 0.24f, 0.04f}},
                         {Vec3{-hw * 0.5f, c + 0.14f, L + 0.1f}, Vec3{0.04f, 0.24f, 0.04f}}}),
              Trims().chrome);
        Piece(*rally, "FogLights",
              BoxesMesh(Mirrored({{Vec3{hw * 0.3f, c + 0.2f, L + 0.13f}, Vec3{0.12f, 0.1f, 0.05f}}})), Trims().amber,
              false);
    }
}

void RearBumperMeshes(const CarLook& car, const std::vector<GameObject*>& designs) {
    const float L = car.halfLength, hw = car.halfWidth * car.shape.tailTaper, c = car.shape.clearance;
    const auto exhausts = [&](int count, float x0, float spacing) {
        auto m = std::make_shared<Mesh>();
        for (int i = 0; i < count; ++i)
            meshes::AppendBox(*m, {x0 + spacing * static_cast<float>(i), c + 0.06f, -L - 0.06f}, {0.08f, 0.08f, 0.14f});
        return m;
    };
    if (GameObject* stock = DesignAt(designs, 0)) {
        Piece(*stock, "Bumper", BoxesMesh({{Vec3{0, c + 0.09f, -L - 0.02f}, Vec3{hw * 1.96f, 0.14f, 0.1f}}}),
              car.paint);
        Piece(*stock, "Exhaust", exhausts(1, -hw * 0.6f, 0), Trims().chrome);
    }
    if (GameObject* diffuser = DesignAt(designs, 1)) {
        Piece(*diffuser, "Bumper", BoxesMesh({{Vec3{0, c + 0.11f, -L - 0.02f}, Vec3{hw * 1.96f, 0.12f, 0.1f}}}),
              car.paint);
        std::vector<std::array<Vec3, 2>> fins = {{Vec3{0, c + 0.02f, -L - 0.06f}, Vec3{hw * 1.5f, 0.03f, 0.2f}}};
        for (int i = -2; i <= 2; ++i)
            fins.push_back({Vec3{static_cast<float>(i) * hw * 0.3f, c + 0.06f, -L - 0.07f}, Vec3{0.02f, 0.08f, 0.18f}});
        Piece(*diffuser, "Diffuser", BoxesMesh(fins), Trims().black);
        Piece(*diffuser, "Exhausts", exhausts(2, -0.09f, 0.18f), Trims().chrome);
    }
    if (GameObject* quad = DesignAt(designs, 2)) {
        Piece(*quad, "Bumper", BoxesMesh({{Vec3{0, c + 0.09f, -L - 0.03f}, Vec3{hw * 2.0f, 0.15f, 0.12f}}}),
              Trims().black);
        Piece(*quad, "Exhausts", exhausts(4, -hw * 0.75f, hw * 0.5f), Trims().chrome);
    }
}

void SidePanelMeshes(const CarLook& car, const std::vector<GameObject*>& designs) {
    const CarShape& s = car.shape;
    const float x = car.halfWidth, c = s.clearance, len = car.wheelbase - 2 * s.wheelRadius - 0.15f;
    if (GameObject* rocker = DesignAt(designs, 0))
        Piece(*rocker, "Rocker", BoxesMesh(Mirrored({{Vec3{x - 0.02f, c + 0.04f, 0}, Vec3{0.05f, 0.07f, len}}})),
              Trims().black);
    if (GameObject* skirt = DesignAt(designs, 1))
        Piece(*skirt, "Skirt", BoxesMesh(Mirrored({{Vec3{x + 0.005f, c + 0.03f, 0}, Vec3{0.07f, 0.14f, len + 0.1f}}})),
              car.paint);
    if (GameObject* stripes = DesignAt(designs, 2)) {
        Piece(*stripes, "Skirt", BoxesMesh(Mirrored({{Vec3{x + 0.005f, c + 0.03f, 0}, Vec3{0.07f, 0.12f, len}}})),
              Trims().black);
        const float y = (s.beltHeight + c) * 0.5f + 0.05f;
        Piece(*stripes, "Stripe", BoxesMesh(Mirrored({{Vec3{x + 0.004f, y, 0}, Vec3{0.01f, 0.06f, s.length * 0.8f}}})),
              Trims().stripe, false);
    }
}

void BodyKitMeshes(const CarLook& car, const std::vector<GameObject*>& designs) {
    const CarShape& s = car.shape;
    const float x = car.halfWidth, r = s.wheelRadius, zf = car.wheelbase * 0.5f;
    auto arches = [&](float out, float thick, float y) {
        return BoxesMesh(Mirrored({{Vec3{x + out, y, zf}, Vec3{thick, 0.07f, 2 * r * 1.25f}},
                                   {Vec3{x + out, y, -zf}, Vec3{thick, 0.07f, 2 * r * 1.25f}}}));
    };
    if (GameObject* trims = DesignAt(designs, 0))
        Piece(*trims, "Arches", arches(0.0f, 0.03f, 2 * r + 0.04f), Trims().black);
    if (GameObject* wide = DesignAt(designs, 1)) {
        Piece(*wide, "Flares", arches(0.05f, 0.1f, 2 * r + 0.02f), car.paint);
        Piece(*wide, "FlareEdges", arches(0.08f, 0.05f, 2 * r - 0.04f), Trims().black);
    }
    if (GameObject* scoops = DesignAt(designs, 2)) {
        const float hoodZ = (car.halfLength + s.cowlZ) * 0.5f, hoodY = (s.hoodHeight + s.beltHeight) * 0.5f;
        GameObject& scoop = Piece(*scoops, "HoodScoop", meshes::Ramp({0.5f, 0.1f, 0.5f}), car.paint);
        scoop.transform.localPosition = {0, hoodY, hoodZ};
        scoop.transform.localRotation = Quat::Euler(0, 180, 0);
        Piece(*scoops, "ScoopMouth", BoxesMesh({{Vec3{0, hoodY + 0.05f, hoodZ - 0.255f}, Vec3{0.42f, 0.07f, 0.02f}}}),
              Trims().black);
        Piece(*scoops, "RoofFin",
              BoxesMesh({{Vec3{0, s.roofHeight + 0.03f, (s.roofFrontZ + s.roofRearZ) * 0.5f},
                          Vec3{0.05f, 0.06f, std::abs(s.roofFrontZ - s.roofRearZ) * 0.8f}}}),
              Trims().black);
    }
}

// ---- the car ---------------------------------------------------------------------------

struct WheelPlace {
    const char* name;
    bool left, front;
};
constexpr WheelPlace kWheels[] = {
    {"Wheel_FL", true, true}, {"Wheel_FR", false, true}, {"Wheel_RL", true, false}, {"Wheel_RR", false, false}};

using Designs = std::vector<std::vector<Ref<GameObject>>>;  // entry i: design i's objects

class CarBuilder {
public:
    CarBuilder(GameObject& car, int index)
        : car_(car),
          s_(kShapes[static_cast<size_t>(index)]),
          paint_(CarBodyMaterial(index)),
          rim_(CarRimMaterial(index)) {
        Measure();
    }
    // The body, the shadow stand-in and the wheels' tires.
    void Build();
    // A part kind's slots, its designs (design 0 shown) dressed by its mesh function, and
    // its holder under the car's garage index.
    void AddPart(const PartKind& kind, int index);
    void AddPaintLoaders(int index);

private:
    void Measure();
    void BuildBody();
    void BuildShadowStandIn();
    void BuildSlot(const PartKind& kind, GameObject& parent, Vec3 at, Designs& designs);
    float HalfL() const { return s_.length * 0.5f; }
    CarLook Look() const { return {s_, HalfL(), l_.halfWidth, wheelbase_, paint_, rim_}; }

    GameObject& car_;
    const CarShape& s_;
    std::shared_ptr<Material> paint_, rim_;
    Layout l_{};
    float wheelbase_ = 0;
};

void CarBuilder::Measure() {
    const GameObject* fl = car_.FindChild("Wheel_FL");
    const GameObject* rl = car_.FindChild("Wheel_RL");
    l_.trackHalf = 0.775f;
    l_.groundY = -0.35f - s_.wheelRadius;
    wheelbase_ = s_.wheelbase;
    if (fl && rl) {
        float radius = s_.wheelRadius;
        if (const auto* wc = fl->Get<WheelCollider>()) radius = wc->radius;
        l_.groundY = (fl->transform.localPosition.y + rl->transform.localPosition.y) * 0.5f - radius;
        l_.trackHalf = std::abs(fl->transform.localPosition.x);
        wheelbase_ = fl->transform.localPosition.z - rl->transform.localPosition.z;
    }
    l_.halfWidth = l_.trackHalf + s_.wheelWidth * 0.5f - s_.tireOut;
}

// A dark patch on the ground under the car, darkest under the middle and gone a little past
// the body's outline (a rounded rectangle), for quality levels that draw no shadow map.
void CarBuilder::BuildShadowStandIn() {
    constexpr int kCorners = 24;
    const float rx = l_.halfWidth + 0.35f, rz = HalfL() + 0.45f;
    auto mesh = std::make_shared<Mesh>();
    const Vec3 up = Vec3::Up();
    mesh->vertices.push_back({{0, 0.03f, 0}, up, {0, 0}, Color{0, 0, 0, 0.72f}});
    for (int i = 0; i < kCorners; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kCorners;
        // |cos|^0.5 and |sin|^0.5 with their signs: a superellipse, squarer than an ellipse.
        const float x = std::copysign(std::sqrt(std::fabs(std::cos(a))), std::cos(a));
        const float z = std::copysign(std::sqrt(std::fabs(std::sin(a))), std::sin(a));
        mesh->vertices.push_back({{x * rx * 0.7f, 0.03f, z * rz * 0.8f}, up, {0, 0}, Color{0, 0, 0, 0.6f}});
        mesh->vertices.push_back({{x * rx, 0.03f, z * rz}, up, {0, 0}, Color{0, 0, 0, 0}});
    }
    for (uint32_t i = 0; i < kCorners; ++i) {
        const uint32_t j = (i + 1) % kCorners;
        const uint32_t inner0 = 1 + 2 * i, outer0 = 2 + 2 * i, inner1 = 1 + 2 * j, outer1 = 2 + 2 * j;
        // Wound to face up: the later corner first.
        mesh->indices.insert(mesh->indices.end(), {0, inner1, inner0, inner0, inner1, outer1, inner0, outer1, outer0});
    }
    mesh->Touch();
    auto look = MakeMaterial("shadow_stand_in", Color::White(), 0, true);
    look->transparent = true;
    look->vertexColors = true;
    look->shadowStandIn = true;
    Piece(car_, "ShadowStandIn", mesh, look, false).transform.localPosition = {0, l_.groundY, 0};
}

void CarBuilder::BuildBody() {
    GameObject& body = car_.scene().CreateObject("Body", car_);
    body.transform.localPosition = {0, l_.groundY, 0};
    const float hw = l_.halfWidth, L = HalfL(), c = s_.clearance;
    auto lower = std::make_shared<Mesh>();
    Loft(*lower,
         {BodyRing(L, hw * s_.noseTaper, c + 0.1f, s_.noseHeight), BodyRing(L - 0.28f, hw * 0.98f, c, s_.hoodHeight),
          BodyRing(s_.cowlZ, hw, c, s_.beltHeight), BodyRing(s_.rearBaseZ + 0.05f, hw, c, s_.beltHeight),
          BodyRing(-L + 0.25f, hw * 0.98f, c, s_.deckHeight), BodyRing(-L, hw * s_.tailTaper, c + 0.1f, s_.tailHeight)},
         true, true);
    Piece(body, "Paint", lower, paint_);

    // The greenhouse: flat roof on a tapered cabin; faces that look up are roof, the rest glass.
    const float belt = s_.beltHeight, roof = s_.roofHeight, base = 0.86f * hw, top = s_.roofWidth * hw;
    auto ring = [&](float z, float y, float w) {
        return std::vector<Vec3>{{-base, belt, z}, {-w, y, z}, {w, y, z}, {base, belt, z}};
    };
    const std::vector<std::vector<Vec3>> cabin = {ring(s_.cowlZ, belt + 0.01f, base * 0.97f),
                                                  ring(s_.roofFrontZ, roof, top), ring(s_.roofRearZ, roof, top),
                                                  ring(s_.rearBaseZ, belt + 0.01f, base * 0.97f)};
    auto roofMesh = std::make_shared<Mesh>(), glassMesh = std::make_shared<Mesh>();
    Loft(*roofMesh, cabin, false, false, [](Vec3 n) { return n.y > 0.9f; });
    Loft(*glassMesh, cabin, false, false, [](Vec3 n) { return n.y <= 0.9f; });
    Piece(body, "Roof", roofMesh, s_.softTop ? Trims().softTop : paint_);
    Piece(body, "Glass", glassMesh, Trims().glass);

    const float lightX = hw * s_.noseTaper * 0.62f, tailX = hw * s_.tailTaper * 0.7f;
    Piece(body, "Headlights",
          BoxesMesh(Mirrored({{Vec3{lightX, s_.noseHeight - 0.07f, L + 0.005f}, Vec3{0.34f, 0.08f, 0.04f}}})),
          Trims().headlight, false);
    Piece(body, "Grille", BoxesMesh({{Vec3{0, c + 0.2f, L + 0.004f}, Vec3{hw * 0.7f, 0.09f, 0.03f}}}), Trims().black);
    Piece(body, "Taillights",
          BoxesMesh(Mirrored({{Vec3{tailX, s_.tailHeight - 0.07f, -L - 0.005f}, Vec3{0.36f, 0.07f, 0.04f}}})),
          Trims().taillight, false);
    // Dark wheel wells behind the tires, so the arches read from the side.
    const float r = s_.wheelRadius;
    Piece(body, "Wells",
          BoxesMesh(
              Mirrored({{Vec3{hw - 0.06f, r + 0.02f, wheelbase_ * 0.5f}, Vec3{0.14f, 2 * r * 0.9f, 2 * r * 1.15f}},
                        {Vec3{hw - 0.06f, r + 0.02f, -wheelbase_ * 0.5f}, Vec3{0.14f, 2 * r * 0.9f, 2 * r * 1.15f}}})),
          Trims().black, false);
}

void CarBuilder::BuildSlot(const PartKind& kind, GameObject& parent, Vec3 at, Designs& designs) {
    GameObject& slot = parent.scene().CreateObject(kind.slotName, parent);
    slot.transform.localPosition = at;
    std::vector<GameObject*> made;
    for (int d = 0; d < kind.designCount(); ++d) {
        GameObject& design = slot.scene().CreateObject(PartDesignName(kind, d), slot);
        design.SetActive(d == 0);
        made.push_back(&design);
        designs[static_cast<size_t>(d)].push_back(design);
    }
    if (kind.mesh) kind.mesh(Look(), made);
}

void CarBuilder::AddPart(const PartKind& kind, int index) {
    Designs designs(static_cast<size_t>(kind.designCount()));
    if (kind.onWheels) {
        for (const WheelPlace& w : kWheels)
            if (GameObject* wheel = car_.FindChild(w.name))
                BuildSlot(kind, *wheel, {(w.left ? -1.0f : 1.0f) * (s_.wheelWidth * 0.5f + 0.006f), 0, 0}, designs);
    } else {
        BuildSlot(kind, car_, {0, l_.groundY, 0}, designs);
    }
    auto& holder = car_.Add<PartHolder>(kind);
    holder.carID = index;
    holder.designs = std::move(designs);
}

// The paint loaders of the body and the rims, under the car's garage index.
void CarBuilder::AddPaintLoaders(int index) {
    auto paint = [&](PaintLoader& loader, std::shared_ptr<Material> material) {
        loader.Colors = PaintColors();
        loader.mat = std::move(material);
        loader.CarID = std::to_string(index);
    };
    paint(car_.Add<ColorLoader>(), paint_);
    paint(car_.Add<ColorLoaderRims>(), rim_);
}

void CarBuilder::Build() {
    BuildBody();
    BuildShadowStandIn();
    for (const WheelPlace& w : kWheels) {
        GameObject* wheel = car_.FindChild(w.name);
        if (!wheel) {
            // A car without wheel objects (a showroom model) still gets its wheels.
            wheel = &car_.scene().CreateObject(w.name, car_);
            wheel->transform.localPosition = {w.left ? -l_.trackHalf : l_.trackHalf, l_.groundY + s_.wheelRadius,
                                              w.front ? wheelbase_ * 0.5f : -wheelbase_ * 0.5f};
        }
        Piece(*wheel, "Tire", meshes::Cylinder(s_.wheelRadius, s_.wheelWidth, 16), Trims().rubber);
    }
}

}  // namespace

// The part kinds, in ItemType order, spelled as the game spells them. The prices fit the
// first track's pay (docs/economy.md): design 0, the stock part, is free.
const std::vector<PartKind>& PartKinds() {
    // clang-format off
    static const std::vector<PartKind> kinds = {
        {.type = ItemType::Ring, .keys = WordsOf(ItemType::Ring),
         .holderType = "T_Rings", .selectorType = "T_RingSelection", .selectOp = "SelectRing",
         .designField = "Ring", .fieldPerDesign = true, .locksField = "ringLocks", .priceTextsField = "ringPriceTexts",
         .slotName = "Rims", .designName = "Ring",
         .prices = {0, 1200, 1800, 2400, 3300, 4500}, .shopSounds = true, .onWheels = true, .hiddenBeforeFit = 6,
         .mesh = &RimMeshes},
        {.type = ItemType::Mirror, .keys = WordsOf(ItemType::Mirror),
         .holderType = "T_Mirror", .selectorType = "T_MirrorSelection", .selectOp = "SelectMirror",
         .designField = "Mirrors", .fieldPerDesign = false, .locksField = "mirrorLocks",
         .priceTextsField = "mirrorPriceTexts", .slotName = "Mirrors", .designName = "Mirror",
         .prices = {0, 750, 1350}, .shopSounds = true, .onWheels = false, .hiddenBeforeFit = 0,
         .mesh = &MirrorMeshes},
        {.type = ItemType::Spoiler, .keys = WordsOf(ItemType::Spoiler),
         .holderType = "T_Spoiler", .selectorType = "T_SpoilerSelection", .selectOp = "SelectSpoiler",
         .designField = "Spoilers", .fieldPerDesign = false, .locksField = "spoilerLocks",
         .priceTextsField = "spoilerPriceTexts", .slotName = "Spoilers", .designName = "Spoiler",
         .prices = {0, 2250, 3750}, .shopSounds = true, .onWheels = false, .hiddenBeforeFit = 0,
         .mesh = &SpoilerMeshes},
        {.type = ItemType::BumperF, .keys = WordsOf(ItemType::BumperF),
         .holderType = "T_bumper_front", .selectorType = "T_bumper_F_Selection", .selectOp = "SelectBumper_f",
         .designField = "bumpers_f", .fieldPerDesign = false, .locksField = "bumper_f_Locks",
         .priceTextsField = "bumper_f_PriceTexts", .slotName = "FrontBumpers", .designName = "FrontBumper",
         .prices = {0, 1800, 3000}, .shopSounds = false, .onWheels = false, .hiddenBeforeFit = 0,
         .mesh = &FrontBumperMeshes},
        {.type = ItemType::BumperR, .keys = WordsOf(ItemType::BumperR),
         .holderType = "T_bumper_rear", .selectorType = "T_bumper_R_Selection", .selectOp = "SelectBumper_r",
         .designField = "bumpers_r", .fieldPerDesign = false, .locksField = "bumper_r_Locks",
         .priceTextsField = "bumper_r_PriceTexts", .slotName = "RearBumpers", .designName = "RearBumper",
         .prices = {0, 1500, 2700}, .shopSounds = false, .onWheels = false, .hiddenBeforeFit = 0,
         .mesh = &RearBumperMeshes},
        {.type = ItemType::Sidepanels, .keys = WordsOf(ItemType::Sidepanels),
         .holderType = "T_sidepanels", .selectorType = "T_sidepanels_Selection", .selectOp = "SelectSidePanels",
         .designField = "sidepanels", .fieldPerDesign = false, .locksField = "sidepanelsLocks",
         .priceTextsField = "sidepanelsPriceTexts", .slotName = "SidePanels", .designName = "SidePanel",
         .prices = {0, 1650, 2850}, .shopSounds = false, .onWheels = false, .hiddenBeforeFit = 0,
         .mesh = &SidePanelMeshes},
        {.type = ItemType::Body, .keys = WordsOf(ItemType::Body),
         .holderType = "T_body", .selectorType = "T_body_Selection", .selectOp = "SelectBody",
         .designField = "body", .fieldPerDesign = false, .locksField = "BodyLocks",
         .priceTextsField = "BodyPriceTexts", .slotName = "BodyKits", .designName = "BodyKit",
         .prices = {0, 3000, 5250}, .shopSounds = true, .onWheels = false, .hiddenBeforeFit = 0,
         .mesh = &BodyKitMeshes},
    };
    // clang-format on
    return kinds;
}

const PartKind* FindPartKind(ItemType type) {
    for (const PartKind& kind : PartKinds())
        if (kind.type == type) return &kind;
    return nullptr;
}

std::shared_ptr<Material> CarBodyMaterial(int carIndex) {
    static std::array<std::shared_ptr<Material>, kCarModelCount> paints;
    auto& m = paints[static_cast<size_t>(ClampIndex(carIndex))];
    if (!m) m = MakeMaterial("body_paint", kShapes[static_cast<size_t>(ClampIndex(carIndex))].paint, 0.8f);
    return m;
}

std::shared_ptr<Material> CarRimMaterial(int carIndex) {
    static std::array<std::shared_ptr<Material>, kCarModelCount> rims;
    auto& m = rims[static_cast<size_t>(ClampIndex(carIndex))];
    if (!m) m = MakeMaterial("rim_paint", kShapes[static_cast<size_t>(ClampIndex(carIndex))].rim, 0.7f);
    return m;
}

void AttachCarModel(GameObject& car, int carIndex) {
    const int index = ClampIndex(carIndex);
    CarBuilder builder(car, index);
    builder.Build();
    for (const PartKind& kind : PartKinds()) builder.AddPart(kind, index);
    builder.AddPaintLoaders(index);
}

void AttachPart(GameObject& car, int carIndex, const PartKind& kind) {
    const int index = ClampIndex(carIndex);
    CarBuilder(car, index).AddPart(kind, index);
}

const std::vector<Color>& PaintColors() {
    static const std::vector<Color> colors = {
        Color::Rgb(214, 38, 38),  Color::Rgb(238, 238, 232), Color::Rgb(24, 24, 28),   Color::Rgb(34, 104, 214),
        Color::Rgb(244, 118, 18), Color::Rgb(36, 150, 80),   Color::Rgb(250, 200, 24), Color::Rgb(130, 60, 190),
    };
    return colors;
}

void SelectPartDesign(GameObject& car, const PartKind& kind, int design) {
    if (design < 0 || design >= kind.designCount()) return;
    auto select = [&](GameObject* slot) {
        if (!slot) return;
        for (int d = 0; d < kind.designCount(); ++d)
            if (GameObject* o = slot->FindChild(PartDesignName(kind, d))) o->SetActive(d == design);
    };
    if (!kind.onWheels) return select(car.FindChild(kind.slotName));
    for (const WheelPlace& w : kWheels) select(car.FindChild(std::string(w.name) + "/" + kind.slotName));
}

}  // namespace cs
