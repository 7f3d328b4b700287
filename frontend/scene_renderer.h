#pragma once
// SceneRenderer: draws the 3D world of the given scenes from their main camera: a shadow
// pass from the sun, the sky, lit meshes with fog, skid marks and tire smoke. What it draws
// is read from the components (MeshRenderer, Camera, Light, Environment) every frame.
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "frontend/gl_shader.h"
#include "frontend/gpu_mesh_cache.h"
#include "frontend/texture_cache.h"
#include "frontend/tire_effects.h"
#include "platform/quality.h"
#include "platform/render.h"

namespace cs {

class Scene;

struct FrameView {
    Mat4 view, projection, viewProj;
    Vec3 eye, forward, right, up;
    float fieldOfViewDeg = 60;
};

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the programs; false with a message when the driver refuses one.
    bool Init(std::string& error);
    // Draws into the currently bound framebuffer of size w x h.
    FrameView Render(const std::vector<Scene*>& scenes, const QualityLevel& quality, int w, int h,
                     const TireEffects* effects);
    int drawCalls() const { return drawCalls_; }

private:
    struct DrawItem {
        const GpuMesh* gpu;
        const Material* material;
        Mat4 model;
        Vec3 center;
        float radius;
        bool castShadows;
    };
    struct Lighting {
        Vec3 toSun{0.4f, 0.8f, -0.3f};
        Color sun = Color::Rgb(255, 240, 214), skyAmbient = Color::Rgb(150, 175, 215), groundAmbient = Color::Rgb(110, 100, 85);
        float intensity = 1.1f;
        struct {
            Color skyTop = Color::Rgb(70, 130, 210), skyHorizon = Color::Rgb(200, 220, 240);
            Color fogColor = Color::Rgb(200, 215, 235);
            float fogStart = 120;
        } env;
    };
    FrameView ViewFor(const std::vector<Scene*>& scenes, int w, int h, float drawDistance) const;
    Lighting LightingFor(const std::vector<Scene*>& scenes) const;
    void Collect(const std::vector<Scene*>& scenes);
    Mat4 ShadowPass(const FrameView& view, const Lighting& light, int size);
    void DrawSky(const FrameView& view, const Lighting& light);
    void DrawMeshes(const FrameView& view, const Lighting& light, const Mat4& lightViewProj, bool shadows,
                    float drawDistance, int shadowSize);
    void DrawSkidMarks(const TireEffects& effects);
    void DrawSmoke(const FrameView& view, const TireEffects& effects, const Lighting& light);
    void SetMaterial(const Material& m);
    void EnsureShadowMap(int size);

    GlShader lit_, depth_, sky_, smoke_;
    GpuMeshCache meshes_;
    TextureCache textures_;
    std::vector<DrawItem> items_;
    GLuint shadowFbo_ = 0, shadowTex_ = 0, emptyVao_ = 0, smokeVao_ = 0, smokeVbo_ = 0;
    int shadowSize_ = 0;
    int drawCalls_ = 0;
};

}  // namespace cs
