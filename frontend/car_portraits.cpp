#include "frontend/car_portraits.h"

#include <algorithm>
#include <cmath>

#include "core/math.h"
#include "engine/scene.h"
#include "frontend/scene_renderer.h"
#include "frontend/screenshot.h"

namespace cs {

namespace {

// The car named in the scenes, on show or its hidden template: either is drawn in its own
// axes, so how the turntable has turned it does not show.
const GameObject* FindCar(const std::vector<Scene*>& scenes, const std::string& name) {
    for (Scene* scene : scenes)
        if (GameObject* car = scene ? scene->Find(name) : nullptr; car && !car->parent()) return car;
    return nullptr;
}

// How far the car's meshes reach from its turning axis, and how high, in its own axes.
Vec2 Extent(const GameObject& car) {
    std::vector<MeshRenderer*> parts;
    car.GetAllInChildren(parts);
    const Mat4 toCar = car.transform.localToWorld().inverse();
    Vec2 extent{0, 0};
    for (const MeshRenderer* part : parts) {
        if (!part->enabled() || !part->mesh || !part->material || part->material->shadowStandIn) continue;
        const Mat4 model = toCar * part->transform().localToWorld();
        for (const MeshVertex& v : part->mesh->vertices) {
            const Vec3 p = model.TransformPoint(v.position);
            extent = {std::max(extent.x, std::hypot(p.x, p.z)), std::max(extent.y, p.y)};
        }
    }
    return extent.x > 0.5f && extent.y > 0.3f ? extent : Vec2{2.4f, 1.4f};
}

// A colour texture with a depth buffer to draw into; fbo stays 0 when the driver refuses it.
CarPortraits::Portrait MakeTarget(int w, int h) {
    CarPortraits::Portrait p;
    glGenTextures(1, &p.texture);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // No mipmaps: a software renderer builds them on the CPU, ten times the portrait's own
    // cost, and the adverts show it near this size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &p.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, p.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &p.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, p.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, p.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &p.fbo);
        p.fbo = 0;
    }
    return p;
}

void DeleteTarget(CarPortraits::Portrait& p) {
    if (p.fbo) glDeleteFramebuffers(1, &p.fbo);
    if (p.texture) glDeleteTextures(1, &p.texture);
    if (p.depth) glDeleteRenderbuffers(1, &p.depth);
    p = {};
}

// Framed as the showroom frames it: the bounding sphere in a 30 degree lens, from the side
// the turntable first shows, a little above; `farther` steps the camera back from there.
void Frame(const GameObject& car, SceneRenderer& renderer, int w, int h, float farther) {
    const Vec2 extent = Extent(car);
    const float half = extent.y * 0.5f, radius = std::hypot(extent.x, half);
    constexpr float kFov = 30;
    const float distance = radius / std::sin(kFov * 0.5f * kDegToRad) * 0.86f * farther;
    const Vec3 target{0, half * 0.8f, 0};
    const Vec3 toEye = Quat::Euler(14, -145, 0).Rotate({0, 0, -1});
    renderer.RenderPortrait(car, target + toEye * distance, target, kFov, w, h, Color::Rgb(44, 48, 60));
}

// Each scale x scale block of a square RGBA image averaged into one opaque pixel.
std::vector<uint8_t> Downsample(const std::vector<uint8_t>& rgba, int side, int scale) {
    const int small = side / scale;
    std::vector<uint8_t> out(static_cast<size_t>(small) * small * 4, 255);
    for (int y = 0; y < small; ++y)
        for (int x = 0; x < small; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        sum += rgba[((static_cast<size_t>(y) * scale + dy) * side + x * scale + dx) * 4 + c];
                out[(static_cast<size_t>(y) * small + x) * 4 + c] = static_cast<uint8_t>(sum / (scale * scale));
            }
    return out;
}

}  // namespace

CarPortraits::~CarPortraits() {
    for (auto& [name, p] : portraits_) DeleteTarget(p);
}

GLuint CarPortraits::Get(const std::string& sprite, const std::vector<Scene*>& scenes, SceneRenderer& renderer) {
    if (sprite.rfind(kPrefix, 0) != 0) return 0;
    if (const auto it = portraits_.find(sprite); it != portraits_.end()) return it->second.texture;
    const GameObject* car = FindCar(scenes, "Car_" + sprite.substr(std::string(kPrefix).size()));
    if (!car) return 0;
    Portrait p = MakeTarget(kWidth, kHeight);
    if (p.fbo) Frame(*car, renderer, kWidth, kHeight, 1);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return portraits_.emplace(sprite, p).first->second.texture;
}

bool WriteCarIcon(const std::string& path, int size, const std::string& carName, const std::vector<Scene*>& scenes,
                  SceneRenderer& renderer) {
    const GameObject* car = FindCar(scenes, carName);
    if (!car || size < 16 || size > 1024) return false;
    // Drawn at four times the size and averaged down: the edges of a small icon stay smooth
    // without asking the context for multisampling.
    constexpr int kScale = 4;
    const int big = size * kScale;
    CarPortraits::Portrait p = MakeTarget(big, big);
    std::vector<uint8_t> pixels(static_cast<size_t>(big) * big * 4);
    if (p.fbo) {
        // Farther than the advert's framing: a launcher's round mask keeps only the middle 80%.
        Frame(*car, renderer, big, big, 1.3f);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, big, big, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    const bool drawn = p.fbo != 0;
    DeleteTarget(p);
    return drawn && WritePngBottomUp(path, size, size, Downsample(pixels, big, kScale));
}

}  // namespace cs
