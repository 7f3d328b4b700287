#pragma once
// SmokeRenderer: draws the puffs SmokeLayout chose as one instanced strip draw. The instance
// buffer is allocated once for TireEffects' whole budget and refilled in place each frame.
#include "frontend/gl_api.h"

#include <string>
#include <vector>

#include "frontend/gl_shader.h"
#include "frontend/smoke_layout.h"

namespace cs {

class SmokeRenderer {
public:
    SmokeRenderer() = default;
    ~SmokeRenderer();
    SmokeRenderer(const SmokeRenderer&) = delete;
    SmokeRenderer& operator=(const SmokeRenderer&) = delete;

    // A copy of the scene's depth the smoke reads to fade where it meets walls and the
    // ground; texture 0 draws hard-edged smoke.
    struct SceneDepth {
        GLuint texture = 0;
        int width = 1, height = 1;              // of the texture, pixels
        float nearClip = 0.1f, farClip = 1000;  // m, of the projection that drew it
    };

    bool Init(std::string& error);
    // Blends the sprites over the bound framebuffer, depth-tested against the scene and
    // fading over the last stretch before the scene's surface (soft particles). Returns the
    // draw calls made.
    int Draw(const SmokeLayout& layout, const Mat4& viewProj, Vec3 camRight, Vec3 camUp, Color smokeColor,
             const SceneDepth& depth);

private:
    bool Program(bool soft, std::string& error);

    struct Variant {
        GlShader shader;
        GLint viewProj = -1, camRight = -1, camUp = -1, color = -1, depthRange = -1, invSize = -1;
    };
    Variant hard_, soft_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<float> staging_;  // kept between frames: no allocation per frame
};

}  // namespace cs
