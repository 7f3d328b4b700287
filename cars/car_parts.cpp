// The part kinds' meshes on the car's body slots. A body slot stands on the ground under the
// car's middle, in the frame of the body's lines, so each part is placed by the lines of the
// body it is fitted to: mirrors at the foot of its A-pillars, spoilers on its boot or roof,
// bumpers round its ends, skirts along its sills, flares round its arches.
#include <algorithm>
#include <cmath>
#include <functional>

#include "cars/car_parts.h"
#include "engine/scene.h"

namespace cs::carparts {

// Every call makes a separate material; sharing comes from the callers, which keep the pointer and
// hand it to several pieces.
std::shared_ptr<Material> NewMaterial(const char* name, Color color, float gloss, bool unlit, bool vertexColors) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = color;
    m->gloss = gloss;
    m->unlit = unlit;
    m->vertexColors = vertexColors;
    return m;
}

std::shared_ptr<Material> Trim::Glass() {
    // The colour's alpha of 0.62 needs the transparent flag below to count. Vertex colours are on,
    // so the glass mesh can tint its faces.
    auto m = NewMaterial("glass", Color::Rgb(30, 42, 56, 0.62f), 0.9f, false, true);
    m->transparent = true;
    return m;
}

const Trim& Trims() {
    // Built on the first call and shared from then on, so changing one of these materials shows on
    // all the pieces that use it, on any car.
    static const Trim trim;
    return trim;
}

// The new object is returned so that the caller can still move or turn it or fetch its renderer.
// The mesh may be shared between pieces, as the four tyres do.
GameObject& Piece(GameObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> material, bool shadows) {
    GameObject& o = parent.scene().CreateObject(name, parent);
    auto& r = o.Add<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.material = std::move(material);
    r.castShadows = shadows;
    return o;
}

