#pragma once
// GLSL bodies of the renderer's programs, without the version line (GlShader adds it).
namespace cs::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSmokeVertex;
extern const char* const kSmokeFragment;
extern const char* const kBackdropVertex;
extern const char* const kBackdropFragment;
extern const char* const kUiVertex;
extern const char* const kUiBoxFragment;
extern const char* const kUiMaskFragment;
extern const char* const kUiPictureFragment;

}  // namespace cs::shaders
