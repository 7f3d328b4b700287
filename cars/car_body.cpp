// A car's body from its lines: the lower body lofted through cross-sections along its length
// (bevelled, cut over the wheels), the cabin on its belt with windows set in painted frames,
// the cabin's insides, the lamps, grille and plate on its ends, and the seams, wells and
// scoops on its sides.
#include <algorithm>
#include <cmath>

#include "cars/car_parts.h"

namespace cs::carparts {

namespace {

using carmesh::MeshBuilder;

const Color kUnder = Color::Rgb(22, 22, 25);
const Color kBlack = Color::Rgb(16, 16, 18);
const Color kPlate = Color::Rgb(226, 226, 216);
const Color kHandle = Color::Rgb(150, 152, 158);
const Color kDash = Color::Rgb(34, 34, 38);
const Color kFloor = Color::Rgb(42, 42, 46);
const Color kWheel = Color::Rgb(22, 22, 24);
const Color kLamp = Color::Rgb(255, 250, 232);
const Color kAmber = Color::Rgb(255, 170, 40);

struct Builders {
    explicit Builders(BodyMeshes& m)
        : paint(*m.paint),
          roof(*m.roof),
          details(*m.details),
          grille(*m.grille),
          wells(*m.wells),
          glass(*m.glass),
          interior(*m.interior),
          head(*m.head),
          tail(*m.tail) {}
    MeshBuilder paint, roof, details, grille, wells, glass, interior, head, tail;
};

// One cross-section of the lower body, a side: sill, the side's lower bevel, its crease, the
// shoulder and the flank's top edge.
struct Section {
    float bottom, bevel, crease, shoulder, flank, top, w;
};

Section SectionAt(const CarLines& l, float z) {
    Section s;
    s.bottom = l.Bottom(z);
    s.flank = std::max(l.Flank(z), s.bottom + 0.06f);
    s.top = std::max(l.Top(z), s.bottom + 0.04f);
    s.w = l.HalfWidth(z);
    const float h = s.flank - s.bottom;
    s.bevel = std::min(0.05f, h * 0.3f);
    s.crease = s.bottom + std::max(s.bevel, h * 0.52f);
    s.shoulder = std::max(s.crease, s.flank - std::min(0.045f, h * 0.3f));
    return s;
}

constexpr size_t kBottomEdge = 10;  // the edge from the last point of a ring back to its first

// Counter-clockwise seen from the front: up the right side, over the top, down the left.
std::vector<Vec3> BodyRing(const CarLines& l, float z) {
    const Section s = SectionAt(l, z);
    const Vec3 right[5] = {{s.w - 0.04f, s.bottom, z},
                           {s.w, s.bottom + s.bevel, z},
                           {s.w, s.crease, z},
                           {s.w - 0.025f, s.shoulder, z},
                           {s.w - 0.08f, s.flank, z}};
    std::vector<Vec3> ring(right, right + 5);
    ring.push_back({0, s.top, z});
    for (int i = 4; i >= 0; --i) ring.push_back({-right[i].x, right[i].y, z});
    return ring;
}

void LowerBody(const CarLines& l, Builders& b) {
    std::vector<std::vector<Vec3>> rings;
    for (float z : l.Stations()) rings.push_back(BodyRing(l, z));
    b.details.SetColor(kUnder);
    carmesh::Loft(rings, [&](size_t, size_t edge) { return edge == kBottomEdge ? &b.details : &b.paint; });
    b.paint.Cap(rings.front(), Vec3::Forward());
    b.paint.Cap(rings.back(), -Vec3::Forward());
}

// A window: a painted frame round the panel and the glass set into it, a few mm proud.
void Window(Builders& b, const std::vector<Vec3>& panel, float frame) {
    const std::vector<Vec3> outer = carmesh::Distinct(panel);
    if (outer.size() < 3) return;
    const std::vector<Vec3> inner = carmesh::Inset(outer, frame);
    Vec3 n;
    for (size_t i = 0; i < outer.size(); ++i) {
        const Vec3 a = outer[i], c = outer[(i + 1) % outer.size()];
        n += Cross(a, c);
    }
    const Vec3 out = n.normalized() * 0.004f;
    std::vector<Vec3> glass;
    for (const Vec3& p : inner) glass.push_back(p + out);
    for (size_t i = 0; i < outer.size(); ++i) {
        const size_t j = (i + 1) % outer.size();
        b.paint.FaceCcw({outer[i], outer[j], glass[j], glass[i]});
    }
    b.glass.FaceCcw(glass);
}

// The cabin's cross-section: from the right belt up over the roof to the left belt. At the
// windscreen's and rear window's base it lies flat on the belt.
std::vector<Vec3> CabinRing(const CarLines& l, float z, bool onBelt) {
    // Sunk a little into the body, so no crack shows where the glass meets it.
    const float belt = l.Belt(z) - 0.015f, base = l.GlassHalfWidth(z);
    if (onBelt)
        return {{base, belt, z},          {base, belt, z},  {base - 0.06f, belt, z},
                {-base + 0.06f, belt, z}, {-base, belt, z}, {-base, belt, z}};
    const float top = l.Roof(z), side = base - l.shape.tumble;
    return {{base, belt, z},         {side, top - 0.05f, z},  {side - 0.06f, top, z},
            {-side + 0.06f, top, z}, {-side, top - 0.05f, z}, {-base, belt, z}};
}

enum class Panel { Paint, Glass, None };

// Segment s runs from cabin station s to s + 1: windscreen, front roof, rear roof, rear
// window. Edges 0 and 4 are the sides, 2 the top, 1 and 3 the roof's bevels; 5 is the belt.
Panel PanelOf(const CarShape& shape, size_t segment, size_t edge) {
    if (edge == 5) return Panel::None;
    if (edge == 1 || edge == 3) return Panel::Paint;
    if (edge == 2) return segment == 0 || segment == 3 ? Panel::Glass : Panel::Paint;
    const bool rearWindow = shape.doors == 4 || shape.quarterGlass;
    return segment <= 1 || (segment == 2 && rearWindow) ? Panel::Glass : Panel::Paint;
}

void ClosedCabin(const CarLines& l, Builders& b) {
    const CarShape& s = l.shape;
    const float z[5] = {s.cowlZ, s.roofFrontZ, l.bPillarZ, s.roofRearZ, s.rearBaseZ};
    std::vector<std::vector<Vec3>> rings;
    for (int i = 0; i < 5; ++i) rings.push_back(CabinRing(l, z[i], i == 0 || i == 4));
    for (size_t seg = 0; seg + 1 < rings.size(); ++seg)
        for (size_t j = 0; j < 6; ++j) {
            const size_t k = (j + 1) % 6;
            const std::vector<Vec3> quad = {rings[seg][j], rings[seg + 1][j], rings[seg + 1][k], rings[seg][k]};
            switch (PanelOf(s, seg, j)) {
                case Panel::Paint: (j == 2 ? b.roof : b.paint).FaceCcw(quad); break;
                case Panel::Glass: Window(b, quad, j == 2 ? 0.035f : 0.045f); break;
                case Panel::None: break;
            }
        }
}

// An open car: a low framed screen, seen from both sides, and a fairing behind each seat.
void OpenCabin(const CarLines& l, Builders& b, float seatZ, float seatX) {
    const CarShape& s = l.shape;
    const float base = l.GlassHalfWidth(s.cowlZ) - 0.02f, top = l.GlassHalfWidth(s.roofFrontZ) - 0.06f;
    const std::vector<Vec3> screen = {{base, s.beltFront - 0.015f, s.cowlZ},
                                      {top, s.roofY, s.roofFrontZ},
                                      {-top, s.roofY, s.roofFrontZ},
                                      {-base, s.beltFront - 0.015f, s.cowlZ}};
    Window(b, screen, 0.035f);
    Window(b, {screen.rbegin(), screen.rend()}, 0.035f);
    // The hood, folded down behind the cockpit.
    const float foldZ = s.rearBaseZ + 0.02f, foldY = l.Belt(foldZ), foldW = l.GlassHalfWidth(foldZ) - 0.03f;
    b.roof.ExtrudeX({{foldZ + 0.12f, foldY - 0.02f},
                     {foldZ + 0.1f, foldY + 0.07f},
                     {foldZ - 0.1f, foldY + 0.08f},
                     {foldZ - 0.2f, foldY - 0.02f}},
                    -foldW, foldW);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * seatX, belt = l.Belt(seatZ - 0.2f);
        b.paint.ExtrudeX({{seatZ - 0.1f, belt - 0.02f},
                          {seatZ - 0.14f, belt + 0.2f},
                          {seatZ - 0.3f, belt + 0.19f},
                          {seatZ - 0.75f, belt - 0.02f}},
                         x - 0.15f, x + 0.15f);
    }
}

// Seats, dash, steering wheel and the floor the windows look down on.
void Interior(const CarLines& l, Builders& b, float seatZ, float seatX) {
    const CarShape& s = l.shape;
    MeshBuilder& in = b.interior;
    in.SetColor(kFloor);
    const float zs[3] = {s.cowlZ, (s.cowlZ + s.rearBaseZ) * 0.5f, s.rearBaseZ};
    for (int i = 0; i < 2; ++i) {
        const float z0 = zs[i], z1 = zs[i + 1];
        const float w0 = l.GlassHalfWidth(z0), w1 = l.GlassHalfWidth(z1);
        in.Face({{w0, l.Belt(z0) + 0.02f, z0},
                 {w1, l.Belt(z1) + 0.02f, z1},
                 {-w1, l.Belt(z1) + 0.02f, z1},
                 {-w0, l.Belt(z0) + 0.02f, z0}},
                Vec3::Up());
    }
    const float dashZ = s.cowlZ - 0.26f, dashW = l.GlassHalfWidth(dashZ) - 0.02f;
    in.SetColor(kDash);
    in.Box({0, l.Belt(dashZ) - 0.03f, dashZ}, {2 * dashW, 0.14f, 0.28f});

    const float floorY = s.clearance + 0.18f;
    auto seat = [&](float x, float z, float width, int headrests) {
        const float belt = l.Belt(z);
        const float headTop = s.open ? belt + 0.3f : std::min(belt + 0.42f, l.Roof(z) - 0.07f),
                    backTop = headTop - 0.17f;
        in.SetColor(s.seats);
        in.Box({x, floorY + 0.06f, z + 0.2f}, {width, 0.12f, 0.46f});
        const float backBottom = floorY + 0.08f;
        in.Box({x, (backTop + backBottom) * 0.5f, z - 0.04f}, {width, backTop - backBottom, 0.11f},
               Quat::AngleAxis(-12, Vec3::Right()));
        for (int i = 0; i < headrests; ++i) {
            const float hx = headrests == 1 ? x : x + width * (i == 0 ? -0.28f : 0.28f);
            in.Box({hx, headTop - 0.07f, z - 0.1f}, {0.24f, 0.13f, 0.09f});
        }
    };
    for (float side : {-1.0f, 1.0f}) seat(side * seatX, seatZ, 0.44f, 1);
    const float rearZ = seatZ - 0.78f;
    if (s.rearSeats && rearZ - 0.15f > s.rearBaseZ) seat(0, rearZ, 2 * (l.GlassHalfWidth(rearZ) - 0.08f), 2);

    // The wheel before the left seat, its rim turned toward the driver's chest.
    const float wheelZ = seatZ + 0.5f;
    float wheelY = l.Belt(wheelZ) + 0.08f;
    if (!s.open) wheelY = std::min(wheelY, l.Roof(wheelZ + 0.05f) - 0.24f);
    const Vec3 axis = Vec3{0, 0.35f, -0.94f}.normalized(), centre{-seatX, wheelY, wheelZ};
    in.SetColor(kWheel);
    in.Torus(centre, axis, 0.17f, 0.02f, 8, 4);
    in.Box(centre, {0.08f, 0.07f, 0.05f}, Quat::AngleAxis(-20, Vec3::Right()));
    in.Box(centre + Vec3{0, -0.05f, 0.16f}, {0.05f, 0.05f, 0.3f}, Quat::AngleAxis(-20, Vec3::Right()));
}

// One end's lamps: `dir` +1 on the nose, -1 on the tail. Returns the lowest lamp's bottom.
float Lamps(MeshBuilder& lamps, MeshBuilder& bezels, const Lamp& lamp, float z, float dir, float halfWidth, float top) {
    const float cy = top - 0.025f - lamp.height * 0.5f;
    std::vector<float> xs;
    if (lamp.x <= 0) {
        xs.push_back(0);
    } else {
        const float outer = std::min(halfWidth * lamp.x, halfWidth - 0.06f - lamp.width * 0.5f);
        for (int i = 0; i < lamp.count; ++i)
            for (float side : {-1.0f, 1.0f})
                xs.push_back(side * (outer - static_cast<float>(i) * (lamp.width + 0.03f)));
    }
    const Vec3 axis{0, 0, dir};
    for (float x : xs) {
        const Vec3 at{x, cy, z + dir * 0.004f}, bezelAt{x, cy, z + dir * 0.002f};
        if (lamp.sides > 0) {
            lamps.Cylinder(at, axis, lamp.height * 0.5f, 0.02f, lamp.sides);
            bezels.Cylinder(bezelAt, axis, lamp.height * 0.5f + 0.014f, 0.014f, lamp.sides);
        } else {
            lamps.Box(at, {lamp.width, lamp.height, 0.02f});
            bezels.Box(bezelAt, {lamp.width + 0.028f, lamp.height + 0.028f, 0.014f});
        }
    }
    return cy - lamp.height * 0.5f;
}

void Ends(const CarLines& l, Builders& b) {
    const CarShape& s = l.shape;
    b.details.SetColor(kBlack);
    b.head.SetColor(kLamp);
    const float noseW = l.HalfWidth(l.front), noseBottom = l.Bottom(l.front);
    const float headBottom = Lamps(b.head, b.details, s.head, l.front, 1, noseW, l.Top(l.front));
    // Indicators under the outer headlights.
    if (s.head.x > 0) {
        b.head.SetColor(kAmber);
        const float x = std::min(noseW * s.head.x, noseW - 0.06f - s.head.width * 0.5f) + s.head.width * 0.5f - 0.05f;
        for (float side : {-1.0f, 1.0f})
            b.head.Box({side * x, headBottom - 0.035f, l.front + 0.004f}, {0.07f, 0.03f, 0.02f});
    }
    // The grille: between the lamps when it is as tall as they are, else under them.
    const float lampY = headBottom + s.head.height * 0.5f;
    float width = s.grilleWidth * 2 * noseW, y;
    if (s.grilleHeight >= s.head.height) {
        const float innermost = std::min(noseW * s.head.x, noseW - 0.06f - s.head.width * 0.5f) -
                                static_cast<float>(s.head.count - 1) * (s.head.width + 0.03f);
        width = std::min(width, 2 * (innermost - s.head.width * 0.5f - 0.04f));
        y = lampY;
    } else {
        y = std::max(headBottom - 0.06f - s.grilleHeight * 0.5f, noseBottom + 0.03f + s.grilleHeight * 0.5f);
    }
    b.grille.Box({0, y, l.front + 0.004f}, {width, s.grilleHeight, 0.016f});

    b.tail.SetColor(Color::White());
    Lamps(b.tail, b.details, s.tail, l.rear, -1, l.HalfWidth(l.rear), l.Top(l.rear));
    b.details.SetColor(kPlate);
    b.details.Box({0, l.Bottom(l.rear) + 0.17f, l.rear - 0.004f}, {0.34f, 0.11f, 0.012f});
}

// A thin line on a flank at z, from the sill to the belt, following the side's bevel in.
void Seam(MeshBuilder& m, const CarLines& l, float z, float side) {
    const Section s = SectionAt(l, z);
    const float x0 = s.w + 0.003f, x1 = s.w - 0.022f, y0 = s.bottom + s.bevel + 0.01f, y2 = s.shoulder - 0.004f;
    const Vec3 out{side, 0, 0};
    auto at = [&](float x, float y, float dz) { return Vec3{side * x, y, z + dz}; };
    m.Face({at(x0, y0, -0.006f), at(x0, y0, 0.006f), at(x0, s.crease, 0.006f), at(x0, s.crease, -0.006f)}, out);
    m.Face({at(x0, s.crease, -0.006f), at(x0, s.crease, 0.006f), at(x1, y2, 0.006f), at(x1, y2, -0.006f)}, out);
}

void Flanks(const CarLines& l, Builders& b) {
    const CarShape& s = l.shape;
    const float doorFront = std::min(s.cowlZ - 0.04f, l.axleFront - l.archRadius - 0.12f);
    std::vector<float> seams = {doorFront, l.bPillarZ - 0.02f};
    if (s.doors == 4) seams.push_back(std::max(l.axleRear + l.archRadius + 0.05f, s.roofRearZ + 0.05f));
    for (float side : {-1.0f, 1.0f}) {
        b.details.SetColor(kBlack);
        for (float z : seams) Seam(b.details, l, z, side);
        b.details.SetColor(kHandle);
        for (size_t i = 1; i < seams.size(); ++i) {
            const Section sec = SectionAt(l, seams[i] + 0.16f);
            b.details.Box({side * (sec.w - 0.006f), sec.crease + (sec.shoulder - sec.crease) * 0.45f, seams[i] + 0.16f},
                          {0.016f, 0.026f, 0.12f});
        }
        if (s.sideIntake) {
            b.details.SetColor(kBlack);
            const float z0 = l.axleRear + l.archRadius + 0.06f, z1 = z0 + 0.5f;
            const Section a = SectionAt(l, z0), c = SectionAt(l, z1);
            const float x0 = a.w + 0.003f, x1 = c.w + 0.003f;
            b.details.Face({{side * x0, a.crease - 0.1f, z0},
                            {side * x0, a.crease - 0.005f, z0},
                            {side * x1, c.crease - 0.005f, z1},
                            {side * x1, c.crease - 0.05f, z1}},
                           {side, 0, 0});
        }
    }
    // Dark plates inside the tyres, the arches' shape: the arches read, and nothing shows
    // through them.
    const float inner = l.trackHalf - s.tyreWidth * 0.5f - 0.03f, r = l.archRadius - 0.005f;
    for (float axle : {l.axleFront, l.axleRear}) {
        std::vector<Vec2> plate = {{axle - r, s.clearance}, {axle + r, s.clearance}};
        for (int i = 0; i <= 6; ++i) {
            const float a = kPi * static_cast<float>(i) / 6;
            plate.push_back({axle + r * std::cos(a), l.wheelRadius + r * std::sin(a)});
        }
        for (float side : {-1.0f, 1.0f}) b.wells.ExtrudeX(plate, side * inner - 0.015f, side * inner + 0.015f);
    }
}

}  // namespace

BodyMeshes BuildBodyMeshes(const CarLines& l) {
    BodyMeshes meshes;
    Builders b(meshes);
    const CarShape& s = l.shape;
    const float seatZ = s.roofFrontZ - 0.42f, seatX = l.GlassHalfWidth(seatZ) * 0.48f;
    LowerBody(l, b);
    if (s.open) OpenCabin(l, b, seatZ, seatX);
    else ClosedCabin(l, b);
    Interior(l, b, seatZ, seatX);
    Ends(l, b);
    Flanks(l, b);
    return meshes;
}

}  // namespace cs::carparts