namespace {

using carmesh::MeshBuilder;

// The builder lasts just for the call of `build`, while the mesh it wrote to lives on in the
// returned pointer.
std::shared_ptr<Mesh> Make(const std::function<void(MeshBuilder&)>& build) {
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder m(*mesh);
    build(m);
    return mesh;
}

// Both sides from one built for the right (side +1).
std::shared_ptr<Mesh> Sides(const std::function<void(MeshBuilder&, float side)>& build) {
    // Both sides go into one mesh, so a pair of parts is a single piece. The callback has to
    // multiply x by `side` itself; the windings come out right where it goes through MeshBuilder's
    // Face.
    return Make([&](MeshBuilder& m) {
        for (float side : {-1.0f, 1.0f}) build(m, side);
    });
}

// Gives nullptr past the end, so a kind with fewer designs just skips the missing ones.
GameObject* DesignAt(const std::vector<GameObject*>& designs, size_t design) {
    return design < designs.size() ? designs[design] : nullptr;
}

// The top of the body at z, x from the middle: its crown falling to the flanks' top edge.
float DeckY(const CarLines& l, float z, float x) {
    // The lower bound of 0.1 keeps the division below away from zero. With a half width of 0.88
    // the edge is 0.8, so x = 0.4 lies halfway between crown and flank; past the edge the height
    // stays at the flank's.
    const float edge = std::max(0.1f, l.HalfWidth(z) - 0.08f);
    return LerpF(l.Top(z), l.Flank(z), Clamp01(std::fabs(x) / edge));
}

std::vector<float> Across(float halfWidth) { return {-halfWidth, -halfWidth * 0.5f, 0, halfWidth * 0.5f, halfWidth}; }

// ---- mirrors -----------------------------------------------------------------------------

struct MirrorLook {
    Vec3 size;        // housing
    float out, rise;  // housing centre beyond the flank and above the belt
    bool painted;
};

void MirrorMeshesAt(const CarLook& car, GameObject& design, const MirrorLook& look) {
    const CarLines& l = car.lines;
    // 14 cm behind the cowl. Belt, glass and body width are read at that one z, so the mirror
    // follows the body's shape there.
    const float z = l.shape.cowlZ - 0.14f, belt = l.Belt(z), glass = l.GlassHalfWidth(z), w = l.HalfWidth(z);
    const float hx = w + look.out, hy = belt + look.rise;
    const Vec3 s = look.size;
    // The turn changes sign with the side, so that both housings toe by 8 degrees as mirror
    // images.
    Piece(design, "Housing", Sides([&](MeshBuilder& m, float side) {
              m.Box({side * hx, hy, z}, s, Quat::AngleAxis(side * -8, Vec3::Up()));
          }),
          look.painted ? car.paint : Trims().black);
    Piece(design, "Face", Sides([&](MeshBuilder& m, float side) {
              const Quat toe = Quat::AngleAxis(side * -8, Vec3::Up());
              // The plate is 4 mm thick and centred 2 mm behind the housing's back, so it touches
              // it without sinking in. Being 24 mm smaller, it leaves a 12 mm frame. The offset is
              // rotated with the housing, or the plate would slide off it.
              m.Box(Vec3{side * hx, hy, z} + toe.Rotate({0, 0, -s.z * 0.5f - 0.002f}),
                    {s.x - 0.024f, s.y - 0.024f, 0.004f}, toe);
          }),
          Trims().chrome, false);
    Piece(design, "Stalk", Sides([&](MeshBuilder& m, float side) {
              // From the door's top, just inside the glass's foot, out to the housing.
              const float x0 = glass - 0.01f, x1 = hx - s.x * 0.4f, y0 = belt + 0.012f, y1 = hy - s.y * 0.25f;
              // The stalk is a box along x, stretched to the distance and tilted to the slope:
              // 0.12 across and 0.05 up gives a length of 0.13 and a tilt of about 22.6 degrees.
              // Both are worked out for the right side, and `side` flips the tilt.
              const float length = std::hypot(x1 - x0, y1 - y0);
              const float tilt = std::atan2(y1 - y0, x1 - x0) * kRadToDeg;
              m.Box({side * (x0 + x1) * 0.5f, (y0 + y1) * 0.5f, z}, {length, 0.026f, 0.036f},
                    Quat::AngleAxis(side * tilt, Vec3::Forward()));
          }),
          Trims().black);
}

// ---- spoilers ----------------------------------------------------------------------------

// Where a spoiler stands: on the boot's trailing edge, or on a hatch's roof edge.
struct SpoilerMount {
    float z, y, halfWidth;
    bool roof;
};

// Chooses between deck and roof by the body, so that one set of spoiler designs fits both. The z
// and y found here are the origin of the spoiler profiles.
SpoilerMount MountOf(const CarLines& l) {
    if (l.HasDeck()) {
        const float z = l.rear + 0.1f;
        // The height is the flank's, lower than the crowned middle; OnMount adds the difference
        // along x.
        return {z, l.Flank(z), l.HalfWidth(z) - 0.07f, false};
    }
    const float z = l.shape.roofRearZ - 0.02f;
    // Starts 1 cm inside the roof surface so that no gap shows under the spoiler.
    return {z, l.Roof(z) - 0.01f, l.GlassHalfWidth(z) - l.shape.tumble - 0.01f, true};
}

std::shared_ptr<Mesh> OnMount(const CarLines& l, const SpoilerMount& at, std::vector<Vec2> profile) {
    // Profile points are offsets from the mount, z first and then y; the copy taken by value is
    // moved into the body's frame.
    for (Vec2& p : profile) p = {at.z + p.x, at.y + p.y};
    return Make([&](MeshBuilder& m) {
        // The lift is the deck's height over the mount: the full crown in the middle, falling to 0
        // at the ends, where the strip reaches 1 cm past the edge DeckY uses. On a roof the strip
        // stays straight.
        m.ExtrudeX(profile, Across(at.halfWidth), [&](float x) { return at.roof ? 0.0f : DeckY(l, at.z, x) - at.y; });
    });
}

// ---- bumpers and skirts ------------------------------------------------------------------

// A band round one end (`end` +1 the nose, -1 the tail), from `low` up to `high`, standing
// `out` proud of the body and reaching `reach` past its face.
std::shared_ptr<Mesh> Band(const CarLines& l, float end, float low, float high, float out, float reach) {
    // Multiplying offsets by `end` lets one set of formulas serve both ends, since outward is +z
    // at the nose and -z at the tail.
    const float face = end > 0 ? l.front : l.rear;
    // The band runs back 32 cm but stops 2 cm short of the wheel arch. With the nose at 2.0, the
    // axle at 1.35 and an arch of 0.36 it ends at 1.73 instead of 1.68.
    const float back = end > 0 ? std::max(l.front - 0.32f, l.axleFront + l.archRadius + 0.02f)
                               : std::min(l.rear + 0.32f, l.axleRear - l.archRadius - 0.02f);
    struct Station {
        float z, w, y0, y1;
    };
    // The outermost station is narrower and 2 cm shorter at top and bottom, which bevels the
    // bumper's face. The other three follow the body's width, `out` wider on either side.
    std::vector<Station> st = {{face + end * reach, l.HalfWidth(face) - 0.07f, low + 0.02f, high - 0.02f},
                               {face - end * 0.01f, l.HalfWidth(face) + out, low, high},
                               {face - end * 0.16f, l.HalfWidth(face - end * 0.16f) + out, low, high},
                               {back, l.HalfWidth(back) + out, low, high}};
    // The stations are listed from the face inward. At the tail that runs forwards, while Loft
    // needs its rings from front to back.
    if (end < 0) std::reverse(st.begin(), st.end());
    std::vector<std::vector<Vec3>> rings;
    // Each ring is a rectangle across the full width, so the band is a closed block that overlaps
    // the body, not a thin shell round it.
    for (const Station& s : st)
        rings.push_back({{s.w, s.y0, s.z}, {s.w, s.y1, s.z}, {-s.w, s.y1, s.z}, {-s.w, s.y0, s.z}});
    return Make([&](MeshBuilder& m) {
        carmesh::Loft(rings, [&](size_t, size_t) { return &m; });
        m.Face(rings.front(), Vec3::Forward());
        m.Face(rings.back(), -Vec3::Forward());
    });
}

// Round pipes out of the tail, at these x.
std::shared_ptr<Mesh> Pipes(const CarLines& l, const std::vector<float>& xs, float y, float radius) {
    return Make([&](MeshBuilder& m) {
        // The pipes are 12 cm long and centred 3 cm behind the tail, so 3 cm stay inside the body
        // and 9 cm show.
        for (float x : xs) m.Cylinder({x, y, l.rear - 0.03f}, Vec3::Forward(), radius, 0.12f, 10);
    });
}

// A strip along one sill between the arches, from `low` to `high`, `out` proud.
void Sill(MeshBuilder& m, const CarLines& l, float side, float low, float high, float out) {
    // From the back of the front arch to the front of the rear arch, 2 cm clear of both. z falls
    // from z0 to z1, the order Loft asks for.
    const float z0 = l.axleFront - l.archRadius - 0.02f, z1 = l.axleRear + l.archRadius + 0.02f;
    std::vector<std::vector<Vec3>> rings;
    for (int i = 0; i <= 4; ++i) {
        const float z = LerpF(z0, z1, static_cast<float>(i) / 4);
        // The inner edge lies 5 cm inside the flank, so no gap opens where the body curves between
        // two stations.
        const float xo = l.HalfWidth(z) + out, xi = l.HalfWidth(z) - 0.05f;
        std::vector<Vec3> ring = {{xi, low, z}, {xo, low, z}, {xo, high, z}, {xi, high, z}};
        // Mirroring x reverses the direction the ring runs in, and Loft does not turn faces by
        // itself. Without the reversal the left strip would face inwards and be culled.
        if (side < 0) {
            for (Vec3& p : ring) p.x = -p.x;
            std::reverse(ring.begin(), ring.end());
        }
        rings.push_back(ring);
    }
    carmesh::Loft(rings, [&](size_t, size_t) { return &m; });
    m.Face(rings.front(), Vec3::Forward());
    m.Face(rings.back(), -Vec3::Forward());
}

// ---- arches ------------------------------------------------------------------------------

// A band round every arch between radii `inner` and `outer` (about the wheel centre),
// `out` proud of the flank, from angle a0 to a1 (0 at the front of the wheel, pi behind it).
std::shared_ptr<Mesh> ArchBands(const CarLines& l, float inner, float outer, float out, float a0, float a1, int steps) {
    return Make([&](MeshBuilder& m) {
        for (float axle : {l.axleFront, l.axleRear})
            for (float side : {-1.0f, 1.0f}) {
                // A point at radius r and angle a about the wheel's centre, with x taken from the
                // flank at that z, so the band bends with the body's sides. Height counts from the
                // ground, so the centre is one wheel radius up.
                auto at = [&](float r, float a, float extra) {
                    const float z = axle + r * std::cos(a);
                    return Vec3{side * (l.HalfWidth(z) + extra), l.wheelRadius + r * std::sin(a), z};
                };
                for (int i = 0; i < steps; ++i) {
                    const float b0 = LerpF(a0, a1, static_cast<float>(i) / static_cast<float>(steps));
                    const float b1 = LerpF(a0, a1, static_cast<float>(i + 1) / static_cast<float>(steps));
                    // The step's middle angle gives the direction in which its two rim faces look.
                    const float bm = (b0 + b1) * 0.5f;
                    const Vec3 radial{0, std::sin(bm), std::cos(bm)};
                    // Three faces per step: the visible flat, then an outer and an inner rim that
                    // run 2 cm into the flank to close the gap behind it.
                    m.Face({at(inner, b0, out), at(outer, b0, out), at(outer, b1, out), at(inner, b1, out)},
                           {side, 0, 0});
                    m.Face({at(outer, b0, out), at(outer, b0, -0.02f), at(outer, b1, -0.02f), at(outer, b1, out)},
                           radial);
                    m.Face({at(inner, b0, out), at(inner, b0, -0.02f), at(inner, b1, -0.02f), at(inner, b1, out)},
                           -radial);
                }
            }
    });
}

}  // namespace

