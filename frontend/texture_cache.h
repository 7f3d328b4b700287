#pragma once
// TextureCache: GL textures of the named procedural surfaces, made on first use, with
// mipmaps and as much anisotropic filtering as the quality level allows and the driver has.
#include <epoxy/gl.h>

#include <map>
#include <string>

namespace cs {

class TextureCache {
public:
    ~TextureCache();
    // 0 for an unknown name (the material then draws in its plain colour).
    GLuint Get(const std::string& name);
    // Most anisotropy for every texture, 1 = plain trilinear. A software renderer pays for
    // each extra sample on the CPU. Changes textures only when the value does.
    void SetAnisotropy(int samples);

private:
    void ApplyAnisotropy(GLuint id) const;
    std::map<std::string, GLuint> textures_;
    int anisotropy_ = 1;
};

}  // namespace cs
