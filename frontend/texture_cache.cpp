#include "frontend/texture_cache.h"

#include <algorithm>

#include "frontend/procedural_textures.h"

namespace cs {

TextureCache::~TextureCache() {
    for (auto& [name, id] : textures_)
        if (id) glDeleteTextures(1, &id);
}

// The cache edits its textures on unit 0, the unit materials sample: a texture first used in the
// middle of the scene pass must not take unit 1 from the shadow map (its shadow sampler would
// read a colour texture for that frame; WebGL 2 refuses the draw outright).
void TextureCache::BindForEdit(GLuint id) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
}

void TextureCache::ApplyAnisotropy(GLuint id) const {
    if (!GlHasExtension("GL_EXT_texture_filter_anisotropic")) return;
    BindForEdit(id);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, static_cast<float>(anisotropy_));
}

void TextureCache::ApplyFilter(GLuint id) const {
    BindForEdit(id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    trilinear_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
}

void TextureCache::SetTrilinear(bool trilinear) {
    if (trilinear == trilinear_) return;
    trilinear_ = trilinear;
    for (const auto& [name, id] : textures_)
        if (id) ApplyFilter(id);
}

void TextureCache::SetAnisotropy(int samples) {
    samples = std::max(1, samples);
    if (samples == anisotropy_) return;
    anisotropy_ = samples;
    for (const auto& [name, id] : textures_)
        if (id) ApplyAnisotropy(id);
}

GLuint TextureCache::Get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    TextureImage image;
    GLuint id = 0;
    if (MakeProceduralTexture(name, image)) {
        glGenTextures(1, &id);
        BindForEdit(id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        ApplyFilter(id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        if (anisotropy_ > 1) ApplyAnisotropy(id);
    }
    textures_[name] = id;
    return id;
}

}  // namespace cs