void MirrorMeshes(const CarLook& car, const std::vector<GameObject*>& designs) {
    const MirrorLook looks[3] = {{{0.15f, 0.085f, 0.075f}, 0.09f, 0.1f, true},
                                 {{0.13f, 0.055f, 0.1f}, 0.12f, 0.08f, true},
                                 {{0.08f, 0.12f, 0.045f}, 0.15f, 0.17f, false}};
    // Bounded by the table as well as by the designs, so a fourth design would get no mesh instead
    // of reading past the rows.
    for (size_t d = 0; d < designs.size() && d < 3; ++d) MirrorMeshesAt(car, *designs[d], looks[d]);
}

void SpoilerMeshes(const CarLook& car, const std::vector<GameObject*>& designs) {
    const CarLines& l = car.lines;
    const SpoilerMount at = MountOf(l);
    if (GameObject* lip = DesignAt(designs, 0)) {
        // In the mount's frame, +x is forward. The mount is 10 cm ahead of the tail, so this lip,
        // reaching 8.5 cm back, ends 1.5 cm short of it.
        const std::vector<Vec2> deck = {{0.1f, -0.01f}, {0.1f, 0}, {-0.07f, 0.05f}, {-0.085f, 0.04f}, {-0.06f, -0.01f}};
        // A roof lip has nothing behind it to stop at, so it overhangs by up to 22 cm and slopes
        // down.
        const std::vector<Vec2> roof = {
            {0.12f, 0}, {0.12f, 0.02f}, {-0.2f, -0.01f}, {-0.22f, -0.04f}, {-0.17f, -0.04f}};
        Piece(*lip, "Lip", OnMount(l, at, at.roof ? roof : deck), car.paint);
    }
    if (GameObject* duck = DesignAt(designs, 1)) {
        const std::vector<Vec2> deck = {{0.26f, -0.01f}, {0.26f, 0}, {-0.06f, 0.11f}, {-0.09f, 0.1f}, {-0.07f, -0.01f}};
        const std::vector<Vec2> roof = {
            {0.15f, 0}, {0.15f, 0.035f}, {-0.3f, 0.005f}, {-0.33f, -0.05f}, {-0.26f, -0.05f}};
        Piece(*duck, "Ducktail", OnMount(l, at, at.roof ? roof : deck), car.paint);
    }
    if (GameObject* wing = DesignAt(designs, 2)) {
        // The plane stands 26 cm over a deck but 9 cm over a roof, and sits further back there.
        const float rise = at.roof ? 0.09f : 0.26f, chord = 0.32f, wz = at.z - (at.roof ? 0.12f : 0.03f);
        const float wy = at.y + rise, w = at.halfWidth;
        Piece(*wing, "Uprights", Sides([&](MeshBuilder& m, float side) {
            const float x = side * w * 0.6f, z = at.z + (at.roof ? 0.06f : 0.03f);
            // The foot's height is read at the upright's own place, because the crown makes the
            // deck higher there than at the mount.
            const float base = at.roof ? l.Roof(z) : DeckY(l, z, x);
            // 2 cm longer than the space it fills, so it sinks 1 cm into both the deck and the
            // plane.
            m.Box({x, (base + wy) * 0.5f, z}, {0.03f, wy - base + 0.02f, 0.12f});
        }),
              Trims().black);
        Piece(*wing, "Plane", Make([&](MeshBuilder& m) {
            // These points are in the body's frame, since the plane spans straight across and does
            // not go through OnMount.
            m.ExtrudeX({{wz + chord * 0.5f, wy + 0.012f},
                        {wz + chord * 0.15f, wy + 0.042f},
                        {wz - chord * 0.5f, wy + 0.03f},
                        {wz - chord * 0.5f, wy + 0.014f},
                        {wz, wy - 0.004f}},
                       -w, w);
        }),
              car.paint);
        Piece(*wing, "Plates", Sides([&](MeshBuilder& m, float side) {
            m.Box({side * (w + 0.008f), wy + 0.02f, wz - 0.01f}, {0.012f, 0.15f, chord + 0.08f});
        }),
              Trims().black);
    }
}

