#include "frontend/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "frontend/shader_sources.h"
#include "platform/scene.h"

namespace cs {

namespace {

constexpr float kShadowHalfExtent = 32;  // metres around the view's focus
constexpr float kShadowDepth = 220;

void SetVec3(GLint loc, Vec3 v) { glUniform3f(loc, v.x, v.y, v.z); }
void SetColor3(GLint loc, Color c, float s = 1) { glUniform3f(loc, c.r * s, c.g * s, c.b * s); }
void SetMat4(GLint loc, const Mat4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, m.m); }

// Inverse transpose of the upper 3x3, so normals stay normal under non-uniform scale.
void SetNormalMatrix(GLint loc, const Mat4& model) {
    const Mat4 inv = model.inverse();
    float n[9];
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) n[c * 3 + r] = inv(c, r);
    glUniformMatrix3fv(loc, 1, GL_FALSE, n);
}

struct Frustum {
    float planes[6][4];
    explicit Frustum(const Mat4& m) {
        for (int i = 0; i < 3; ++i)
            for (int s = 0; s < 2; ++s) {
                float* p = planes[i * 2 + s];
                const float sign = s == 0 ? 1.0f : -1.0f;
                for (int c = 0; c < 4; ++c) p[c] = m(3, c) + sign * m(i, c);
                const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                for (float& v : planes[i * 2 + s]) v /= len > 0 ? len : 1;
            }
    }
    bool Sees(Vec3 c, float r) const {
        for (const auto& p : planes)
            if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
        return true;
    }
};

float MaxScale(const Mat4& m) {
    auto col = [&](int c) { return Vec3{m(0, c), m(1, c), m(2, c)}.length(); };
    return std::max({col(0), col(1), col(2)});
}

template <class T>
T* FirstActive(const std::vector<Scene*>& scenes) {
    for (Scene* s : scenes)
        if (s)
            if (T* t = s->FindObjectOfType<T>()) return t;
    return nullptr;
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (smokeVao_) glDeleteVertexArrays(1, &smokeVao_);
    if (smokeVbo_) glDeleteBuffers(1, &smokeVbo_);
}

