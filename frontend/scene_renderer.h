#pragma once
// SceneRenderer: draws the 3D world of the given scenes from their main camera: a shadow
// pass from the sun, lit meshes with fog near to far, the sky where nothing was drawn, skid
// marks, see-through meshes far to near, then tire smoke. What it draws is read from the
// components (MeshRenderer, Camera, Light, Environment) every frame.
#include "frontend/gl_api.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/math.h"
#include "core/quality.h"
#include "engine/render.h"
#include "frontend/gl_shader.h"
#include "frontend/gpu_mesh_cache.h"
#include "frontend/lit_program.h"
#include "frontend/pass_timer.h"
#include "frontend/skid_mark_buffer.h"
#include "frontend/smoke_layout.h"
#include "frontend/smoke_renderer.h"
#include "frontend/texture_cache.h"
#include "frontend/tire_effects.h"

namespace cs {

class Scene;
class GameObject;

struct FrameView {
    Mat4 view, projection, viewProj;
    Vec3 eye, forward, right, up;
    float fieldOfViewDeg = 60;
    float nearClip = 0.1f, farClip = 1000;  // m, of the projection
};

class SceneRenderer {
public:
    // A mesh fainter than this casts no shadow.
    static constexpr float kShadowOpacity = 0.5f;

    enum class Pass { Skip, Opaque, Blended };
    // Where a mesh draws: see-through materials and meshes of opacity below 1 blend over the
    // solids, far to near, alpha times the opacity; one with no opacity left is not drawn.
    static Pass PassFor(const Material& material, float opacity);
    // Whether it goes into the shadow map: asked to, drawn, opaque enough, not see-through
    // and not unlit.
    static bool CastsShadow(const Material& material, float opacity, bool castShadows);
    // Whether a mesh is drawn at all this frame: a shadow stand-in only when there is no
    // shadow map to draw the real shadow.
    static bool Drawn(const Material& material, bool shadowMap);
    // How far from the camera a mesh is drawn: its own limit, within the quality level's.
    static float DrawDistance(float ownDistance, float levelDistance);

    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Where Render marks the end of each of its passes (never null; off unless asked for).
    void SetPassTimer(PassTimer* timer) { passes_ = timer; }
    // Every mesh drawn with the plain variant, the sky left to the clear and no smoke: the
    // frame's own geometry and coverage at the machine's limit (benchmarks only).
    void SetPlainShading(bool on) { plain_ = on; }
    // Compiles the programs; false with a message when the driver refuses one.
    bool Init(std::string& error);
    // Draws into the currently bound framebuffer of size w x h.
    FrameView Render(const std::vector<Scene*>& scenes, const QualityLevel& quality, int w, int h,
                     const TireEffects* effects);
    // A portrait of one object's meshes and those of its shown children, in a studio light,
    // into the framebuffer bound (w x h), cleared to `backdrop`: the object in its own axes,
    // seen from `eye` toward `target`. The object itself may be hidden (a car template).
    void RenderPortrait(const GameObject& root, Vec3 eye, Vec3 target, float fieldOfViewDeg, int w, int h,
                        Color backdrop);
    int drawCalls() const { return drawCalls_; }
    // Triangles of the meshes and the sky drawn by the last frame, shadow pass included
    // (skid marks and smoke, a few hundred quads at most, are left out).
    long triangles() const { return triangles_; }
    // Skid mark quads sent to the GPU this frame, for benchmarks.
    size_t skidQuadsUploaded() const { return marks_.lastUpload(); }

private:
    struct DrawItem {
        const GpuMesh* gpu;
        const Material* material;
        Mat4 model;
        Vec3 center;
        float radius;
        float opacity;
        Pass pass;
        bool castShadows;
        float depth;         // sort key: distance from the eye to the far side of the bounds
        float drawDistance;  // m, beyond which it is left out
    };
    struct Lighting {
        Vec3 toSun{0.4f, 0.8f, -0.3f};
        Color sun = Color::Rgb(255, 240, 214), skyAmbient = Color::Rgb(150, 175, 215),
              groundAmbient = Color::Rgb(110, 100, 85);
        float intensity = 1.1f;
        struct {
            Color skyTop = Color::Rgb(70, 130, 210), skyHorizon = Color::Rgb(200, 220, 240);
            Color fogColor = Color::Rgb(200, 215, 235);
            float fogStart = 120;
        } env;
    };
    // What every lit program of a frame is given once, before its first draw.
    struct FrameUniforms {
        Mat4 viewProj, lightViewProj;
        Vec3 sunDir, sunColor, skyAmbient, groundAmbient, eye, fogColor;  // colours in linear light
        float fogStart = 0, fogEnd = 0, shadowTexel = 0;
        int shadowTaps = 0;
    };

    FrameView ViewFor(const std::vector<Scene*>& scenes, int w, int h, float drawDistance) const;
    Lighting LightingFor(const std::vector<Scene*>& scenes) const;
    void Collect(const std::vector<Scene*>& scenes, const FrameView& view, const QualityLevel& quality);
    Mat4 ShadowPass(const FrameView& view, const Lighting& light, int size);
    void DrawSky(const FrameView& view, const Lighting& light);
    void DrawBackdrop(const std::vector<Scene*>& scenes, const FrameView& view);
    void DrawOpaque(const FrameView& view);
    void DrawTransparent(const FrameView& view);
    void DrawSkidMarks(const QualityLevel& quality);
    void DrawSmoke(const FrameView& view, const TireEffects& effects, const Lighting& light,
                   const QualityLevel& quality, GLint target, int w, int h);
    // The scene's depth so far, copied into a texture the smoke can read while the scene's
    // own depth buffer keeps testing it; 0 if the copy could not be made.
    GLuint CopySceneDepth(GLint target, int w, int h);
    // The program of a variant, compiled on first use; nullptr if the driver refused it.
    LitProgram* Program(const LitVariant& variant);
    // Switches to the program for this surface, giving it the frame's uniforms if it lacks
    // them. Returns nullptr when there is none.
    LitProgram* Bind(const LitVariant& variant);
    LitVariant VariantFor(const Material& m, bool blended);
    void SetMaterial(const LitProgram& program, const Material& m);
    void Submit(const LitProgram& program, const DrawItem& item);
    void EnsureShadowMap(int size);

    PassTimer off_;
    PassTimer* passes_ = &off_;
    GlShader depth_, sky_, backdrop_;
    GLint depthMvp_ = -1, backdropViewProj_ = -1;
    std::array<std::unique_ptr<LitProgram>, 512> programs_;
    std::array<bool, 512> refused_{};
    const LitProgram* bound_ = nullptr;
    FrameUniforms uniforms_;
    uint64_t frame_ = 0;
    GpuMeshCache meshes_;
    TextureCache textures_;
    SkidMarkBuffer marks_;
    SmokeLayout smokeLayout_;
    SmokeRenderer smoke_;
    std::vector<DrawItem> items_;
    std::vector<const DrawItem*> order_;
    GLuint shadowFbo_ = 0, shadowTex_ = 0, emptyVao_ = 0;
    int shadowSize_ = 0;
    GLuint depthCopyFbo_ = 0, depthCopyTex_ = 0;
    int depthCopyW_ = 0, depthCopyH_ = 0;
    int drawCalls_ = 0;
    long triangles_ = 0;
    bool plain_ = false;
};

}  // namespace cs
