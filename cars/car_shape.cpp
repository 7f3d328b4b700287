#include "cars/car_shape.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/vec.h"

namespace cs {

namespace {

// The seven garage cars, in catalog order. Each reads as its kind by its profile: the hatch
// short and tall with an upright tail, the coupe's long doors and sloping pillar, the
// roadster's open cockpit behind a low screen, the sedan's three boxes, the sport coupe's low
// fastback, the muscle car's long bonnet and fastback, the supercar low, wide and with its
// cabin far forward.
// clang-format off
const std::array<CarShape, kCarShapeCount> kShapes{{
    //  nose  hood  cowl belt   roof front/rear/y     rear base/belt tail  crown
    //  half  flare nose tail tumble clear  open doors quarter rearSeats intake  tyre rim
    //  head lamp (w h x sides count)       tail lamp                     grille w h
    {.66f, .80f,  .88f, .92f,  .10f, -1.52f, 1.44f,  -1.88f, .98f,  .96f,  .020f,
     .84f, .020f, .88f, .95f, .12f, .16f,  false, 2, false, true,  false,  .21f, .62f,
     {.30f, .10f, .64f, 0, 1},             {.15f, .26f, .86f, 0, 1},     .50f, .08f,
     Color::Rgb(214, 38, 38), Color::Rgb(200, 204, 210), Color::Rgb(120, 122, 128), Color::Rgb(62, 62, 68)},
    {.58f, .70f,  .62f, .84f, -.22f,  -.90f, 1.30f,  -1.50f, .88f,  .90f,  .020f,
     .86f, .020f, .88f, .93f, .15f, .15f,  false, 2, true,  false, false,  .23f, .66f,
     {.34f, .07f, .64f, 0, 1},             {.30f, .08f, .70f, 0, 1},     .45f, .06f,
     Color::Rgb(238, 238, 232), Color::Rgb(196, 150, 60), Color::Rgb(190, 32, 30), Color::Rgb(150, 110, 72)},
    {.54f, .64f,  .30f, .80f, -.08f,  -.50f, 1.08f,   -.80f, .80f,  .84f,  .015f,
     .85f, .030f, .86f, .92f, .10f, .14f,  true,  2, false, false, false,  .22f, .64f,
     {.15f, .15f, .66f, 10, 1},            {.16f, .09f, .72f, 0, 1},     .36f, .07f,
     Color::Rgb(34, 104, 214), Color::Rgb(210, 212, 218), Color::Rgb(120, 122, 128), Color::Rgb(128, 60, 42)},
    {.68f, .78f,  .88f, .93f,  .12f,  -.95f, 1.46f,  -1.55f, .97f,  .99f,  .020f,
     .89f, .010f, .92f, .95f, .14f, .17f,  false, 4, false, true,  false,  .22f, .62f,
     {.36f, .11f, .64f, 0, 1},             {.36f, .11f, .68f, 0, 1},     .56f, .11f,
     Color::Rgb(28, 46, 104), Color::Rgb(190, 194, 200), Color::Rgb(120, 122, 128), Color::Rgb(72, 72, 78)},
    {.52f, .64f,  .60f, .80f, -.18f,  -.62f, 1.25f,  -1.72f, .86f,  .90f, -.010f,
     .88f, .035f, .88f, .94f, .17f, .13f,  false, 2, true,  false, false,  .25f, .70f,
     {.36f, .06f, .62f, 0, 1},             {.12f, .12f, .80f, 10, 2},    .50f, .06f,
     Color::Rgb(244, 118, 18), Color::Rgb(30, 30, 34), Color::Rgb(200, 30, 30), Color::Rgb(44, 44, 48)},
    {.74f, .84f,  .28f, .92f, -.36f,  -.82f, 1.32f,  -1.98f, .94f,  .95f,  .035f,
     .91f, .000f, .97f, .97f, .14f, .16f,  false, 2, true,  false, false,  .26f, .64f,
     {.15f, .15f, .80f, 10, 2},            {1.60f, .09f, 0.0f, 0, 1},    .92f, .18f,
     Color::Rgb(36, 110, 70), Color::Rgb(225, 228, 232), Color::Rgb(40, 40, 44), Color::Rgb(36, 36, 38)},
    {.45f, .56f, 1.00f, .78f,  .12f,  -.50f, 1.13f,  -1.72f, .90f,  .93f, -.050f,
     .92f, .045f, .84f, .96f, .20f, .11f,  false, 2, false, false, true,   .27f, .74f,
     {.34f, .05f, .66f, 0, 1},             {.28f, .05f, .66f, 0, 1},     .60f, .07f,
     Color::Rgb(250, 200, 24), Color::Rgb(24, 24, 28), Color::Rgb(200, 30, 30), Color::Rgb(168, 32, 30)},
}};
// clang-format on

// A polyline of (z, y) points, z falling, read at z (held flat past its ends).
float Along(const std::vector<Vec2>& line, float z) {
    if (z >= line.front().x) return line.front().y;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Vec2 a = line[i], b = line[i + 1];
        if (z >= b.x) return a.x - b.x > 1e-6f ? LerpF(b.y, a.y, (z - b.x) / (a.x - b.x)) : a.y;
    }
    return line.back().y;
}

// A quarter circle from `taper` at the very end to 1 at `reach` in from it.
float Rounded(float taper, float inFromEnd, float reach) {
    if (inFromEnd >= reach) return 1;
    const float t = 1 - std::max(0.0f, inFromEnd) / reach;
    return taper + (1 - taper) * std::sqrt(std::max(0.0f, 1 - t * t));
}

}  // namespace

