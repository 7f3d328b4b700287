/*
 * Turns a variant's switches into preprocessor lines, compiles the shared lit shader with them and
 * gathers its uniform locations. Key and Defines must sort the switches alike, so that equal keys
 * mean equal shader source.
 */
#include "frontend/lit_program.h"

#include "frontend/shader_sources.h"

namespace cs {

// Shadow taps fall into three classes in the low two bits, and each flag has its own bit above: 9
// taps, textured and blended give 2 + 4 + 16 = 22.
int LitVariant::Key() const {
    const int taps = shadowTaps >= 9 ? 2 : (shadowTaps > 0 ? 1 : 0);
    return taps | (textured ? 4 : 0) | (unlit ? 8 : 0) | (blended ? 16 : 0) | (alphaFromUv ? 32 : 0) |
           (vertexColors ? 64 : 0) | (faceted ? 128 : 0) | (plain ? 256 : 0);
}

std::string LitVariant::Defines() const {
    std::string out = "#define SHADOW_TAPS " + std::to_string(shadowTaps >= 9 ? 9 : (shadowTaps > 0 ? 1 : 0)) + "\n";
    if (textured) out += "#define TEXTURED 1\n";
    if (unlit) out += "#define UNLIT 1\n";
    if (blended) out += "#define BLENDED 1\n";
    if (alphaFromUv) out += "#define ALPHA_FROM_UV 1\n";
    if (vertexColors) out += "#define VERTEX_COLORS 1\n";
    if (faceted) out += "#define FACETED 1\n";
    if (plain) out += "#define PLAIN 1\n";
    return out;
}

bool LitProgram::Build(const LitVariant& variant, std::string& error) {
    variant_ = variant;
    if (!shader_.Build(shaders::kLitVertex, shaders::kLitFragment, error, variant.Defines())) return false;
    auto u = [&](const char* name) { return shader_.Uniform(name); };
    // Filled by position, so this order must match the members of Locations. A uniform the variant
    // does not use comes back as -1.
    at_ = {u("uModel"),    u("uNormalMat"), u("uViewProj"),   u("uLightViewProj"), u("uUvScale"),
           u("uUvOffset"), u("uColor"),     u("uTex"),        u("uGloss"),         u("uOpacity"),
           u("uSunDir"),   u("uSunColor"),  u("uSkyAmbient"), u("uGroundAmbient"), u("uCameraPos"),
           u("uFogColor"), u("uFogRange"),  u("uShadow"),     u("uShadowTexel")};
    // glUniform1i writes to the program in use, so it must be bound first. The texture reads unit
    // 0 and the shadow map unit 1.
    shader_.Use();
    if (at_.tex >= 0) glUniform1i(at_.tex, 0);
    if (at_.shadow >= 0) glUniform1i(at_.shadow, 1);
    return true;
}

}  // namespace cs