void FrontBumperMeshes(const CarLook& car, const std::vector<GameObject*>& designs) {
    const CarLines& l = car.lines;
    // The bumpers reach 6 cm over the body's lower edge at the nose, so the two overlap and leave
    // no slit.
    const float c = l.shape.clearance, high = l.Bottom(l.front) + 0.06f, face = l.front, w = l.HalfWidth(face);
    if (GameObject* stock = DesignAt(designs, 0)) {
        Piece(*stock, "Bumper", Band(l, 1, c + 0.02f, high, 0.012f, 0.025f), car.paint);
        Piece(*stock, "Intake", Make([&](MeshBuilder& m) {
            // This box spans 22 to 32 mm ahead of the nose, and the stock band reaches 25 mm, so
            // the dark intake shows 7 mm in front of the paint.
            m.Box({0, (c + high) * 0.5f, face + 0.027f}, {w * 1.1f, 0.05f, 0.01f});
        }),
              Trims().black);
    }
    if (GameObject* splitter = DesignAt(designs, 1)) {
        Piece(*splitter, "Bumper", Band(l, 1, c, high + 0.02f, 0.016f, 0.04f), car.paint);
        Piece(*splitter, "Splitter", Make([&](MeshBuilder& m) {
            // A blade 16 mm thick, from 20 cm behind the nose to 11 cm ahead of it and 3 cm wider
            // than the body on either side.
            m.ExtrudeX({{face + 0.11f, c - 0.012f},
                        {face + 0.11f, c + 0.004f},
                        {face - 0.2f, c + 0.004f},
                        {face - 0.2f, c - 0.012f}},
                       -(w + 0.03f), w + 0.03f);
        }),
              Trims().black);
        Piece(*splitter, "Canards", Sides([&](MeshBuilder& m, float side) {
            const float x0 = side * (w - 0.02f), x1 = side * (w - 0.14f);
            // On the right x0 is the larger and on the left the smaller, and ExtrudeX needs rising
            // stations for its end caps to face outwards.
            m.ExtrudeX({{face + 0.06f, high - 0.01f}, {face - 0.04f, high + 0.03f}, {face - 0.07f, high - 0.01f}},
                       std::min(x0, x1), std::max(x0, x1));
        }),
              Trims().black);
    }
    if (GameObject* rally = DesignAt(designs, 2)) {
        Piece(*rally, "Bumper", Band(l, 1, c + 0.01f, high, 0.014f, 0.03f), Trims().black);
        const float barY = high + 0.1f, barZ = face + 0.1f;
        Piece(*rally, "Bar", Make([&](MeshBuilder& m) {
            m.Cylinder({0, barY, barZ}, Vec3::Right(), 0.02f, w * 1.5f, 8);
            // The uprights run from 6 cm over the clearance up to the bar: with c = 0.14 and the
            // bar at 0.40, that is 0.20 m long, centred at 0.30.
            for (float side : {-1.0f, 1.0f})
                m.Cylinder({side * w * 0.45f, (barY + c + 0.06f) * 0.5f, barZ}, Vec3::Up(), 0.018f, barY - c - 0.06f,
                           8);
        }),
              Trims().chrome);
        Piece(*rally, "FogLights", Sides([&](MeshBuilder& m, float side) {
            m.Cylinder({side * w * 0.28f, barY - 0.07f, barZ + 0.02f}, Vec3::Forward(), 0.05f, 0.04f, 10);
        }),
              Trims().amber, false);
    }
}

