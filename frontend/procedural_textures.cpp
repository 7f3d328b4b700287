/*
 * Paints the named 256 x 256 ground and sky textures from arithmetic alone, so the same name
 * always gives the same image. MakeProceduralTexture finds a painter by name and calls it once per
 * texel with both tile coordinates and whole texel indices. Painters use the coordinates for
 * smooth noise that wraps at the edges, and the indices for grain that differs from texel to
 * texel.
 */
#include "frontend/procedural_textures.h"

#include <cmath>
#include <functional>
#include <map>

#include "core/vec.h"

namespace cs {

namespace {

constexpr int kSize = 256;

struct Rgb {
    float r, g, b;
};
Rgb Mix(Rgb a, Rgb b, float t) { return {LerpF(a.r, b.r, t), LerpF(a.g, b.g, t), LerpF(a.b, b.b, t)}; }
Rgb Scale(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }

// Scrambles the cell and seed in unsigned arithmetic, where overflow wraps by definition. The low
// 24 bits fit a float exactly, and dividing by their maximum gives 0 to 1, both ends included.
float Hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFF) / 16777215.0f;
}

// Value noise on a lattice of `cells` per side that wraps, so the texture tiles.
float Noise(float u, float v, int cells, int seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int ix, int iy) {
        // Adding cells before the second modulo keeps negative indices in range: with 4 cells, -1
        // becomes 3 and 4 becomes 0, so opposite edges share their values.
        return Hash(((ix % cells) + cells) % cells, ((iy % cells) + cells) % cells, seed);
    };
    // Smoothed weights flatten the blend at lattice points and hide the grid: a fraction of 0.2
    // becomes 0.104.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    return LerpF(LerpF(at(x0, y0), at(x0 + 1, y0), sx), LerpF(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx), sy);
}

