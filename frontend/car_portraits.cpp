#include "frontend/car_portraits.h"

#include <algorithm>
#include <cmath>

#include "core/math.h"
#include "engine/scene.h"
#include "frontend/scene_renderer.h"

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

}  // namespace

CarPortraits::~CarPortraits() {
    for (auto& [name, p] : portraits_) {
        if (p.fbo) glDeleteFramebuffers(1, &p.fbo);
        if (p.texture) glDeleteTextures(1, &p.texture);
        if (p.depth) glDeleteRenderbuffers(1, &p.depth);
    }
}

GLuint CarPortraits::Get(const std::string& sprite, const std::vector<Scene*>& scenes, SceneRenderer& renderer) {
    if (sprite.rfind(kPrefix, 0) != 0) return 0;
    if (const auto it = portraits_.find(sprite); it != portraits_.end()) return it->second.texture;
    const GameObject* car = FindCar(scenes, "Car_" + sprite.substr(std::string(kPrefix).size()));
    if (!car) return 0;

    Portrait p;
    glGenTextures(1, &p.texture);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // No mipmaps: a software renderer builds them on the CPU, ten times the portrait's own
    // cost, and the adverts show it near this size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &p.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, p.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
    glGenFramebuffers(1, &p.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, p.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, p.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        // Framed as the showroom frames it: the bounding sphere in a 30 degree lens, from the
        // side the turntable first shows, a little above.
        const Vec2 extent = Extent(*car);
        const float half = extent.y * 0.5f, radius = std::hypot(extent.x, half);
        constexpr float kFov = 30;
        const float distance = radius / std::sin(kFov * 0.5f * kDegToRad) * 0.86f;
        const Vec3 target{0, half * 0.8f, 0};
        const Vec3 toEye = Quat::Euler(14, -145, 0).Rotate({0, 0, -1});
        renderer.RenderPortrait(*car, target + toEye * distance, target, kFov, kWidth, kHeight, Color::Rgb(44, 48, 60));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return portraits_.emplace(sprite, p).first->second.texture;
}

}  // namespace cs
