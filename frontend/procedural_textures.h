#pragma once
// Procedural surface textures by name, generated on the CPU once and tiled by the
// materials' uv scale and offset. Every texture tiles seamlessly.
#include <cstdint>
#include <string>
#include <vector>

namespace cs {

struct TextureImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // row 0 at v = 0
};

// "asphalt", "grass", "kerb", "sand", "snow", "lines", "concrete", "dirt", "checker";
// returns false (and leaves `out` empty) for an unknown name.
bool MakeProceduralTexture(const std::string& name, TextureImage& out);

}  // namespace cs
