#include "frontend/shader_sources.h"

namespace cs::shaders {

const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vWorld;
#ifndef FACETED
out vec3 vNormal;
#endif
#ifdef VERTEX_COLORS
layout(location = 3) in vec4 aColor;
out vec4 vColor;
#endif
#if defined(TEXTURED) || defined(ALPHA_FROM_UV)
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
out vec2 vUv;
#endif
#if SHADOW_TAPS > 0
uniform mat4 uLightViewProj;  // into the shadow map's texture space: x, y and depth in 0..1
out vec3 vLight;
#endif
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
#ifndef FACETED
    vNormal = uNormalMat * aNormal;
#endif
#ifdef VERTEX_COLORS
    vColor = aColor;
#endif
#if defined(TEXTURED) || defined(ALPHA_FROM_UV)
    vUv = aUv * uUvScale + uUvOffset;
#endif
#if SHADOW_TAPS > 0
    vLight = (uLightViewProj * world).xyz;  // orthographic: w is 1
#endif
    gl_Position = uViewProj * world;
}
)";

// Colours arrive in sRGB; lighting runs in linear light and is encoded back at the end, by a
// gamma of 2 (a square in, a square root out: a CPU renderer does those far faster than
// pow). The light and fog colours come already linear (they are the same for every pixel).
// Shadowed surfaces keep the cool sky ambient, which is what makes shadows read soft and blue.
// Each feature is a define of the variant (LitVariant), not a branch: a CPU renderer would
// run both sides of a branch for every pixel.
const char* const kLitFragment = R"(
in vec3 vWorld;
#ifndef FACETED
in vec3 vNormal;
#endif
#if defined(TEXTURED) || defined(ALPHA_FROM_UV)
in vec2 vUv;
#endif
#ifdef VERTEX_COLORS
in vec4 vColor;
#endif
uniform vec4 uColor;
#ifdef TEXTURED
uniform sampler2D uTex;
#endif
#ifdef BLENDED
uniform float uOpacity;
#endif
uniform float uGloss;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

vec3 toLinear(vec3 c) { return c * c; }

#if SHADOW_TAPS > 0
in vec3 vLight;
uniform sampler2DShadow uShadow;
uniform float uShadowTexel;

float shadowFactor(vec3 n) {
    vec3 p = vLight;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float bias = uShadowTexel * (1.5 + 2.5 * (1.0 - clamp(dot(n, uSunDir), 0.0, 1.0)));
#if SHADOW_TAPS >= 9
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(uShadow, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel * 1.3, p.z - bias));
    float s = sum / 9.0;
#else
    float s = texture(uShadow, vec3(p.xy, p.z - bias));
#endif
    // Fade shadows out at the edge of the shadow box instead of cutting them.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    return mix(1.0, s, clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0));
}
#endif

void main() {
#ifdef PLAIN
    fragColor = vec4(uColor.rgb, 1.0);
    return;
#endif
    vec4 base = uColor;
#ifdef VERTEX_COLORS
    base *= vColor;
#endif
#ifdef TEXTURED
    base *= texture(uTex, vUv);
#endif
#ifdef ALPHA_FROM_UV
    base.a *= clamp(vUv.x, 0.0, 1.0);
#endif
#ifdef BLENDED
    base.a *= uOpacity;
    if (base.a < 0.01) discard;
#elif defined(TEXTURED)
    if (base.a < 0.5) discard;
#endif
    vec3 albedo = toLinear(base.rgb);
#ifdef UNLIT
    vec3 color = albedo;
#else
#ifdef FACETED
    // Flat shading from the surface's own slope: the facet's normal, turned to the eye.
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    n *= dot(n, uCameraPos - vWorld) < 0.0 ? -1.0 : 1.0;
#else
    vec3 n = normalize(vNormal);
#endif
    float sun = max(dot(n, uSunDir), 0.0);
#if SHADOW_TAPS > 0
    sun *= shadowFactor(n);
#endif
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
#ifdef FACETED
    vec3 color = albedo * (ambient * 0.9 + uSunColor * sun);
#else
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 h = normalize(uSunDir + v);
    float shininess = mix(12.0, 160.0, uGloss);
    float specular = pow(max(dot(n, h), 0.0), shininess) * uGloss * uGloss * 1.1;
    float rim = 1.0 - max(dot(n, v), 0.0);
    rim *= rim;
    float fresnel = rim * rim * uGloss;
    vec3 color = albedo * (ambient * 0.9 + uSunColor * sun) + uSunColor * specular * sun +
                 uSkyAmbient * fresnel * 0.35;
#endif
#endif
    float dist = length(vWorld - uCameraPos);
    float fog = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1.0), 0.0, 1.0);
    color = mix(color, uFogColor, fog * fog * (3.0 - 2.0 * fog));
    color = color / (1.0 + 0.15 * color);
#ifdef BLENDED
    fragColor = vec4(sqrt(color), base.a);