// Adds finer layers at half the strength each. Cell counts double, so every layer still wraps.
// Three octaves sum to at most 0.5 + 0.25 + 0.125 = 0.875, and dividing by that brings the result
// back to 0 to 1.
float Fbm(float u, float v, int baseCells, int octaves, int seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * Noise(u, v, baseCells << o, seed + o);
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

struct Texel {
    Rgb color;
    float alpha = 1;
};
using Painter = std::function<Texel(float u, float v, int x, int y)>;

Texel Asphalt(float u, float v, int x, int y) {
    const float blotch = Fbm(u, v, 4, 3, 1);
    const float grain = Hash(x, y, 7);
    Rgb c = Mix({0.34f, 0.35f, 0.37f}, {0.43f, 0.43f, 0.45f}, blotch);
    c = Scale(c, 0.88f + 0.22f * grain);
    // About 1.5% of texels pass this threshold.
    if (Hash(x, y, 9) > 0.985f) c = Mix(c, {0.6f, 0.6f, 0.6f}, 0.6f);  // stones in the mix
    return {c};
}

Texel Grass(float u, float v, int x, int y) {
    const float patches = Fbm(u, v, 4, 4, 11);
    // Halving y gives two texels in a column the same value, so the grain stands upright.
    const float blades = Hash(x, y / 2, 13);
    Rgb c = Mix({0.30f, 0.50f, 0.20f}, {0.45f, 0.62f, 0.26f}, patches);
    return {Scale(c, 0.85f + 0.25f * blades)};
}

// Red and white blocks across u, the way a kerb is painted.
Texel Kerb(float u, float v, int x, int y) {
    // One red and one white block per tile: red while u is below 0.5.
    const bool red = std::fmod(u * 2, 2.0f) < 1;
    Rgb c = red ? Rgb{0.80f, 0.12f, 0.10f} : Rgb{0.94f, 0.94f, 0.92f};
    const float wear = Fbm(u, v, 8, 3, 21);
    c = Scale(c, 0.86f + 0.14f * wear + 0.04f * Hash(x, y, 23));
    return {c};
}

Texel Sand(float u, float v, int x, int y) {
    // Twelve whole waves along v, so the pattern meets itself at the edge; the noise shifts them
    // by up to 2.5 waves to bend the lines.
    const float ripples = 0.5f + 0.5f * std::sin((v * 12 + Fbm(u, v, 4, 2, 31) * 2.5f) * 2 * kPi);
    Rgb c = Mix({0.80f, 0.70f, 0.50f}, {0.88f, 0.79f, 0.58f}, ripples);
    return {Scale(c, 0.93f + 0.12f * Hash(x, y, 33))};
}

Texel Snow(float u, float v, int x, int y) {
    const float drift = Fbm(u, v, 4, 3, 41);
    Rgb c = Mix({0.86f, 0.90f, 0.97f}, {0.97f, 0.98f, 1.0f}, drift);
    if (Hash(x, y, 43) > 0.992f) c = {1, 1, 1};
    return {c};
}

// Dashed lane paint along v; the gaps are cut out by alpha.
Texel Lines(float u, float v, int x, int y) {
    const bool paint = std::fmod(v, 1.0f) < 0.55f;
    const float wear = Fbm(u, v, 8, 3, 51);
    const Rgb c = Scale({0.95f, 0.95f, 0.92f}, 0.9f + 0.1f * Hash(x, y, 53));
    // Paint covers the first 55% of v, minus worn spots. Cut-out texels keep the paint's colour,
    // so filtering at the edges does not pull in a dark fringe.
    return {c, paint && wear > 0.18f ? 1.0f : 0.0f};
}

Texel Concrete(float u, float v, int x, int y) {
    const float n = Fbm(u, v, 4, 4, 61);
    Rgb c = Mix({0.60f, 0.60f, 0.58f}, {0.72f, 0.71f, 0.68f}, n);
    // A joint every half tile: 0.008 of 256 is just over 2, so two texel rows or columns are
    // darkened.
    const bool joint = std::fmod(u, 0.5f) < 0.008f || std::fmod(v, 0.5f) < 0.008f;
    return {Scale(c, (joint ? 0.7f : 1.0f) * (0.95f + 0.08f * Hash(x, y, 63)))};
}

Texel Dirt(float u, float v, int x, int y) {
    const float n = Fbm(u, v, 4, 4, 71);
    return {Scale(Mix({0.42f, 0.31f, 0.21f}, {0.55f, 0.42f, 0.29f}, n), 0.9f + 0.15f * Hash(x, y, 73))};
}

Texel Checker(float u, float v, int, int) {
    // Eight squares a side, 32 texels each; the even count keeps the alternation across tile
    // edges.
    const bool dark = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2 == 0;
    return {dark ? Rgb{0.1f, 0.1f, 0.1f} : Rgb{0.95f, 0.95f, 0.95f}};
}

// Soft white clouds on a clear ground, tiling sideways (the scrolling cloud band).
Texel Clouds(float u, float v, int, int) {
    const float n = Fbm(u, v, 4, 5, 83);
    const float fade = std::sin(v * kPi);  // thin at the band's top and bottom edges
    // Noise up to 0.36 is clear sky and from 0.61 full cloud, before the fade is applied.
    return {{0.97f, 0.97f, 1.0f}, Clamp01((n - 0.36f) * 4.0f) * fade};
}

const std::map<std::string, Painter>& Painters() {
    static const std::map<std::string, Painter> painters = {
        {"asphalt", Asphalt}, {"grass", Grass},       {"kerb", Kerb}, {"sand", Sand},       {"snow", Snow},
        {"lines", Lines},     {"concrete", Concrete}, {"dirt", Dirt}, {"checker", Checker}, {"clouds", Clouds},
    };
    return painters;
}

// Clamped first, as some painters' scale factors go above 1 and an out-of-range value would wrap
// in the cast. 0.5 becomes 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255)); }

}  // namespace

bool MakeProceduralTexture(const std::string& name, TextureImage& out) {
    // Cleared before the lookup, so an unknown name leaves no earlier image behind.
    out = {};
    const auto it = Painters().find(name);
    if (it == Painters().end()) return false;
    out.width = out.height = kSize;
    out.rgba.resize(static_cast<size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Samples texel centres, so u and v run from about 0.002 to 0.998 and never reach 0 or
            // 1.
            const float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;
            const Texel t = it->second(u, v, x, y);
            uint8_t* p = &out.rgba[static_cast<size_t>((y * kSize + x) * 4)];
            p[0] = Byte(t.color.r);
            p[1] = Byte(t.color.g);
            p[2] = Byte(t.color.b);
            p[3] = Byte(t.alpha);
        }
    return true;
}

}  // namespace cs
