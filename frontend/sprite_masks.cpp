/*
 * Renders named icons as antialiased 8-bit masks from formulas alone. Small primitives return a
 * distance to an outline, Union and Cut combine them into icons, and a table built on first use
 * maps names to the results. RenderSpriteMask looks up the name, evaluates its shape once at each
 * pixel centre and turns the distance into coverage.
 */
#include "frontend/sprite_masks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "core/vec.h"

namespace cs {

namespace {

// Shapes are signed distances in a -1..1 square (y down); negative is inside.
using Shape = std::function<float(float x, float y)>;

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
// The first term is the distance outside the box, the second the negative depth inside. With half
// sizes 0.5 and 0.2, a point 0.8 to the right of the centre gives 0.3, and the centre gives -0.2.
// Subtracting a constant from the result grows the box and rounds its corners; abs(d) - w turns an
// outline into a band of half width w.
float Box(float x, float y, float cx, float cy, float hx, float hy) {
    const float dx = std::abs(x - cx) - hx, dy = std::abs(y - cy) - hy;
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f);
}
float Union(float a, float b) { return std::min(a, b); }
// Inside b, -b is positive and wins the max, so that part of a falls outside.
float Cut(float a, float b) { return std::max(a, -b); }

// A triangle pointing right, for arrows; rotated by swapping axes.
float Triangle(float x, float y) {
    // The tip lies at x = 0.45 / 0.55, about 0.82, and the flat back at x = -0.55. As y points
    // down, passing (-y, x) turns the tip to the top.
    const float edge = (std::abs(y) * 0.9f + x * 0.55f) - 0.45f;
    return std::max(edge, -x - 0.55f);
}

float SteeringWheel(float x, float y) {
    // A band from radius 0.69 to 0.95, which stays inside the square.
    const float rim = std::abs(Circle(x, y, 0, 0, 0.82f)) - 0.13f;
    const float hub = Circle(x, y, 0, 0.05f, 0.24f);
    const float spokes = Union(Box(x, y, 0, 0.05f, 0.8f, 0.09f), Box(x, y, 0, 0.45f, 0.09f, 0.4f));
    return Union(rim, Union(hub, spokes));
}

float Camera(float x, float y) {
    const float body = Box(x, y, 0, 0.1f, 0.75f, 0.5f) - 0.08f;
    const float top = Box(x, y, -0.15f, -0.45f, 0.25f, 0.12f);
    const float lens = std::abs(Circle(x, y, 0, 0.12f, 0.22f)) - 0.06f;
    // The lens ring joins after the cut, or the hole would remove it. It ends at radius 0.28 and
    // the hole at 0.36, leaving a gap between them.
    return Union(Cut(Union(body, top), Circle(x, y, 0, 0.12f, 0.36f)), lens);
}

float Star(float x, float y) {
    const float a = std::atan2(y, x) + kPi / 2;
    const float r = std::hypot(x, y);
    const float k = std::cos(std::fmod(std::abs(a) + kPi / 5, 2 * kPi / 5) - kPi / 5);
    return r * (0.55f + 0.45f * k * k * k) - 0.55f;
}

// A coupe seen from the side, nose to the right: the body, the cabin with its windows cut
// out, and two wheels standing clear of the body.
float CarSide(float x, float y) {
    const float body = Box(x, y, 0, 0.12f, 0.92f, 0.16f) - 0.05f;
    const float roof = Box(x, y, -0.12f, -0.16f, 0.36f, 0.14f) - 0.06f;
    const float slope = std::max(roof, (x - 0.1f) * 0.8f + (y + 0.3f) * 0.6f - 0.22f);
    const float window = Box(x, y, -0.14f, -0.15f, 0.28f, 0.08f) - 0.02f;
    const float cabin = Cut(slope, window);
    // Arches of radius 0.26 around wheels of 0.2 leave a gap of 0.06. The wheels must join after
    // the arches are cut.
    const float arches = Union(Circle(x, y, -0.56f, 0.34f, 0.26f), Circle(x, y, 0.56f, 0.34f, 0.26f));
    const float wheels = Union(Circle(x, y, -0.56f, 0.34f, 0.2f), Circle(x, y, 0.56f, 0.34f, 0.2f));
    const float hubs = Union(Circle(x, y, -0.56f, 0.34f, 0.08f), Circle(x, y, 0.56f, 0.34f, 0.08f));
    return Union(Cut(Union(body, cabin), arches), Cut(wheels, hubs));
}

// The icons' own shapes, for a machine without the icon font.
float Gear(float x, float y) {
    const float a = std::atan2(y, x), r = std::hypot(x, y);
    // cos(8a) peaks eight times a turn, giving eight teeth. The radius jumps between two values,
    // so the teeth's sides get no soft edge.
    const float outer = std::cos(8 * a) > 0.2f ? 0.88f : 0.68f;
    return Cut(r - outer, Circle(x, y, 0, 0, 0.3f));
}

float Speaker(float x, float y) {
    const float box = Box(x, y, -0.62f, 0, 0.16f, 0.22f);
    // Half the cone's height grows from 0.22 at x = -0.46, where it meets the box's right edge at
    // equal height, to about 0.83 at x = 0.05.
    const float cone = std::max(std::abs(y) - (0.22f + (x + 0.46f) * 1.2f), std::max(-0.46f - x, x - 0.05f));
    return Union(box, cone);
}

float Waves(float x, float y) {
    const float near = std::abs(Circle(x, y, -0.05f, 0, 0.42f)) - 0.07f;
    const float far = std::abs(Circle(x, y, -0.05f, 0, 0.72f)) - 0.07f;
    return std::max(Union(near, far), Union(0.2f - x, std::abs(y) - 0.6f));
}

float Cross(float x, float y, float cx) {
    // 0.7071 is 1 / sqrt(2), so the axes turn by 45 degrees without changing distances.
    const float u = (x - cx + y) * 0.7071f, v = (x - cx - y) * 0.7071f;
    return Union(Box(u, v, 0, 0, 0.3f, 0.07f), Box(u, v, 0, 0, 0.07f, 0.3f));
}

float Key(float x, float y) {
    const float bow = std::abs(Circle(x, y, -0.5f, 0, 0.3f)) - 0.11f;
    // Starts at x = -0.28, within the bow's band (-0.31 to -0.09), so it joins the ring without
    // poking into the hole.
    const float blade = Box(x, y, 0.22f, 0, 0.5f, 0.09f);
    const float bits = Union(Box(x, y, 0.62f, 0.18f, 0.08f, 0.12f), Box(x, y, 0.38f, 0.15f, 0.06f, 0.08f));
    return Union(bow, Union(blade, bits));
}

float Banknote(float x, float y) {
    const float frame = std::abs(Box(x, y, 0, 0, 0.82f, 0.48f) - 0.06f) - 0.08f;
    return Union(frame, Circle(x, y, 0, 0, 0.22f));
}

float BackArrow(float x, float y) {
    const float shaft = Box(x, y, 0.18f, 0, 0.55f, 0.12f);
    // The head spans x = -0.8 to -0.15 and covers the shaft's left end at -0.37.
    const float head = std::max(std::abs(y) * 0.9f - (x + 0.8f) * 0.9f, x + 0.15f);
    return Union(shaft, std::max(head, std::abs(y) - 0.6f));
}

const std::map<std::string, Shape>& Shapes() {
    static const std::map<std::string, Shape> shapes = {
        {"circle", [](float x, float y) { return Circle(x, y, 0, 0, 0.95f); }},
        {"ring", [](float x, float y) { return std::abs(Circle(x, y, 0, 0, 0.8f)) - 0.12f; }},
        {"steering_wheel", SteeringWheel},
        {"car", CarSide},
        {"arrow_right", [](float x, float y) { return Triangle(x, y); }},
        {"arrow_left", [](float x, float y) { return Triangle(-x, y); }},
        {"arrow_up", [](float x, float y) { return Triangle(-y, x); }},
        {"arrow_down", [](float x, float y) { return Triangle(y, x); }},
        {"pause",
         [](float x, float y) { return Union(Box(x, y, -0.3f, 0, 0.16f, 0.6f), Box(x, y, 0.3f, 0, 0.16f, 0.6f)); }},
        {"camera", Camera},
        {"handbrake",
         [](float x, float y) {
             // An exclamation mark in a ring: the bar ends at y = 0.2 and the dot starts at 0.24.
             return Union(std::abs(Circle(x, y, 0, 0, 0.72f)) - 0.1f,
                          Union(Box(x, y, 0, -0.12f, 0.1f, 0.32f), Circle(x, y, 0, 0.35f, 0.11f)));
         }},
        {"coin",
         [](float x, float y) { return Cut(Circle(x, y, 0, 0, 0.9f), std::abs(Circle(x, y, 0, 0, 0.65f)) - 0.06f); }},
        {"star", Star},
        {"settings", Gear},
        {"sound", [](float x, float y) { return Union(Speaker(x, y), Waves(x, y)); }},
        {"sound_off", [](float x, float y) { return Union(Speaker(x, y), Cross(x, y, 0.5f)); }},
        {"key", Key},
        {"money", Banknote},
        {"back", BackArrow},
        {"lock",
         [](float x, float y) {
             // The wide box cuts the ring below y = -0.2, which is also the body's top edge, so
             // only the upper half remains as the shackle.
             return Union(Box(x, y, 0, 0.3f, 0.6f, 0.45f) - 0.05f,
                          Cut(std::abs(Circle(x, y, 0, -0.2f, 0.38f)) - 0.1f, Box(x, y, 0, 0.2f, 1, 0.4f)));
         }},
    };
    return shapes;
}

}  // namespace

// On an unknown name or a size of zero or less, returns false and leaves the mask as it was.
bool RenderSpriteMask(const std::string& name, int size, std::vector<uint8_t>& mask) {
    const auto it = Shapes().find(name);
    if (it == Shapes().end() || size <= 0) return false;
    mask.assign(static_cast<size_t>(size) * size, 0);
    const float pixel = 2.0f / static_cast<float>(size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            // Samples pixel centres, which keeps masks symmetric: at size 4 the columns fall at
            // -0.75, -0.25, 0.25 and 0.75.
            const float x = (static_cast<float>(px) + 0.5f) * pixel - 1;
            const float y = (static_cast<float>(py) + 0.5f) * pixel - 1;
            // Dividing by the pixel size gives the distance in pixels. A centre on the outline
            // gets 0.5; one a quarter pixel inside gets 0.75, stored as 191. The clamp also keeps
            // the byte cast in range.
            const float coverage = Clamp01(0.5f - it->second(x, y) / pixel);
            mask[static_cast<size_t>(py * size + px)] = static_cast<uint8_t>(std::lround(coverage * 255));
        }
    return true;
}

}  // namespace cs
