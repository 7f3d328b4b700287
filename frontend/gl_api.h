#pragma once
// The OpenGL entry points the renderer calls, from libepoxy on the desktop (GL 3.3 core, or
// GLES 3.0 where desktop GL is missing) and from the GLES 3.0 headers in the browser (WebGL 2).
// Every call the renderer makes is in GLES 3.0; what differs between the two is asked here.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>

// The extensions' names (GL_TEXTURE_MAX_ANISOTROPY_EXT), over gl3.h's types.
#include <GLES2/gl2ext.h>
#else
#include <epoxy/gl.h>
#endif

#include <cstring>
#include <string>

#ifdef __EMSCRIPTEN__
// web/page_library.js: the GPU the browser names to extensions, cut to fit the buffer.
extern "C" void countersteer_page_gpu_name(char* buffer, int size);
#endif

namespace cs {

// True on a desktop GL context, false on GLES and WebGL 2 (shaders take the "300 es" prefix).
inline bool GlIsDesktop() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

// The GPU's name ("llvmpipe (LLVM 15.0.6, 256 bits)", "Adreno (TM) 650", ...). WebGL names every
// GPU "WebKit WebGL"; the page asks the browser for the real name where it tells it.
inline std::string GlRendererName() {
#ifdef __EMSCRIPTEN__
    char name[256] = {};
    countersteer_page_gpu_name(name, static_cast<int>(sizeof name));
    return name;
#else
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
#endif
}

// Whether the context offers an extension ("GL_EXT_texture_filter_anisotropic").
inline bool GlHasExtension(const char* name) {
#ifdef __EMSCRIPTEN__
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (ext && std::strcmp(ext, name) == 0) return true;
    }
    return false;
#else
    return epoxy_has_gl_extension(name);
#endif
}

// WebGL 2 blits a multisampled buffer only onto one of the same format, and the page's own
// framebuffer has none the scene can promise: the scene resolves through a target of its own.
// A phone's browser pays for every sample on a small GPU: the scene takes two at most there.
#ifdef __EMSCRIPTEN__
constexpr bool kGlResolveThroughOwnTarget = true;
constexpr int kGlMaxSceneSamples = 2;
#else
constexpr bool kGlResolveThroughOwnTarget = false;
constexpr int kGlMaxSceneSamples = 64;
#endif

}  // namespace cs
