#pragma once
// TextureCache: GL textures of the named procedural surfaces, made on first use, with
// mipmaps and anisotropic filtering where the driver has it.
#include <epoxy/gl.h>

#include <map>
#include <string>

namespace cs {

class TextureCache {
public:
    ~TextureCache();
    // 0 for an unknown name (the material then draws in its plain colour).
    GLuint Get(const std::string& name);

private:
    std::map<std::string, GLuint> textures_;
};

}  // namespace cs