void RearBumperMeshes(const CarLook& car, const std::vector<GameObject*>& designs) {
    const CarLines& l = car.lines;
    // Width and height are read at the tail, which may differ from the nose, so the front bumper's
    // figures cannot be reused.
    const float c = l.shape.clearance, high = l.Bottom(l.rear) + 0.06f, w = l.HalfWidth(l.rear);
    if (GameObject* stock = DesignAt(designs, 0)) {
        Piece(*stock, "Bumper", Band(l, -1, c + 0.02f, high, 0.012f, 0.025f), car.paint);
        // One pipe at a negative x, which is the left side of the car.
        Piece(*stock, "Exhaust", Pipes(l, {-w * 0.6f}, c + 0.06f, 0.035f), Trims().chrome);
    }
    if (GameObject* diffuser = DesignAt(designs, 1)) {
        Piece(*diffuser, "Bumper", Band(l, -1, c + 0.03f, high, 0.014f, 0.03f), car.paint);
        Piece(*diffuser, "Diffuser", Make([&](MeshBuilder& m) {
            // The plate's underside climbs 2 cm from its front edge to its rear edge, which lies 6
            // cm past the tail.
            m.ExtrudeX({{l.rear + 0.2f, c},
                        {l.rear + 0.2f, c + 0.03f},
                        {l.rear - 0.06f, c + 0.04f},
                        {l.rear - 0.06f, c + 0.02f}},
                       -w * 0.75f, w * 0.75f);
            // Five fins spaced by 0.28 of the half width; the outer ones, at 0.56, stay within the
            // plate's 0.75.
            for (int i = -2; i <= 2; ++i)
                m.Box({static_cast<float>(i) * w * 0.28f, c + 0.07f, l.rear - 0.02f}, {0.02f, 0.08f, 0.16f});
        }),
              Trims().black);
        // This pair keeps a fixed 11 cm from the middle, whereas the four pipes of the next design
        // spread with the car's width.
        Piece(*diffuser, "Exhausts", Pipes(l, {-0.11f, 0.11f}, c + 0.09f, 0.04f), Trims().chrome);
    }
    if (GameObject* quad = DesignAt(designs, 2)) {
        Piece(*quad, "Bumper", Band(l, -1, c + 0.01f, high, 0.016f, 0.035f), Trims().black);
        Piece(*quad, "Exhausts", Pipes(l, {-w * 0.72f, -w * 0.52f, w * 0.52f, w * 0.72f}, c + 0.07f, 0.036f),
              Trims().chrome);
    }
}

