#pragma once
// SmokeRenderer: draws the puffs SmokeLayout chose as one instanced strip draw. The instance
// buffer is allocated once for TireEffects' whole budget and refilled in place each frame.
#include <epoxy/gl.h>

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

    bool Init(std::string& error);
    // Blends the sprites over the bound framebuffer, depth-tested against the scene. Returns
    // the draw calls made.
    int Draw(const SmokeLayout& layout, const Mat4& viewProj, Vec3 camRight, Vec3 camUp, Color smokeColor);

private:
    GlShader shader_;
    GLint viewProj_ = -1, camRight_ = -1, camUp_ = -1, color_ = -1;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<float> staging_;  // kept between frames: no allocation per frame
};

}  // namespace cs