#else
    fragColor = vec4(sqrt(color), 1.0);
#endif
}
)";

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uLightMvp;
void main() { gl_Position = uLightMvp * vec4(aPos, 1.0); }
)";

const char* const kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// A full-screen triangle; the view ray comes from the inverse view-projection.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearP = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 farP = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = farP.xyz / farP.w - nearP.xyz / nearP.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The horizon's colour gives way to the zenith's quickly at first (sqrt), as a sky does;
// the sun is a disc in a halo. Powers by multiplication: a CPU renderer pays for pow().
const char* const kSkyFragment = R"(
in vec3 vDir;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uFogColor;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDir);
    vec3 sky = mix(uSkyHorizon, uSkyTop, sqrt(clamp(d.y, 0.0, 1.0)));
    sky = mix(uFogColor, sky, smoothstep(-0.01, 0.04, d.y));
    float s = max(dot(d, uSunDir), 0.0);
    float s4 = s * s * s * s, s16 = s4 * s4 * s4 * s4;
    float disc = smoothstep(0.9990, 0.9996, s);
    sky += uSunColor * (disc * 1.2 + s16 * s16 * 0.3 + s4 * s4 * s4 * 0.16);
    fragColor = vec4(sky, 1.0);
}
)";

// Camera-facing smoke puffs, one instance each: the four corners of a strip come from
// gl_VertexID and are expanded here.
const char* const kSmokeVertex = R"(
layout(location = 0) in vec4 aCenterRadius;
layout(location = 1) in float aAlpha;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vCorner;
out float vAlpha;
#ifdef SOFT
out float vRadius;
#endif
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vec3 p = aCenterRadius.xyz + (uCamRight * corner.x + uCamUp * corner.y) * aCenterRadius.w;
    vCorner = corner;
    vAlpha = aAlpha;
#ifdef SOFT
    vRadius = aCenterRadius.w;
#endif
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// Soft particles: a puff thins out over the last stretch (half its radius, at least 0.3 m)
// in front of the surface behind it, so it meets walls and the road in a soft line rather
// than a cut. Depths are made linear (metres from the eye) from the projection's range.
const char* const kSmokeFragment = R"(
in vec2 vCorner;
in float vAlpha;
uniform vec3 uSmokeColor;
#ifdef SOFT
in float vRadius;
uniform sampler2D uSceneDepth;
uniform vec2 uDepthRange;
uniform vec2 uInvDepthSize;
float metres(float depth) {
    float z = depth * 2.0 - 1.0;
    return 2.0 * uDepthRange.x * uDepthRange.y / (uDepthRange.y + uDepthRange.x - z * (uDepthRange.y - uDepthRange.x));
}
#endif
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = smoothstep(1.0, 0.2, r) * vAlpha;
#ifdef SOFT
    float gap = metres(texture(uSceneDepth, gl_FragCoord.xy * uInvDepthSize).r) - metres(gl_FragCoord.z);
    a *= clamp(gap / max(vRadius * 0.5, 0.3), 0.0, 1.0);
#endif
    if (a < 0.003) discard;
    fragColor = vec4(uSmokeColor * (0.9 + 0.1 * vCorner.y), a);
}
)";

// Far hills, skylines and clouds: directions from the eye, pinned to the far plane (w = 0
// drops the view's translation; z = w puts them at depth 1). Colours arrive final.
const char* const kBackdropVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vColor;
void main() {
    vColor = aColor.rgb;
    vec4 p = uViewProj * vec4(aPos, 0.0);
    gl_Position = p.xyww;
}
)";

const char* const kBackdropFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// The UI: rounded boxes and atlas masks share the vertex layout and this vertex program.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aBox;
layout(location = 4) in vec2 aShape;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vBox;
out vec2 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vBox = aBox;
    vShape = aShape;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Boxes: coverage from the signed distance alone, no texture lookup.
const char* const kUiBoxFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vBox;
in vec2 vShape;
out vec4 fragColor;
void main() {
    vec2 q = abs(vBox.xy) - vBox.zw + vShape.x;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.x;
    float coverage = clamp(0.5 - d / max(vShape.y, 1.0), 0.0, 1.0);
    float a = vColor.a * coverage;
    fragColor = vec4(vColor.rgb * a, a);
}
)";

// Pictures (a car's portrait): the texture's colour inside the rounded box.
const char* const kUiPictureFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vBox;
in vec2 vShape;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    vec2 q = abs(vBox.xy) - vBox.zw + vShape.x;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.x;
    vec4 t = texture(uAtlas, vUv);
    float a = vColor.a * t.a * clamp(0.5 - d, 0.0, 1.0);
    fragColor = vec4(t.rgb * vColor.rgb * a, a);
}
)";

// Glyphs and sprites: the atlas mask alone decides.
const char* const kUiMaskFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float a = vColor.a * texture(uAtlas, vUv).r;
    fragColor = vec4(vColor.rgb * a, a);
}
)";

}  // namespace cs::shaders
