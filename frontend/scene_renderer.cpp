/*
 * Turns the scenes into a lit frame on whichever framebuffer the caller has bound. Render settles
 * camera and lighting, flattens the mesh renderers into one list of draw items, fills the shadow
 * map from it, then draws the same list in an opaque and a blended pass, with sky, backdrop, skid
 * marks and smoke between and after. Lit programs are built per variant on demand and share one
 * set of frame uniforms. The bound program and a frame counter decide what must be sent again, so
 * code that binds another program has to clear bound_. RenderPortrait takes the same lit path for
 * a single object.
 */
#include "frontend/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "core/math.h"
#include "engine/scene.h"
#include "frontend/shader_sources.h"

namespace cs {

namespace {

constexpr float kShadowHalfExtent = 32;  // metres around the view's focus
// The light's eye sits half of this before the focus and the near plane is 1, so casters from 109
// metres sunward of the focus to 110 beyond it are caught.
constexpr float kShadowDepth = 220;

void SetVec3(GLint loc, Vec3 v) { glUniform3f(loc, v.x, v.y, v.z); }
void SetColor3(GLint loc, Color c, float s = 1) { glUniform3f(loc, c.r * s, c.g * s, c.b * s); }
void SetMat4(GLint loc, const Mat4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, m.m); }

// An sRGB colour (times a strength) in linear light, as the lit shader works.
Vec3 Linear(Color c, float scale = 1) {
    // The strength is applied before the power, so it is not linear in light: a scale of 2 gives
    // about 4.6 times as much. Inputs must not be negative, or pow returns NaN.
    auto channel = [&](float v) { return std::pow(v * scale, 2.2f); };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

// Normals under the model's upper 3x3: its cofactor matrix is the inverse transpose times the
// determinant, and the shader normalises, so only the determinant's sign is kept. Three cross
// products instead of a 4x4 inverse per object.
void SetNormalMatrix(GLint loc, const Mat4& m) {
    const Vec3 c0{m(0, 0), m(1, 0), m(2, 0)}, c1{m(0, 1), m(1, 1), m(2, 1)}, c2{m(0, 2), m(1, 2), m(2, 2)};
    // Under a scale of (2, 1, 1) these come out as (1, 0, 0), (0, 2, 0) and (0, 0, 2): normals
    // lean away from the stretched axis, as the inverse transpose would make them.
    Vec3 n0 = Cross(c1, c2), n1 = Cross(c2, c0), n2 = Cross(c0, c1);
    // This dot product is the determinant. It is negative for a mirrored model, whose normals
    // would otherwise point inwards.
    if (Dot(c0, n0) < 0) {
        n0 = -n0;
        n1 = -n1;
        n2 = -n2;
    }
    const float n[9] = {n0.x, n0.y, n0.z, n1.x, n1.y, n1.z, n2.x, n2.y, n2.z};
    glUniformMatrix3fv(loc, 1, GL_FALSE, n);
}

// The six clip planes of a view-projection matrix, in world space with their normals pointing
// inwards. It serves the camera and the sun's box alike.
struct Frustum {
    float planes[6][4];
    explicit Frustum(const Mat4& m) {
        for (int i = 0; i < 3; ++i)
            for (int s = 0; s < 2; ++s) {
                float* p = planes[i * 2 + s];
                const float sign = s == 0 ? 1.0f : -1.0f;
                // A point is inside when -w <= x <= w, and likewise for y and z. Adding row i to
                // the w row gives the lower bound as a plane, and subtracting it gives the upper
                // one.
                for (int c = 0; c < 4; ++c) p[c] = m(3, c) + sign * m(i, c);
                const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                // Unit normals make the plane test a distance in world units, which Sees compares
                // with a radius. A degenerate plane is divided by 1 instead of zero.
                for (float& v : planes[i * 2 + s]) v /= len > 0 ? len : 1;
            }
    }
    // False only when the sphere lies wholly behind one plane. A sphere just off a corner can
    // still pass, which costs a needless draw but loses no visible object.
    bool Sees(Vec3 c, float r) const {
        for (const auto& p : planes)
            if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
        return true;
    }
};

// Maps -1 to 0 and 1 to 1 on all three axes; z needs it as well, because the depth compare works
// in 0..1.
Mat4 TextureSpace() {
    Mat4 m = Mat4::Identity();
    for (int i = 0; i < 3; ++i) {
        m(i, i) = 0.5f;
        m(i, 3) = 0.5f;
    }
    return m;
}

// The longest column is the largest stretch along a model axis: a bounding radius of 2 under a
// scale of (1, 3, 1) becomes 6.
float MaxScale(const Mat4& m) {
    auto col = [&](int c) { return Vec3{m(0, c), m(1, c), m(2, c)}.length(); };
    return std::max({col(0), col(1), col(2)});
}

// List order decides: the first scene that holds a T wins over later ones. Null scenes are passed
// over, and the result is null when none has one.
template <class T>
T* FirstActive(const std::vector<Scene*>& scenes) {
    for (Scene* s : scenes)
        if (s)
            if (T* t = s->FindObjectOfType<T>()) return t;
    return nullptr;
}

}  // namespace

// The GL context must still be current here. The shadow map and the depth copy are made on first
// need, so their handles may still be zero.
SceneRenderer::~SceneRenderer() {
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (depthCopyFbo_) glDeleteFramebuffers(1, &depthCopyFbo_);
    if (depthCopyTex_) glDeleteTextures(1, &depthCopyTex_);
}

bool SceneRenderer::Init(std::string& error) {
    if (!depth_.Build(shaders::kDepthVertex, shaders::kDepthFragment, error)) return false;
    if (!sky_.Build(shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
    if (!backdrop_.Build(shaders::kBackdropVertex, shaders::kBackdropFragment, error)) return false;
    if (!smoke_.Init(error)) return false;
    depthMvp_ = depth_.Uniform("uLightMvp");
    backdropViewProj_ = backdrop_.Uniform("uViewProj");
    // The plainest and the fullest lit variant: if these compile, the driver takes the body.
    for (const LitVariant& v : {LitVariant{}, LitVariant{9, true, false, true, true}}) {
        auto program = std::make_unique<LitProgram>();
        if (!program->Build(v, error)) return false;
        programs_[static_cast<size_t>(v.Key())] = std::move(program);
    }
    // The sky's triangle has no vertex attributes, but a core profile still refuses to draw
    // without a vertex array bound.
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

// Builds a variant the first time it is asked for, so a new kind of material compiles in the
// middle of a frame. A failed build is remembered in refused_ and not tried again; the callers
// skip their draw on null.
LitProgram* SceneRenderer::Program(const LitVariant& variant) {
    const auto key = static_cast<size_t>(variant.Key());
    if (key >= programs_.size() || refused_[key]) return nullptr;
    if (!programs_[key]) {
        auto program = std::make_unique<LitProgram>();
        std::string error;
        if (!program->Build(variant, error)) {
            refused_[key] = true;
            return nullptr;
        }
        programs_[key] = std::move(program);
    }
    return programs_[key].get();
}

// Makes a variant current with as little work as possible: nothing if it is already bound, a bare
// switch if it was used earlier in the frame, and the full set of frame uniforms on its first use.
// uniforms_ must therefore be filled before a frame's first Bind.
LitProgram* SceneRenderer::Bind(const LitVariant& variant) {
    LitProgram* program = Program(variant);
    if (!program) return nullptr;
    if (program == bound_) return program;
    program->Use();
    bound_ = program;
    // Uniform values stay with their program, so coming back to it within the same frame needs no
    // upload.
    if (program->frame == frame_) return program;
    program->frame = frame_;
    const FrameUniforms& f = uniforms_;
    const LitProgram::Locations& at = program->at();
    SetMat4(at.viewProj, f.viewProj);
    SetMat4(at.lightViewProj, f.lightViewProj);
    SetVec3(at.sunDir, f.sunDir);
    SetVec3(at.sunColor, f.sunColor);
    SetVec3(at.skyAmbient, f.skyAmbient);
    SetVec3(at.groundAmbient, f.groundAmbient);
    SetVec3(at.cameraPos, f.eye);
    SetVec3(at.fogColor, f.fogColor);
    glUniform2f(at.fogRange, f.fogStart, f.fogEnd);
    glUniform1f(at.shadowTexel, f.shadowTexel);
    return program;
}

FrameView SceneRenderer::ViewFor(const std::vector<Scene*>& scenes, int w, int h, float drawDistance) const {
    // A window of zero height would divide by zero, so the aspect falls back to 1.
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
        v.nearClip = camera->nearClip;
        // Fog ends at the draw distance itself, so the far plane is set slightly beyond it: a
        // distance of 400 clips at 420, unless the camera's own limit is nearer.
        v.farClip = std::min(camera->farClip, drawDistance * 1.05f);
        v.projection = Mat4::Perspective(camera->fieldOfViewDeg, aspect, v.nearClip, v.farClip);
    } else {
        // No camera in the scene yet: a view over the origin, so a bare scene still shows.
        v.eye = {0, 6, -12};
        v.forward = (Vec3{0, 0, 0} - v.eye).normalized();
        v.right = Cross(Vec3::Up(), v.forward).normalized();
        v.up = Cross(v.forward, v.right);
        v.view = Mat4::LookAt(v.eye, {0, 0, 0}, Vec3::Up());
        v.nearClip = 0.1f;
        v.farClip = drawDistance;
        v.projection = Mat4::Perspective(60, aspect, v.nearClip, v.farClip);
    }
    v.viewProj = v.projection * v.view;
    return v;
}

// Scenes without a light or an environment keep the defaults of Lighting. Sun and environment are
// looked up separately, so they may come from different scenes.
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
    // Keeps the sun about 3 degrees above the horizon: (1, 0, 0) is lifted to (1, 0.05, 0) and
    // normalised. Light and shadows thus never come from level or below, where shadows would
    // stretch without end.
    if (l.toSun.y < 0.05f) l.toSun = Vec3{l.toSun.x, 0.05f, l.toSun.z}.normalized();
    return l;
}

// A solid material at opacity 0.4 moves to the blended pass, and a see-through one stays there
// even at 1.
SceneRenderer::Pass SceneRenderer::PassFor(const Material& material, float opacity) {
    if (!(opacity > 0)) return Pass::Skip;  // NaN too
    return material.transparent || opacity < 1 ? Pass::Blended : Pass::Opaque;
}

// A depth map holds no half shadows, so a fading object loses its shadow at once when it drops
// under kShadowOpacity.
bool SceneRenderer::CastsShadow(const Material& material, float opacity, bool castShadows) {
    return castShadows && opacity >= kShadowOpacity && !material.transparent && !material.unlit &&
           !material.shadowStandIn;  // NaN: no
}

bool SceneRenderer::Drawn(const Material& material, bool shadowMap) { return !(material.shadowStandIn && shadowMap); }

// An object can only shorten the level's distance: with a level of 300, its own 50 gives 50 and
// its own 500 gives 300. Zero or less means it sets no limit.
float SceneRenderer::DrawDistance(float ownDistance, float levelDistance) {
    return ownDistance > 0 ? std::min(ownDistance, levelDistance) : levelDistance;  // NaN: the level's
}

// Builds the list that the shadow, opaque and blended passes share. Nothing is culled by the
// camera here, since an object out of view can still throw its shadow into it. The items hold bare
// pointers to materials and GPU meshes, so they are good only for the frame that collected them.
void SceneRenderer::Collect(const std::vector<Scene*>& scenes, const FrameView& view, const QualityLevel& quality) {
    items_.clear();
    const bool shadowMap = quality.shadowMapSize > 0;
    for (Scene* s : scenes) {
        if (!s) continue;
        for (MeshRenderer* r : s->FindObjectsOfType<MeshRenderer>()) {
            if (!r->enabled() || !r->mesh || !r->material || r->mesh->indices.empty()) continue;
            const Material& material = *r->material;
            const Pass pass = PassFor(material, r->opacity);
            if (pass == Pass::Skip || !Drawn(material, shadowMap)) continue;
            const GpuMesh& gpu = meshes_.Get(r->mesh);
            const Mat4 model = r->transform().localToWorld();
            const Vec3 center = model.TransformPoint(gpu.boundsCenter);
            const float radius = gpu.boundsRadius * MaxScale(model);
            // Depth reaches to the far side of the bounding sphere, so wide ground sorts behind
            // what stands on it: a centre 5 away with radius 100 gives 105, against 8 + 3 = 11 for
            // a car.
            items_.push_back({&gpu, &material, model, center, radius, std::min(r->opacity, 1.0f), pass,
                              CastsShadow(material, r->opacity, r->castShadows), Distance(center, view.eye) + radius,
                              DrawDistance(r->drawDistance, quality.drawDistance)});
        }
    }
}

// Allocates only when the size changes, giving the same texture new storage. It leaves its own
// framebuffer bound, which suits ShadowPass, its caller.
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
    // A fetch now returns the outcome of a depth test instead of a depth, so linear filtering
    // softens the shadow's edge rather than averaging distances.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // There is no colour attachment, and without these two calls some drivers report the
    // framebuffer as incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadowSize_ = size;
}

// Draws the casters' depth as the sun sees them and returns the matrix that did it, which Render
// needs for looking the map up. Framebuffer and viewport are left changed, so Render sets both
// again.
Mat4 SceneRenderer::ShadowPass(const FrameView& view, const Lighting& light, int size) {
    EnsureShadowMap(size);
    const Vec3 flatForward = Vec3{view.forward.x, 0, view.forward.z}.normalized();
    // The box is centred 19.2 metres ahead of the eye, because shadows behind the camera are
    // mostly wasted. With the sun overhead and the view along a box axis it reaches about 51
    // metres ahead and 13 behind.
    Vec3 focus = view.eye + flatForward * (kShadowHalfExtent * 0.6f);
    focus.y = 0;
    const Vec3 d = -light.toSun;
    // An up vector almost parallel to the light would make the cross product below collapse, so a
    // steep sun switches to another axis. LookAt is given the same one, to keep the snapping in
    // line with the map.
    const Vec3 up = std::abs(d.y) > 0.99f ? Vec3::Forward() : Vec3::Up();
    // Snap the focus to whole shadow texels so shadows do not crawl as the camera moves.
    const Vec3 s = Cross(up, d).normalized(), u = Cross(d, s);
    const float texel = 2 * kShadowHalfExtent / static_cast<float>(size);
    // A 2048 map has texels of 64 / 2048 = 0.03125 metres, so a focus at 10.05 snaps down to
    // 10.03125. The part along the light is left alone, as it moves no texel sideways.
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
    // Pushes the stored depths a little away from the sun, or lit surfaces would shadow themselves
    // in stripes.
    glPolygonOffset(1.5f, 3.0f);
    // Both faces are drawn so that open or single-sided meshes cast a shadow whichever way they
    // face the sun.
    glDisable(GL_CULL_FACE);
    depth_.Use();
    // The depth program has replaced the lit one, so the next Bind must not take its early return.
    bound_ = nullptr;
    // Casters are culled against the sun's box, not the camera's view.
    const Frustum frustum(lightViewProj);
    for (const DrawItem& item : items_) {
        if (!item.castShadows) continue;
        if (!frustum.Sees(item.center, item.radius)) continue;
        SetMat4(depthMvp_, lightViewProj * item.model);
        glBindVertexArray(item.gpu->vao);
        glDrawElements(GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
        triangles_ += item.gpu->indexCount / 3;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    return lightViewProj;
}

// After the solid meshes, at the far plane: only the pixels nothing covered pay for the sky.
// The full-screen triangle winds counter-clockwise on screen, so culling is off for it.
void SceneRenderer::DrawSky(const FrameView& view, const Lighting& light) {
    // The sky is background: with depth writes off, the pixels it fills keep the cleared depth for
    // the passes that follow.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky_.Use();
    bound_ = nullptr;
    SetMat4(sky_.Uniform("uInvViewProj"), view.viewProj.inverse());
    // These colours go in as they are, unlike the lit programs' colours, which pass through
    // Linear. The sun's intensity is not applied here either.
    SetColor3(sky_.Uniform("uSkyTop"), light.env.skyTop);
    SetColor3(sky_.Uniform("uSkyHorizon"), light.env.skyHorizon);
    SetColor3(sky_.Uniform("uFogColor"), light.env.fogColor);
    SetVec3(sky_.Uniform("uSunDir"), light.toSun);
    SetColor3(sky_.Uniform("uSunColor"), light.sun);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    ++triangles_;
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Over the sky at the far plane, so it too only colours what nothing nearer covered. The
// view's translation is dropped: the horizon stays where it is however far the car drives.
void SceneRenderer::DrawBackdrop(const std::vector<Scene*>& scenes, const FrameView& view) {
    // Only the first environment found is asked; if it has no backdrop, a later scene's is not
    // used instead.
    const Environment* env = FirstActive<Environment>(scenes);
    if (!env || !env->backdrop || env->backdrop->indices.empty()) return;
    const GpuMesh& gpu = meshes_.Get(env->backdrop);
    glDepthMask(GL_FALSE);
    backdrop_.Use();
    bound_ = nullptr;
    SetMat4(backdropViewProj_, view.viewProj);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
    triangles_ += gpu.indexCount / 3;
    glDepthMask(GL_TRUE);
}

// Picks the cheapest shader that can show the material. Plain shading returns early with every
// other feature off, so all materials then share one program.
LitVariant SceneRenderer::VariantFor(const Material& m, bool blended) {
    LitVariant v;
    if (plain_) {
        v.plain = true;
        return v;
    }
    v.shadowTaps = m.receivesShadows ? uniforms_.shadowTaps : 0;
    // A texture that yields no handle falls back to the untextured variant and shows the
    // material's flat colour.
    v.textured = !m.texture.empty() && textures_.Get(m.texture) != 0;
    v.unlit = m.unlit;
    // A solid prop that is merely fading is blended too, but its uv.x remains an ordinary texture
    // coordinate, so it gets no alpha ramp below.
    v.blended = blended;
    v.vertexColors = m.vertexColors;
    v.faceted = m.faceted && !m.unlit;
    // See-through materials take their alpha ramp from uv.x, as skid marks do, unless their
    // vertices carry it.
    v.alphaFromUv = blended && m.transparent && !m.vertexColors;
    return v;
}

// The program must be the bound one, since glUniform writes to whichever is current. Opacity is
// not part of the material and is set by the blended callers.
void SceneRenderer::SetMaterial(const LitProgram& program, const Material& m) {
    const LitProgram::Locations& at = program.at();
    glUniform4f(at.color, m.color.r, m.color.g, m.color.b, m.color.a);
    if (program.variant().textured) {
        // Unit 1 holds the shadow map for the whole frame, so unit 0 is selected before the
        // surface texture is bound.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(m.texture));
    }
    glUniform2f(at.uvScale, m.textureScale.x, m.textureScale.y);
    glUniform2f(at.uvOffset, m.textureOffset.x, m.textureOffset.y);
    glUniform1f(at.gloss, Clamp01(m.gloss));
}

// Expects the program bound and its material set; only the per-object matrices are sent here.
void SceneRenderer::Submit(const LitProgram& program, const DrawItem& item) {
    SetMat4(program.at().model, item.model);
    SetNormalMatrix(program.at().normalMat, item.model);
    glBindVertexArray(item.gpu->vao);
    glDrawElements(GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
    triangles_ += item.gpu->indexCount / 3;
}

void SceneRenderer::DrawOpaque(const FrameView& view) {
    const Frustum frustum(view.viewProj);
    order_.clear();
    for (const DrawItem& item : items_) {
        if (item.pass != Pass::Opaque) continue;
        if (!frustum.Sees(item.center, item.radius)) continue;
        // Measured to the nearest point of the sphere: a centre 320 away with radius 30 counts as
        // 290 and is still drawn at a limit of 300.
        if (Distance(item.center, view.eye) - item.radius > item.drawDistance) continue;
        // These point into items_, which must not grow until the pass is over.
        order_.push_back(&item);
    }
    // Near to far: a pixel hidden by something already drawn fails the depth test before it
    // is shaded, which a CPU renderer turns into skipped work.
    std::sort(order_.begin(), order_.end(), [](const DrawItem* a, const DrawItem* b) { return a->depth < b->depth; });
    const Material* material = nullptr;
    for (const DrawItem* item : order_) {
        const LitVariant variant = VariantFor(*item->material, false);
        // An untextured surface this faint is cut away whole by the opaque pass's alpha test.
        if (!variant.textured && item->material->color.a < 0.5f) continue;
        const LitProgram* before = bound_;
        const LitProgram* program = Bind(variant);
        if (!program) continue;
        // Neighbours that share a material skip the upload. A change of program forces it even for
        // the same material, because each program keeps its own uniform values.
        if (program != before || item->material != material) SetMaterial(*program, *item->material);
        material = item->material;
        Submit(*program, *item);
    }
}

void SceneRenderer::DrawTransparent(const FrameView& view) {
    const Frustum frustum(view.viewProj);
    order_.clear();
    for (const DrawItem& item : items_) {
        if (item.pass != Pass::Blended) continue;
        if (!frustum.Sees(item.center, item.radius)) continue;
        if (Distance(item.center, view.eye) - item.radius > item.drawDistance) continue;
        order_.push_back(&item);
    }
    if (order_.empty()) return;
    // Glass, gates and faded props, far to near, over everything solid.
    std::sort(order_.begin(), order_.end(), [&](const DrawItem* a, const DrawItem* b) {
        return Distance(a->center, view.eye) > Distance(b->center, view.eye);
    });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against solid depth but write none, so one pane cannot cut
    // away another that overlaps it.
    glDepthMask(GL_FALSE);
    for (const DrawItem* item : order_) {
        const LitProgram* program = Bind(VariantFor(*item->material, true));
        if (!program) continue;
        SetMaterial(*program, *item->material);
        // Sent for each item, or the value of one faded prop would carry over to the next that
        // uses the program.
        glUniform1f(program->at().opacity, item->opacity);
        Submit(*program, *item);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::DrawSkidMarks(const QualityLevel& quality) {
    // Marks are all but black: lighting and shadows would change them by a level or two of
    // 255, and where they pile up (a car circling) they are blended many times over, so
    // they take the unlit variant and keep only the fog.
    LitVariant variant;
    variant.unlit = variant.blended = variant.alphaFromUv = true;
    if (plain_) variant = LitVariant{.plain = true};
    const LitProgram* program = Bind(variant);
    // A quality level with no skid segments turns the marks off.
    if (!program || quality.skidSegments <= 0) return;
    Material mark;
    mark.color = {0.04f, 0.04f, 0.05f, 0.85f};
    mark.gloss = 0;
    SetMaterial(*program, mark);
    glUniform1f(program->at().opacity, 1);
    // One identity matrix serves the whole batch: the marks are already in world space.
    SetMat4(program->at().model, Mat4::Identity());
    SetNormalMatrix(program->at().normalMat, Mat4::Identity());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Marks show whichever way their quads wind.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The negative offset pulls the marks towards the viewer, so they win the depth test against
    // the road they lie on instead of flickering through it.
    glPolygonOffset(-1, -2);
    drawCalls_ += marks_.Draw(static_cast<size_t>(quality.skidSegments));
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Gives the smoke a depth texture it may read while the scene's own depth stays attached for
// drawing; sampling an attached buffer is undefined. Returns 0 when the scene is drawn straight to
// the window.
GLuint SceneRenderer::CopySceneDepth(GLint target, int w, int h) {
    // The window's own depth buffer may differ in format from the copy: only a scene drawn
    // offscreen (as RenderTargets draws it) is copied.
    if (target == 0) return 0;
    if (w != depthCopyW_ || h != depthCopyH_) {
        if (!depthCopyTex_) glGenTextures(1, &depthCopyTex_);
        if (!depthCopyFbo_) glGenFramebuffers(1, &depthCopyFbo_);
        glBindTexture(GL_TEXTURE_2D, depthCopyTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, depthCopyFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthCopyTex_, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        depthCopyW_ = w;
        depthCopyH_ = h;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, depthCopyFbo_);
    // Depth can only be blitted with nearest filtering, and between buffers of the same format.
    // Equal rectangles also let a multisampled scene be resolved on the way.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // Restores both the read and the draw binding, so the smoke lands in the scene and not in the
    // copy.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    return depthCopyTex_;
}

void SceneRenderer::DrawSmoke(const FrameView& view, const TireEffects& effects, const Lighting& light,
                              const QualityLevel& quality, GLint target, int w, int h) {
    SmokeView sv;
    sv.eye = view.eye;
    sv.forward = view.forward;
    sv.tanHalfFov = std::tan(view.fieldOfViewDeg * 0.5f * kDegToRad);
    sv.aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1;
    smokeLayout_.Build(effects.puffs(), sv, {quality.smokePuffs, quality.smokeFill, quality.smokeScreenRadius});
    // The layout comes before the depth copy, so a frame without visible smoke does not pay for
    // one.
    if (smokeLayout_.sprites().empty()) return;
    SmokeRenderer::SceneDepth depth{CopySceneDepth(target, w, h), w, h, view.nearClip, view.farClip};
    // A light grey tinted by the sun: a sun of (1, 0.9, 0.8) gives (0.9, 0.87, 0.86).
    const Color lit{0.6f + 0.3f * light.sun.r, 0.6f + 0.3f * light.sun.g, 0.62f + 0.3f * light.sun.b, 1};
    drawCalls_ += smoke_.Draw(smokeLayout_, view.viewProj, view.right, view.up, lit, depth);
    bound_ = nullptr;
}

// Draws one object alone into the framebuffer the caller has bound, clearing it first. It
// overwrites the shared frame uniforms, which Render fills again for the next frame.
void SceneRenderer::RenderPortrait(const GameObject& root, Vec3 eye, Vec3 target, float fieldOfViewDeg, int w, int h,
                                   Color backdrop) {
    ++frame_;  // the programs take this view's uniforms, and the next frame's again after it
    bound_ = nullptr;
    const float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1;
    uniforms_.viewProj = Mat4::Perspective(fieldOfViewDeg, aspect, 0.1f, 100) * Mat4::LookAt(eye, target, Vec3::Up());
    uniforms_.lightViewProj = Mat4::Identity();
    // A key light high over the camera's shoulder, a cool fill from the room.
    uniforms_.sunDir = (eye - target + Vec3{0, 6, 0}).normalized();
    uniforms_.sunColor = Linear(Color::Rgb(250, 246, 240), 1.05f);
    uniforms_.skyAmbient = Linear(Color::Rgb(120, 132, 158));
    uniforms_.groundAmbient = Linear(Color::Rgb(64, 60, 58));
    uniforms_.eye = eye;
    uniforms_.fogColor = Linear(backdrop);
    // Fog begins well beyond the far plane of 100, so it never touches the portrait.
    uniforms_.fogStart = 1000;
    uniforms_.fogEnd = 2000;
    uniforms_.shadowTaps = 0;
    uniforms_.shadowTexel = 0;
    glViewport(0, 0, w, h);
    glClearColor(backdrop.r, backdrop.g, backdrop.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The state is set here in full, as a portrait may be asked for before any frame has been
    // rendered.
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Parts are placed relative to the root, so eye and target are in its own space and the
    // picture is the same wherever the object stands in the world.
    const Mat4 toRoot = root.transform.localToWorld().inverse();
    std::vector<MeshRenderer*> parts;
    root.GetAllInChildren(parts);
    for (const MeshRenderer* r : parts) {
        if (!r->enabled() || !r->mesh || !r->material || r->mesh->indices.empty() || r->opacity < 1) continue;
        const Material& material = *r->material;
        if (material.transparent || material.shadowStandIn) continue;
        const LitProgram* program = Bind(VariantFor(material, false));
        if (!program) continue;
        SetMaterial(*program, material);
        // Submit reads only the mesh and the model matrix, so the bounds and distances can stay
        // zero.
        DrawItem item{&meshes_.Get(r->mesh),
                      &material,
                      toRoot * r->transform().localToWorld(),
                      {},
                      0,
                      1,
                      Pass::Opaque,
                      false,
                      0,
                      0};
        Submit(*program, item);
    }
    glBindVertexArray(0);
    bound_ = nullptr;
}

FrameView SceneRenderer::Render(const std::vector<Scene*>& scenes, const QualityLevel& quality, int w, int h,
                                const TireEffects* effects) {
    drawCalls_ = 0;
    triangles_ = 0;
    ++frame_;
    bound_ = nullptr;
    GLint target = 0;
    // Read before anything else is bound: ShadowPass switches framebuffers, and the world must
    // then return to the caller's target.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    const FrameView view = ViewFor(scenes, w, h, quality.drawDistance);
    const Lighting light = LightingFor(scenes);
    textures_.SetAnisotropy(quality.anisotropy);
    textures_.SetTrilinear(quality.trilinear);
    Collect(scenes, view, quality);
    passes_->Mark("collect");
    const bool effectsOn = effects && quality.effects;
    if (effectsOn) marks_.Sync(*effects);

    // The world is left-handed: counter-clockwise triangles land clockwise on screen.
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const bool shadows = quality.shadowMapSize > 0;
    const Mat4 lightViewProj = shadows ? ShadowPass(view, light, quality.shadowMapSize) : Mat4::Identity();
    passes_->Mark("shadow");

    uniforms_.viewProj = view.viewProj;
    // The sun's projection is orthographic (w stays 1): the lit shader takes the map's texture
    // coordinates straight from its vertices, the -1..1 to 0..1 step folded in here.
    uniforms_.lightViewProj = TextureSpace() * lightViewProj;
    uniforms_.sunDir = light.toSun;
    uniforms_.sunColor = Linear(light.sun, light.intensity);
    uniforms_.skyAmbient = Linear(light.skyAmbient);
    uniforms_.groundAmbient = Linear(light.groundAmbient);
    uniforms_.eye = view.eye;
    uniforms_.fogColor = Linear(light.env.fogColor);
    uniforms_.fogEnd = quality.drawDistance;
    // Fog starts at 60% of the draw distance at the latest, which leaves room for a gradual fade:
    // an environment asking for 250 at a distance of 300 gets 180.
    uniforms_.fogStart = std::min(light.env.fogStart, quality.drawDistance * 0.6f);
    // Zero taps means no shadows at all, so a level that has a shadow map takes at least one.
    uniforms_.shadowTaps = shadows ? std::max(1, quality.shadowTaps) : 0;
    uniforms_.shadowTexel = shadows ? 1.0f / static_cast<float>(quality.shadowMapSize) : 0;

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, w, h);
    // Under plain shading no sky is drawn, and this fog colour is what shows behind the world.
    glClearColor(light.env.fogColor.r, light.env.fogColor.g, light.env.fogColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE1);
    // Bound after the shadow pass has finished writing it, and kept on unit 1 for all the lit
    // draws that follow.
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowTex_ : 0);
    passes_->Mark("clear");
    DrawOpaque(view);
    passes_->Mark("opaque");
    if (!plain_) DrawSky(view, light);
    passes_->Mark("sky");
    DrawBackdrop(scenes, view);
    passes_->Mark("backdrop");
    // Marks go over the solid road but under glass and faded props, which blend on top of them.
    if (effectsOn) DrawSkidMarks(quality);
    DrawTransparent(view);
    passes_->Mark("marks+blended");
    if (effectsOn && !plain_) DrawSmoke(view, *effects, light, quality, target, w, h);
    passes_->Mark("smoke");
    glBindVertexArray(0);
    // Left until after the last draw, because the draw items still point at the cache's meshes.
    meshes_.Collect();
    return view;
}

}  // namespace cs
