#pragma once
// TextureCache: GL textures of the named procedural surfaces, made on first use, with
// mipmaps, filtered as the quality level says (trilinear or not, and as much anisotropic
// filtering as it allows and the driver has).
#include "frontend/gl_api.h"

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
    // Trilinear filtering (blending two mipmap levels) or the nearest level only. Changes
    // textures only when the value does.
    void SetTrilinear(bool trilinear);

private:
    static void BindForEdit(GLuint id);
    void ApplyAnisotropy(GLuint id) const;
    void ApplyFilter(GLuint id) const;
    std::map<std::string, GLuint> textures_;
    int anisotropy_ = 1;
    bool trilinear_ = true;
};

}  // namespace cs
