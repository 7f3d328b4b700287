#include "race/exhaust_flame.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/math.h"
#include "core/time.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/render.h"

namespace cs {

namespace {

constexpr int kSides = 7;           // facets round a cone: few, the flame is small on screen
constexpr float kPipeGapM = 0.03f;  // pipe ends farther apart than this across the car are two pipes
constexpr int kGlowSides = 10;

bool IsExhaust(const std::string& name) { return name == "Exhaust" || name == "Exhausts"; }

// Every vertex of the shown exhaust pieces below `object`, in the car's space.
void CollectExhaust(const GameObject& object, const GameObject& car, std::vector<Vec3>& out) {
    for (const GameObject* child : object.children()) {
        if (!child->activeSelf()) continue;
        const MeshRenderer* renderer = IsExhaust(child->name) ? child->Get<MeshRenderer>() : nullptr;
        if (renderer && renderer->mesh) {
            const Mat4 toCar = car.transform.localToWorld().inverse() * child->transform.localToWorld();
            for (const MeshVertex& v : renderer->mesh->vertices) out.push_back(toCar.TransformPoint(v.position));
        }
        CollectExhaust(*child, car, out);
    }
}

// One end per pipe: the vertices split where a gap runs across the car between them.
std::vector<Vec3> PipeEnds(std::vector<Vec3> points) {
    std::sort(points.begin(), points.end(), [](Vec3 a, Vec3 b) { return a.x < b.x; });
    std::vector<Vec3> ends;
    size_t first = 0;
    for (size_t i = 1; i <= points.size(); ++i) {
        if (i < points.size() && points[i].x - points[i - 1].x <= kPipeGapM) continue;
        float low = points[first].y, high = low, back = points[first].z;
        for (size_t k = first; k < i; ++k) {
            low = std::min(low, points[k].y);
            high = std::max(high, points[k].y);
            back = std::min(back, points[k].z);
        }
        ends.push_back({(points[first].x + points[i - 1].x) * 0.5f, (low + high) * 0.5f, back});
        first = i;
    }
    return ends;
}

struct Ring {
    float z, radius;
    Color color;
};

// A cone of rings along -z from `tip`, each facet facing out.
void AppendCone(Mesh& mesh, Vec3 tip, const Ring* rings, int count) {
    for (int r = 0; r + 1 < count; ++r) {
        const Ring& a = rings[r];
        const Ring& b = rings[r + 1];
        for (int s = 0; s < kSides; ++s) {
            const float a0 = 2 * kPi * static_cast<float>(s) / kSides,
                        a1 = 2 * kPi * static_cast<float>(s + 1) / kSides;
            const Vec3 d0{std::cos(a0), std::sin(a0), 0}, d1{std::cos(a1), std::sin(a1), 0};
            const Vec3 corners[4] = {tip + d0 * a.radius + Vec3{0, 0, a.z}, tip + d1 * a.radius + Vec3{0, 0, a.z},
                                     tip + d1 * b.radius + Vec3{0, 0, b.z}, tip + d0 * b.radius + Vec3{0, 0, b.z}};
            const Color colors[4] = {a.color, a.color, b.color, b.color};
            const auto base = static_cast<uint32_t>(mesh.vertices.size());
            const Vec3 out = (d0 + d1).normalized();
            for (int k = 0; k < 4; ++k) mesh.vertices.push_back({corners[k], out, {}, colors[k]});
            // Counter-clockwise seen from outside, as every mesh of the game.
            const bool outward = Dot(Cross(corners[1] - corners[0], corners[2] - corners[0]), out) > 0 ||
                                 Dot(Cross(corners[2] - corners[0], corners[3] - corners[0]), out) > 0;
            const uint32_t quad[6] = {0, 1, 2, 0, 2, 3}, flipped[6] = {0, 2, 1, 0, 3, 2};
            for (uint32_t i : outward ? quad : flipped) mesh.indices.push_back(base + i);
        }
    }
}

// A disc lying on the ground, facing up: blue at its middle, fading to nothing at its rim.
void AppendGlow(Mesh& mesh, Vec3 center, float radius) {
    const auto middle = static_cast<uint32_t>(mesh.vertices.size());
    const Vec3 up{0, 1, 0};
    mesh.vertices.push_back({center + Vec3{0, 0.03f, 0}, up, {}, Color::Rgb(90, 150, 255, 0.55f)});
    for (int s = 0; s < kGlowSides; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / kGlowSides;
        // Longer along the car than across it: the light spills behind.
        const Vec3 rim = center + Vec3{std::cos(a) * radius * 0.7f, 0.03f, std::sin(a) * radius};
        mesh.vertices.push_back({rim, up, {}, Color::Rgb(90, 150, 255, 0.0f)});
    }
    for (int s = 0; s < kGlowSides; ++s) {
        const uint32_t a = middle + 1 + static_cast<uint32_t>(s),
                       b = middle + 1 + static_cast<uint32_t>((s + 1) % kGlowSides);
        const Vec3& pm = mesh.vertices[middle].position;
        const bool upward = Cross(mesh.vertices[a].position - pm, mesh.vertices[b].position - pm).y > 0;
        for (uint32_t i : upward ? std::array<uint32_t, 3>{middle, a, b} : std::array<uint32_t, 3>{middle, b, a})
            mesh.indices.push_back(i);
    }
}

}  // namespace

std::vector<Vec3> ExhaustFlame::ExhaustTips(const GameObject& car) {
    std::vector<Vec3> points;
    CollectExhaust(car, car, points);
    if (!points.empty()) return PipeEnds(std::move(points));
    if (const auto* shell = car.Get<BoxCollider>()) {
        const Vec3 c = shell->center, s = shell->size;
        return {{c.x - s.x * 0.25f, c.y - s.y * 0.3f, c.z - s.z * 0.5f}};
    }
    return {{0, 0.3f, 0}};
}

void ExhaustFlame::BuildMesh(Mesh& mesh, const std::vector<Vec3>& tips) const {
    mesh.vertices.clear();
    mesh.indices.clear();
    // The outer flame: bright blue at the pipe, swelling, fading to a violet tip; inside it a
    // short white core.
    const Ring outer[] = {{0, radiusM, Color::Rgb(170, 225, 255, 0.95f)},
                          {-0.25f * lengthM, radiusM * 2.2f, Color::Rgb(80, 140, 255, 0.7f)},
                          {-lengthM, radiusM * 0.4f, Color::Rgb(180, 80, 255, 0.0f)}};
    const Ring core[] = {{0.01f, radiusM * 0.8f, Color::Rgb(255, 255, 255, 1.0f)},
                         {-0.2f * lengthM, radiusM * 1.1f, Color::Rgb(225, 245, 255, 0.8f)},
                         {-0.5f * lengthM, radiusM * 0.3f, Color::Rgb(210, 240, 255, 0.0f)}};
    for (const Vec3& tip : tips) {
        AppendCone(mesh, tip, outer, 3);
        AppendCone(mesh, tip, core, 3);
    }
    if (!tips.empty()) {
        Vec3 middle;
        for (const Vec3& tip : tips) middle += tip * (1.0f / static_cast<float>(tips.size()));
        AppendGlow(mesh, {middle.x, 0, middle.z - 0.5f * lengthM}, glowM);
    }
    mesh.Touch();
}

void ExhaustFlame::Burn(GameObject& car) {
    if (car_.get() != &car) {
        car_ = car;
        tips_ = ExhaustTips(car);
        tipZ_ = tips_.empty() ? 0 : tips_.front().z;
        std::vector<Vec3> local = tips_;
        for (Vec3& tip : local) tip.z -= tipZ_;
        if (auto* renderer = gameObject().Get<MeshRenderer>()) {
            if (!renderer->mesh) renderer->mesh = std::make_shared<Mesh>();
            BuildMesh(*renderer->mesh, local);
        }
    }
    gameObject().SetActive(true);
    LateUpdate();  // at the pipes from the first frame it shows
}

void ExhaustFlame::Out() { gameObject().SetActive(false); }

bool ExhaustFlame::burning() const { return car_ && gameObject().activeSelf(); }

float ExhaustFlame::Random() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

void ExhaustFlame::LateUpdate() {
    const GameObject* car = car_.get();
    if (!car) {
        Out();
        return;
    }
    // Sits on the pipes' end; its z scale is the flame's length, a new one every sixtieth of
    // a game second, so slow motion and the pause slow the flicker too.
    transform().SetPosition(car->transform.TransformPoint({0, 0, tipZ_}));
    transform().SetRotation(car->transform.rotation());
    flickerLeft_ -= time().deltaTime();
    if (flickerLeft_ > 0) return;
    flickerLeft_ = 1.0f / 60;
    transform().localScale = {1, 1, 0.75f + 0.5f * Random()};
}

}  // namespace cs
