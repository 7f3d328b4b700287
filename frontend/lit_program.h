#pragma once
// LitProgram: one compiled variant of the lit surface shader, with its uniform locations
// looked up once. What a surface needs (shadow lookups, a texture, lighting, blending) is
// chosen per variant at compile time, never branched on per pixel: a CPU renderer would run
// both sides of every branch for every pixel.
#include "frontend/gl_api.h"

#include <cstdint>
#include <string>

#include "frontend/gl_shader.h"

namespace cs {

struct LitVariant {
    int shadowTaps = 0;  // 0 = unshadowed, 1 = one filtered lookup, 9 = a 3x3 kernel
    bool textured = false;
    bool unlit = false;         // colour as it is: sky-like surfaces, lane paint glow
    bool blended = false;       // drawn over the scene with alpha times uOpacity
    bool alphaFromUv = false;   // uv.x scales alpha (skid marks carry their darkness there)
    bool vertexColors = false;  // each vertex's colour and alpha multiply the material's
    bool faceted = false;       // matte, each face lit by its own slope (no vertex normals)
    // One flat colour and nothing else: the same triangles and pixels at the least a shader
    // can cost, the machine's limit a benchmark sets the real frame against.
    bool plain = false;

    // A small dense number, distinct for every variant.
    int Key() const;
    std::string Defines() const;
};

class LitProgram {
public:
    bool Build(const LitVariant& variant, std::string& error);
    void Use() const { shader_.Use(); }
    const LitVariant& variant() const { return variant_; }

    struct Locations {
        GLint model = -1, normalMat = -1, viewProj = -1, lightViewProj = -1, uvScale = -1, uvOffset = -1;
        GLint color = -1, tex = -1, gloss = -1, opacity = -1;
        GLint sunDir = -1, sunColor = -1, skyAmbient = -1, groundAmbient = -1, cameraPos = -1;
        GLint fogColor = -1, fogRange = -1, shadow = -1, shadowTexel = -1;
    };
    const Locations& at() const { return at_; }
    // The frame whose per-frame uniforms the program holds (the renderer counts frames).
    uint64_t frame = 0;

private:
    GlShader shader_;
    LitVariant variant_;
    Locations at_;
};

}  // namespace cs
