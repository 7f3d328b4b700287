/*
 * Compiles a vertex and a fragment body behind a shared prefix and links them into one program.
 * Build reports failure by returning false with the GL log in `error`, and deletes the objects it
 * had made up to that point. A linked program stays in program_ until the destructor deletes it.
 */
#include "frontend/gl_shader.h"

#include <vector>

namespace cs {

namespace {

// Returns the shader, or 0 with `error` set to the stage and the driver's log.
GLuint Compile(GLenum type, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra zeroed byte keeps the text terminated even when the driver reports a log length of
    // 0.
    std::vector<char> log(static_cast<size_t>(length) + 1);
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

std::string GlShader::Prefix() {
    if (GlIsDesktop()) return "#version 330 core\n";
    // GLSL ES has no default precision for floats in fragment shaders, nor for sampler2DShadow, so
    // they are declared here.
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\nprecision highp "
           "sampler2DShadow;\n";
}

bool GlShader::Build(const char* vertexBody, const char* fragmentBody, std::string& error, const std::string& defines) {
    // #version must come first in the source, so the defines follow it and the bodies must not
    // bring their own.
    const std::string prefix = Prefix() + defines;
    const GLuint vs = Compile(GL_VERTEX_SHADER, prefix + vertexBody, error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, prefix + fragmentBody, error);
    if (!fs) {
        // The vertex shader had already compiled and would otherwise stay allocated.
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(program_);
    // Zero keeps the destructor from deleting the failed program a second time.
    program_ = 0;
    return false;
}

}  // namespace cs
