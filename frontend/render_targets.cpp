/*
 * Manages the offscreen buffers the scene is drawn into at its own scale and sample count, then
 * copies the picture to the window. Configure must run first, BindScene comes before the scene's
 * draws and Resolve after them. Resolve leaves the window bound at full size, so anything drawn
 * later is not scaled.
 */
#include "frontend/render_targets.h"

#include <algorithm>
#include <cmath>

namespace cs {

RenderTargets::~RenderTargets() { Release(); }

// GL ignores the name 0 when deleting, so this also works when only one of the two targets exists.
void RenderTargets::Release() {
    GLuint fbos[] = {msFbo_, fbo_};
    GLuint rbs[] = {msColor_, msDepth_, color_, depth_};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(4, rbs);
    msFbo_ = msColor_ = msDepth_ = fbo_ = color_ = depth_ = 0;
}

void RenderTargets::Configure(int windowW, int windowH, float scale, int msaa) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int samples = std::min({msaa, static_cast<int>(maxSamples), kGlMaxSceneSamples});
    // At scale 0.75 a 1280 by 720 window gives a 960 by 540 scene. The lower bound of 1 keeps a
    // tiny or minimised window from asking for empty storage.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(windowW) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(windowH) * scale)));
    if (w == sceneW_ && h == sceneH_ && samples == samples_ && windowW == windowW_ && windowH == windowH_) return;
    Release();
    windowW_ = windowW;
    windowH_ = windowH;
    sceneW_ = w;
    sceneH_ = h;
    samples_ = samples > 1 ? samples : 0;
    auto makeTarget = [&](GLuint& fbo, GLuint& color, GLuint& depth, int s) {
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        // A sample count of 0 gives ordinary storage, so one helper builds both targets. Colour
        // and depth must have equal counts for the framebuffer to be complete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    };
    if (samples_ > 0) makeTarget(msFbo_, msColor_, msDepth_, samples_);
    // A multisampled buffer can only be resolved onto one of the same size (and in WebGL 2 of
    // the same format), so a scaled multisampled scene resolves here first and is stretched
    // onto the window from here.
    if (samples_ == 0 || w != windowW || h != windowH || kGlResolveThroughOwnTarget)
        makeTarget(fbo_, color_, depth_, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTargets::BindScene() {
    // Without multisampling fbo_ always exists, because Configure creates it whenever samples_ is
    // 0.
    glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? msFbo_ : fbo_);
    glViewport(0, 0, sceneW_, sceneH_);
}

void RenderTargets::Resolve() {
    GLuint source = samples_ > 0 ? msFbo_ : fbo_;
    // Samples are merged at equal size first, and the stretch happens in the second copy. With no
    // fbo_ the sizes already match, so msFbo_ resolves straight onto the window.
    if (samples_ > 0 && fbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
        glBlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, sceneW_, sceneH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = fbo_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes copy texel for texel; linear filtering smooths only a scaled picture.
    const GLenum filter = sceneW_ == windowW_ && sceneH_ == windowH_ ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, windowW_, windowH_, GL_COLOR_BUFFER_BIT, filter);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowW_, windowH_);
}

}  // namespace cs