void SidePanelMeshes(const CarLook& car, const std::vector<GameObject*>& designs) {
    const CarLines& l = car.lines;
    const float c = l.shape.clearance;
    if (GameObject* rocker = DesignAt(designs, 0))
        Piece(*rocker, "Rocker",
              Sides([&](MeshBuilder& m, float side) { Sill(m, l, side, c + 0.005f, c + 0.07f, 0.012f); }),
              Trims().black);
    // The skirt hangs 2.5 cm below the body's clearance and stands 3.2 cm out, where the rocker
    // stays above it and close to the flank.
    if (GameObject* skirt = DesignAt(designs, 1))
        Piece(*skirt, "Skirt",
              Sides([&](MeshBuilder& m, float side) { Sill(m, l, side, c - 0.025f, c + 0.1f, 0.032f); }), car.paint);
    if (GameObject* stripes = DesignAt(designs, 2)) {
        Piece(*stripes, "Skirt",
              Sides([&](MeshBuilder& m, float side) { Sill(m, l, side, c - 0.02f, c + 0.09f, 0.026f); }),
              Trims().black);
        Piece(*stripes, "Stripe", Sides([&](MeshBuilder& m, float side) {
            // 4 cm from the arches, so the stripe ends 2 cm short of the skirt at both ends.
            const float z0 = l.axleFront - l.archRadius - 0.04f, z1 = l.axleRear + l.archRadius + 0.04f;
            for (int i = 0; i < 4; ++i) {
                const float za = LerpF(z0, z1, static_cast<float>(i) / 4);
                const float zb = LerpF(z0, z1, static_cast<float>(i + 1) / 4);
                // x is read at both ends of a segment, so neighbours meet and the stripe follows
                // the flank. The 4 mm keep it from sharing a surface with the paint.
                const float xa = side * (l.HalfWidth(za) + 0.004f), xb = side * (l.HalfWidth(zb) + 0.004f);
                m.Face({{xa, c + 0.12f, za}, {xb, c + 0.12f, zb}, {xb, c + 0.17f, zb}, {xa, c + 0.17f, za}},
                       {side, 0, 0});
            }
        }),
              Trims().stripe, false);
    }
}

