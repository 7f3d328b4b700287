#pragma once
// RenderTargets: where the 3D scene is drawn before it reaches the window: an offscreen
// buffer (multisampled and/or scaled) resolved onto the window, so the UI on top always
// stays sharp at the window's own resolution, and the scene's depth can be copied for the
// smoke to read (the window's own depth buffer may be of another format).
#include "frontend/gl_api.h"

namespace cs {

class RenderTargets {
public:
    ~RenderTargets();
    // Call once per frame before drawing; reallocates only when something changed.
    void Configure(int windowW, int windowH, float resolutionScale, int msaaSamples);
    void BindScene();
    // Copies the scene onto the window's framebuffer.
    void Resolve();
    int sceneWidth() const { return sceneW_; }
    int sceneHeight() const { return sceneH_; }
    int samples() const { return samples_; }

private:
    void Release();

    int windowW_ = 0, windowH_ = 0, sceneW_ = 0, sceneH_ = 0, samples_ = 0;
    GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;  // multisampled scene
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;        // single-sampled scene (scaled)
};

}  // namespace cs