bool SceneRenderer::Init(std::string& error) {
    if (!lit_.Build(shaders::kLitVertex, shaders::kLitFragment, error)) return false;
    if (!depth_.Build(shaders::kDepthVertex, shaders::kDepthFragment, error)) return false;
    if (!sky_.Build(shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
    if (!smoke_.Build(shaders::kSmokeVertex, shaders::kSmokeFragment, error)) return false;
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &smokeVao_);
    glGenBuffers(1, &smokeVbo_);
    glBindVertexArray(smokeVao_);
    glBindBuffer(GL_ARRAY_BUFFER, smokeVbo_);
    const GLsizei stride = 7 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

FrameView SceneRenderer::ViewFor(const std::vector<Scene*>& scenes, int w, int h, float drawDistance) const {
    const float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1;
    const Camera* camera = nullptr;
    for (Scene* s : scenes) {
        if (!s || camera) continue;
        for (Camera* c : s->FindObjectsOfType<Camera>())
            if (c->isMain && c->isActiveAndEnabled()) {
                camera = c;
                break;
            }
    }
    FrameView v;
    if (camera) {
        v.eye = camera->transform().position();
        const Quat r = camera->transform().rotation();
        v.forward = r.forward();
        v.up = r.up();
        v.right = r.right();
        v.fieldOfViewDeg = camera->fieldOfViewDeg;
        v.view = camera->ViewMatrix();
        v.projection = Mat4::Perspective(camera->fieldOfViewDeg, aspect, camera->nearClip,
                                         std::min(camera->farClip, drawDistance * 1.05f));
    } else {
        // No camera in the scene yet: a view over the origin, so a bare scene still shows.
        v.eye = {0, 6, -12};
        v.forward = (Vec3{0, 0, 0} - v.eye).normalized();
        v.right = Cross(Vec3::Up(), v.forward).normalized();
        v.up = Cross(v.forward, v.right);
        v.view = Mat4::LookAt(v.eye, {0, 0, 0}, Vec3::Up());
        v.projection = Mat4::Perspective(60, aspect, 0.1f, drawDistance);
    }
    v.viewProj = v.projection * v.view;
    return v;
}

SceneRenderer::Lighting SceneRenderer::LightingFor(const std::vector<Scene*>& scenes) const {
    Lighting l;
    if (const Light* sun = FirstActive<Light>(scenes)) {
        l.toSun = -sun->transform().forward();
        l.sun = sun->color;
        l.intensity = sun->intensity;
        l.skyAmbient = sun->ambient;
    }
    if (const Environment* env = FirstActive<Environment>(scenes)) {
        l.env.skyTop = env->skyTop;
        l.env.skyHorizon = env->skyHorizon;
        l.env.fogColor = env->fogColor;
        l.env.fogStart = env->fogStart;
    }
    // Light bounced off the ground: a warm, darker tone of the sun.
    l.groundAmbient = {l.sun.r * 0.45f, l.sun.g * 0.42f, l.sun.b * 0.36f, 1};
    l.toSun = l.toSun.normalized();
    if (l.toSun.y < 0.05f) l.toSun = Vec3{l.toSun.x, 0.05f, l.toSun.z}.normalized();
    return l;
}

void SceneRenderer::Collect(const std::vector<Scene*>& scenes) {
    items_.clear();
    for (Scene* s : scenes) {
        if (!s) continue;
        for (MeshRenderer* r : s->FindObjectsOfType<MeshRenderer>()) {
            if (!r->enabled() || !r->mesh || !r->material || r->mesh->indices.empty()) continue;
            const GpuMesh& gpu = meshes_.Get(r->mesh);
            const Mat4 model = r->transform().localToWorld();
            items_.push_back({&gpu, r->material.get(), model, model.TransformPoint(gpu.boundsCenter),
                              gpu.boundsRadius * MaxScale(model), r->castShadows});
        }
    }
}

void SceneRenderer::EnsureShadowMap(int size) {
    if (size == shadowSize_) return;
    if (!shadowTex_) glGenTextures(1, &shadowTex_);
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadowSize_ = size;
}

Mat4 SceneRenderer::ShadowPass(const FrameView& view, const Lighting& light, int size) {
    EnsureShadowMap(size);
    const Vec3 flatForward = Vec3{view.forward.x, 0, view.forward.z}.normalized();
    Vec3 focus = view.eye + flatForward * (kShadowHalfExtent * 0.6f);
    focus.y = 0;
    const Vec3 d = -light.toSun;
    const Vec3 up = std::abs(d.y) > 0.99f ? Vec3::Forward() : Vec3::Up();
    // Snap the focus to whole shadow texels so shadows do not crawl as the camera moves.
    const Vec3 s = Cross(up, d).normalized(), u = Cross(d, s);
    const float texel = 2 * kShadowHalfExtent / static_cast<float>(size);
    const float fs = std::floor(Dot(focus, s) / texel) * texel, fu = std::floor(Dot(focus, u) / texel) * texel;
    focus = s * fs + u * fu + d * Dot(focus, d);
    const Mat4 lightView = Mat4::LookAt(focus - d * (kShadowDepth * 0.5f), focus, up);
    const Mat4 lightProj = Mat4::Orthographic(-kShadowHalfExtent, kShadowHalfExtent, -kShadowHalfExtent,
                                              kShadowHalfExtent, 1, kShadowDepth);
    const Mat4 lightViewProj = lightProj * lightView;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glDisable(GL_CULL_FACE);
    depth_.Use();
    const GLint mvp = depth_.Uniform("uLightMvp");
    const Frustum frustum(lightViewProj);
    for (const DrawItem& item : items_) {
        if (!item.castShadows || item.material->transparent || item.material->unlit) continue;
        if (!frustum.Sees(item.center, item.radius)) continue;
        SetMat4(mvp, lightViewProj * item.model);
        glBindVertexArray(item.gpu->vao);
        glDrawElements(GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    return lightViewProj;
}

void SceneRenderer::DrawSky(const FrameView& view, const Lighting& light) {
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    sky_.Use();
    SetMat4(sky_.Uniform("uInvViewProj"), view.viewProj.inverse());
    SetColor3(sky_.Uniform("uSkyTop"), light.env.skyTop);
    SetColor3(sky_.Uniform("uSkyHorizon"), light.env.skyHorizon);
    SetColor3(sky_.Uniform("uFogColor"), light.env.fogColor);
    SetVec3(sky_.Uniform("uSunDir"), light.toSun);
    SetColor3(sky_.Uniform("uSunColor"), light.sun);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::SetMaterial(const Material& m) {
    glUniform4f(lit_.Uniform("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
    const GLuint tex = m.texture.empty() ? 0 : textures_.Get(m.texture);
    glUniform1i(lit_.Uniform("uHasTex"), tex ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glUniform2f(lit_.Uniform("uUvScale"), m.textureScale.x, m.textureScale.y);
    glUniform2f(lit_.Uniform("uUvOffset"), m.textureOffset.x, m.textureOffset.y);
    glUniform1f(lit_.Uniform("uGloss"), Clamp01(m.gloss));
    glUniform1i(lit_.Uniform("uUnlit"), m.unlit ? 1 : 0);
}

void SceneRenderer::DrawMeshes(const FrameView& view, const Lighting& light, const Mat4& lightViewProj, bool shadows,
                               float drawDistance, int shadowSize) {
    lit_.Use();
    glUniform1i(lit_.Uniform("uTex"), 0);
    glUniform1i(lit_.Uniform("uShadow"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowTex_ : 0);
    glUniform1i(lit_.Uniform("uShadowOn"), shadows ? 1 : 0);
    glUniform1f(lit_.Uniform("uShadowTexel"), shadows ? 1.0f / static_cast<float>(shadowSize) : 0);
    SetMat4(lit_.Uniform("uViewProj"), view.viewProj);
    SetMat4(lit_.Uniform("uLightViewProj"), lightViewProj);
    SetVec3(lit_.Uniform("uSunDir"), light.toSun);
    SetColor3(lit_.Uniform("uSunColor"), light.sun, light.intensity);
    SetColor3(lit_.Uniform("uSkyAmbient"), light.skyAmbient);
    SetColor3(lit_.Uniform("uGroundAmbient"), light.groundAmbient);
    SetVec3(lit_.Uniform("uCameraPos"), view.eye);
    SetColor3(lit_.Uniform("uFogColor"), light.env.fogColor);
    const float fogEnd = drawDistance;
    glUniform2f(lit_.Uniform("uFogRange"), std::min(light.env.fogStart, fogEnd * 0.6f), fogEnd);
    glUniform1i(lit_.Uniform("uDecal"), 0);
    const GLint model = lit_.Uniform("uModel"), normal = lit_.Uniform("uNormalMat");

    const Frustum frustum(view.viewProj);
    std::vector<const DrawItem*> transparent;
    const Material* bound = nullptr;
    for (const DrawItem& item : items_) {
        if (!frustum.Sees(item.center, item.radius)) continue;
        if (Distance(item.center, view.eye) - item.radius > drawDistance) continue;
        if (item.material->transparent) {
            transparent.push_back(&item);
            continue;
        }
        if (item.material != bound) SetMaterial(*item.material);
        bound = item.material;
        SetMat4(model, item.model);
        SetNormalMatrix(normal, item.model);
        glBindVertexArray(item.gpu->vao);
        glDrawElements(GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
    // Glass and other see-through surfaces, far to near, over everything solid.
    std::sort(transparent.begin(), transparent.end(), [&](const DrawItem* a, const DrawItem* b) {
        return Distance(a->center, view.eye) > Distance(b->center, view.eye);
    });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUniform1i(lit_.Uniform("uDecal"), 1);
    for (const DrawItem* item : transparent) {
        SetMaterial(*item->material);
        SetMat4(model, item->model);
        SetNormalMatrix(normal, item->model);
        glBindVertexArray(item->gpu->vao);
        glDrawElements(GL_TRIANGLES, item->gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::DrawSkidMarks(const TireEffects& effects) {
    const auto& mesh = effects.skidMarks();
    if (mesh->indices.empty()) return;
    const GpuMesh& gpu = meshes_.Get(mesh);
    lit_.Use();
    Material mark;
    mark.color = {0.04f, 0.04f, 0.05f, 0.85f};
    mark.gloss = 0;
    SetMaterial(mark);
    glUniform1i(lit_.Uniform("uDecal"), 1);
    SetMat4(lit_.Uniform("uModel"), Mat4::Identity());
    SetNormalMatrix(lit_.Uniform("uNormalMat"), Mat4::Identity());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -2);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::DrawSmoke(const FrameView& view, const TireEffects& effects, const Lighting& light) {
    const auto& puffs = effects.puffs();
    if (puffs.empty()) return;
    std::vector<const SmokePuff*> order;
    order.reserve(puffs.size());
    for (const SmokePuff& p : puffs) order.push_back(&p);
    std::sort(order.begin(), order.end(), [&](const SmokePuff* a, const SmokePuff* b) {
        return Distance(a->position, view.eye) > Distance(b->position, view.eye);
    });
    std::vector<float> data;
    data.reserve(order.size() * 6 * 7);
    const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const SmokePuff* p : order)
        for (const auto& c : corners)
            data.insert(data.end(), {p->position.x, p->position.y, p->position.z, c[0], c[1], p->radius(), p->alpha()});
    smoke_.Use();
    SetMat4(smoke_.Uniform("uViewProj"), view.viewProj);
    SetVec3(smoke_.Uniform("uCamRight"), view.right);
    SetVec3(smoke_.Uniform("uCamUp"), view.up);
    const Color lit{0.6f + 0.3f * light.sun.r, 0.6f + 0.3f * light.sun.g, 0.62f + 0.3f * light.sun.b, 1};
    SetColor3(smoke_.Uniform("uSmokeColor"), lit);
    glBindVertexArray(smokeVao_);
    glBindBuffer(GL_ARRAY_BUFFER, smokeVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(order.size() * 6));
    ++drawCalls_;
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

FrameView SceneRenderer::Render(const std::vector<Scene*>& scenes, const QualityLevel& quality, int w, int h,
                                const TireEffects* effects) {
    drawCalls_ = 0;
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    const FrameView view = ViewFor(scenes, w, h, quality.drawDistance);
    const Lighting light = LightingFor(scenes);
    Collect(scenes);
    if (effects) meshes_.Get(effects->skidMarks());

    // The world is left-handed: counter-clockwise triangles land clockwise on screen.
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const bool shadows = quality.shadowMapSize > 0;
    const Mat4 lightViewProj = shadows ? ShadowPass(view, light, quality.shadowMapSize) : Mat4::Identity();

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, w, h);
    glClearColor(light.env.fogColor.r, light.env.fogColor.g, light.env.fogColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawSky(view, light);
    DrawMeshes(view, light, lightViewProj, shadows, quality.drawDistance, quality.shadowMapSize);
    if (effects && quality.effects) {
        DrawSkidMarks(*effects);
        DrawSmoke(view, *effects, light);
    }
    glBindVertexArray(0);
    meshes_.Collect();
    return view;
}

}  // namespace cs