void BodyKitMeshes(const CarLook& car, const std::vector<GameObject*>& designs) {
    const CarLines& l = car.lines;
    const CarShape& s = car.shape;
    const float r = l.archRadius;
    if (GameObject* trims = DesignAt(designs, 0))
        Piece(*trims, "Arches", ArchBands(l, r - 0.005f, r + 0.03f, 0.012f, 0, kPi, 8), Trims().black);
    if (GameObject* wide = DesignAt(designs, 1)) {
        // The angles run 0.35 rad, about 20 degrees, past the half circle at both ends, so the
        // flares come down below the wheel's centre where the plain trims stop level with it.
        Piece(*wide, "Flares", ArchBands(l, r - 0.005f, r + 0.1f, 0.05f, -0.35f, kPi + 0.35f, 10), car.paint);
        // The edge stands 12 mm prouder than the flare and overlaps its inner border by 9 mm, so
        // the dark line covers the joint.
        Piece(*wide, "FlareEdges", ArchBands(l, r - 0.018f, r + 0.004f, 0.062f, -0.35f, kPi + 0.35f, 10),
              Trims().black);
    }
    if (GameObject* scoops = DesignAt(designs, 2)) {
        // 45% of the way from the cowl to a point 25 cm behind the nose. `mouth` is the hood's
        // height at the scoop's front edge.
        const float z = LerpF(s.cowlZ, l.front - 0.25f, 0.45f), mouth = l.Top(z + 0.15f);
        Piece(*scoops, "HoodScoop", Make([&](MeshBuilder& m) {
            // Heights are read from the hood at the points' own z, and the base lies 1 cm under
            // the surface, so the scoop fits a sloping hood without a gap.
            m.ExtrudeX({{z + 0.15f, mouth - 0.01f},
                        {z + 0.15f, mouth + 0.08f},
                        {z - 0.05f, l.Top(z - 0.05f) + 0.09f},
                        {z - 0.32f, l.Top(z - 0.32f) - 0.01f}},
                       -0.24f, 0.24f);
        }),
              car.paint);
        Piece(*scoops, "ScoopMouth", Make([&](MeshBuilder& m) {
            // Centred 2 mm ahead of the scoop's front face and 1 cm thick, so 7 mm stand out and
            // the dark mouth is not hidden by the paint.
            m.Box({0, mouth + 0.035f, z + 0.152f}, {0.4f, 0.06f, 0.01f});
        }),
              Trims().black);
        Piece(*scoops, "RoofFin", Make([&](MeshBuilder& m) {
            if (s.open) {
                // An open car has no fixed roof, so the fin goes on the deck behind the cabin. It
                // ends 70 cm behind rearBaseZ, or 25 cm before the tail when the deck is too
                // short.
                const float z0 = s.rearBaseZ - 0.05f, z1 = std::max(s.rearBaseZ - 0.7f, l.rear + 0.25f);
                m.ExtrudeX({{z0, l.Top(z0) - 0.01f}, {z0 - 0.08f, l.Top(z0) + 0.12f}, {z1, l.Top(z1) - 0.01f}}, -0.025f,
                           0.025f);
                return;
            }
            // The fin takes its base height from the roof's rear edge alone and starts 5 mm below
            // it, ending 2 cm ahead of that edge.
            const float rr = s.roofRearZ, y = l.Roof(rr);
            m.ExtrudeX(
                {{rr + 0.4f, y - 0.005f}, {rr + 0.12f, y + 0.075f}, {rr + 0.05f, y + 0.075f}, {rr + 0.02f, y - 0.005f}},
                -0.025f, 0.025f);
        }),
              Trims().black);
    }
}

}  // namespace cs::carparts
