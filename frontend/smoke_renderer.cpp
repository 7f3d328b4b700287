/*
 * Draws laid-out smoke sprites as camera-facing quads, blended in the order the layout gives them.
 * Init builds two programs from one shader pair, with and without a scene depth read, and must
 * succeed before Draw, which picks between them by whether a depth texture is given. Each sprite
 * becomes five floats in a staging vector, which is uploaded and read once per instance.
 */
#include "frontend/smoke_renderer.h"

#include <algorithm>
#include "core/math.h"
#include "frontend/shader_sources.h"

namespace cs {

namespace {
// Init's attribute pointers and Draw's insert must agree with this count: centre and radius fill
// attribute 0, alpha attribute 1.
constexpr int kFloatsPerPuff = 5;  // centre, radius, alpha
}

SmokeRenderer::~SmokeRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

bool SmokeRenderer::Program(bool soft, std::string& error) {
    Variant& v = soft ? soft_ : hard_;
    if (!v.shader.Build(shaders::kSmokeVertex, shaders::kSmokeFragment, error, soft ? "#define SOFT 1\n" : ""))
        return false;
    v.viewProj = v.shader.Uniform("uViewProj");
    v.camRight = v.shader.Uniform("uCamRight");
    v.camUp = v.shader.Uniform("uCamUp");
    v.color = v.shader.Uniform("uSmokeColor");
    v.depthRange = v.shader.Uniform("uDepthRange");
    v.invSize = v.shader.Uniform("uInvDepthSize");
    v.shader.Use();
    // A sampler uniform is set on the program in use, hence Use above. The 2 must match
    // GL_TEXTURE2 in Draw.
    if (soft) glUniform1i(v.shader.Uniform("uSceneDepth"), 2);
    return true;
}

bool SmokeRenderer::Init(std::string& error) {
    if (!Program(false, error) || !Program(true, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Room for 500 puffs of 5 floats, 10000 bytes. Draw clamps to the same kMaxPuffs, so its
    // upload never runs past the end.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(TireEffects::kMaxPuffs * kFloatsPerPuff * sizeof(float)),
                 nullptr, GL_STREAM_DRAW);
    const GLsizei stride = kFloatsPerPuff * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    // A divisor of 1 steps the attribute per instance, so all four strip corners see the same
    // puff.
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
    return true;
}

int SmokeRenderer::Draw(const SmokeLayout& layout, const Mat4& viewProj, Vec3 camRight, Vec3 camUp, Color smokeColor,
                        const SceneDepth& depth) {
    const auto& sprites = layout.sprites();
    const size_t n = std::min(sprites.size(), TireEffects::kMaxPuffs);
    if (n == 0) return 0;
    staging_.clear();
    for (size_t i = 0; i < n; ++i) {
        const SmokeSprite& s = sprites[i];
        staging_.insert(staging_.end(), {s.center.x, s.center.y, s.center.z, s.radius, s.alpha});
    }
    const Variant& v = depth.texture ? soft_ : hard_;
    v.shader.Use();
    glUniformMatrix4fv(v.viewProj, 1, GL_FALSE, viewProj.m);
    glUniform3f(v.camRight, camRight.x, camRight.y, camRight.z);
    glUniform3f(v.camUp, camUp.x, camUp.y, camUp.z);
    glUniform3f(v.color, smokeColor.r, smokeColor.g, smokeColor.b);
    if (depth.texture) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, depth.texture);
        glActiveTexture(GL_TEXTURE0);
        glUniform2f(v.depthRange, depth.nearClip, depth.farClip);
        glUniform2f(v.invSize, 1.0f / static_cast<float>(std::max(depth.width, 1)),
                    1.0f / static_cast<float>(std::max(depth.height, 1)));
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)), staging_.data());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth writes are off so that a puff's transparent pixels do not hide what is drawn later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(n));
    // Sets fixed values, not the caller's earlier state: culling and depth writes on, blending
    // off.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return 1;
}

}  // namespace cs