const CarShape& ShapeOf(int index) {
    return kShapes[static_cast<size_t>(index >= 0 && index < kCarShapeCount ? index : 0)];
}

CarLines::CarLines(const CarShape& s, float halfLength, float wheelbase, float radius, float track)
    : shape(s),
      front(halfLength),
      rear(-halfLength),
      axleFront(wheelbase * 0.5f),
      axleRear(-wheelbase * 0.5f),
      wheelRadius(radius),
      archRadius(radius + 0.05f),
      trackHalf(track),
      tyreOuter(track + s.tyreWidth * 0.5f),
      bPillarZ(LerpF(s.roofFrontZ, s.roofRearZ, s.doors == 4 ? 0.47f : 0.66f)) {}

float CarLines::OverArch(float z, float radius) const {
    const float dz = std::min(std::fabs(z - axleFront), std::fabs(z - axleRear));
    return dz <= radius ? wheelRadius + std::sqrt(radius * radius - dz * dz) : 0.0f;
}

float CarLines::Top(float z) const {
    const CarShape& s = shape;
    std::vector<Vec2> line = {
        {front, s.noseY}, {front - 0.25f, s.hoodY}, {s.cowlZ, s.beltFront}, {s.rearBaseZ, s.beltRear}};
    if (HasDeck()) line.push_back({rear + 0.22f, s.tailY + 0.015f});
    line.push_back({rear, s.tailY});
    // The crown fades out toward the cabin, whose glass stands on a level belt.
    const float outside = std::max(z - s.cowlZ, s.rearBaseZ - z);
    return Along(line, z) + s.crown * Clamp01(outside / 0.3f);
}

float CarLines::Flank(float z) const {
    const float belt = Top(z) - shape.crown * Clamp01(std::max(z - shape.cowlZ, shape.rearBaseZ - z) / 0.3f);
    return std::max(belt, OverArch(z, archRadius + 0.085f));
}

float CarLines::Bottom(float z) const {
    const float fromEnd = std::min(front - z, z - rear);
    float y = shape.clearance;
    if (fromEnd < 0.1f) y += LerpF(0.12f, 0.05f, fromEnd / 0.1f);
    else if (fromEnd < 0.25f) y += LerpF(0.05f, 0.0f, (fromEnd - 0.1f) / 0.15f);
    return std::max(y, OverArch(z, archRadius));
}

float CarLines::EndTaper(float z) const {
    return std::min(Rounded(shape.noseTaper, front - z, 0.45f), Rounded(shape.tailTaper, z - rear, 0.45f));
}

float CarLines::HalfWidth(float z) const {
    const float hw = shape.halfWidth;
    const float arch = std::max(hw + shape.flare, tyreOuter - 0.012f);
    const float reach = archRadius + 0.18f;
    const float dz = std::min(std::fabs(z - axleFront), std::fabs(z - axleRear));
    const float bulge = dz < reach ? std::sqrt(1 - (dz / reach) * (dz / reach)) : 0.0f;
    return hw * EndTaper(z) + (arch - hw) * bulge;
}

float CarLines::Belt(float z) const {
    const CarShape& s = shape;
    return Along({{s.cowlZ, s.beltFront}, {s.rearBaseZ, s.beltRear}}, z);
}

float CarLines::Roof(float z) const {
    const CarShape& s = shape;
    return Along(
        {{s.cowlZ, s.beltFront}, {s.roofFrontZ, s.roofY}, {s.roofRearZ, s.roofY - 0.015f}, {s.rearBaseZ, s.beltRear}},
        z);
}

float CarLines::GlassHalfWidth(float z) const { return shape.halfWidth * EndTaper(z) - 0.1f; }

float CarLines::MaxHalfWidth() const {
    float widest = 0;
    for (float z : Stations()) widest = std::max(widest, HalfWidth(z));
    return widest;
}

std::vector<float> CarLines::Stations() const {
    std::vector<float> z = {front,        front - 0.1f, front - 0.25f, shape.cowlZ, shape.rearBaseZ,
                            rear + 0.25f, rear + 0.1f,  rear,          0.0f};
    if (HasDeck()) z.push_back(rear + 0.22f);
    for (float axle : {axleFront, axleRear}) {
        for (float side : {-1.0f, 1.0f}) {
            z.push_back(axle + side * (archRadius + 0.18f));  // where the flare starts
            z.push_back(axle + side * (archRadius + 0.01f));  // the sill just outside the arch
        }
        for (int i = 0; i <= 5; ++i) z.push_back(axle + archRadius * std::cos(kPi * static_cast<float>(i) / 5));
    }
    std::sort(z.begin(), z.end(), std::greater<>());
    std::vector<float> out;
    for (float v : z)
        if (v <= front && v >= rear && (out.empty() || out.back() - v > 0.008f)) out.push_back(v);
    return out;
}

}  // namespace cs
