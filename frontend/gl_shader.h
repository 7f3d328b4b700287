#pragma once
// GlShader: one program built from shared GLSL bodies. The same body compiles as desktop
// GL 3.3 core and as GLES 3.0: only the version line and precision prefix differ.
#include "frontend/gl_api.h"

#include <string>

namespace cs {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Returns false and fills `error` with the compiler's log on failure. `defines` (lines of
    // "#define NAME VALUE") go between the version line and both bodies.
    bool Build(const char* vertexBody, const char* fragmentBody, std::string& error, const std::string& defines = "");
    void Use() const { glUseProgram(program_); }
    // Uniform location, looked up by name once per call site (callers cache it).
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLuint id() const { return program_; }

    // "#version 330 core" or "#version 300 es" plus precision, for the current context.
    static std::string Prefix();

private:
    GLuint program_ = 0;
};

}  // namespace cs
