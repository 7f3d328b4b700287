// A box over its drop shadow: the batch draws it in fewer blended pixels, and the picture it
// makes must be the one the two plain layers made. Composited here on the CPU as the box
// shader and the UI's blending (premultiplied, one minus source alpha) do it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frontend/glyph_atlas.h"
#include "frontend/ui_batch.h"

namespace cs {
namespace {

constexpr int kW = 240, kH = 160;

struct Rgb {
    float r, g, b;
};

// The box shader's coverage of a pixel at (lx, ly) from the box's centre.
float Coverage(const UiVertex& v, float lx, float ly) {
    const float qx = std::abs(lx) - v.halfW + v.radius, qy = std::abs(ly) - v.halfH + v.radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    const float d = outside + std::min(std::max(qx, qy), 0.0f) - v.radius;
    return std::clamp(0.5f - d / std::max(v.soft, 1.0f), 0.0f, 1.0f);
}

// Every box quad of the batch (all axis-aligned), blended in order over a grey ground.
std::vector<Rgb> Composite(const UiBatch& batch) {
    std::vector<Rgb> image(kW * kH, Rgb{0.5f, 0.6f, 0.7f});
    const auto& v = batch.vertices();
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
        const UiVertex& a = v[q];
        const UiVertex& c = v[q + 2];
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                if (px < a.x || px >= c.x || py < a.y || py >= c.y) continue;
                const float lx = a.boxX + (px - a.x), ly = a.boxY + (py - a.y);
                const float alpha = static_cast<float>(a.a) / 255 * Coverage(a, lx, ly);
                Rgb& p = image[static_cast<size_t>(y * kW + x)];
                p = {static_cast<float>(a.r) / 255 * alpha + p.r * (1 - alpha),
                     static_cast<float>(a.g) / 255 * alpha + p.g * (1 - alpha),
                     static_cast<float>(a.b) / 255 * alpha + p.b * (1 - alpha)};
            }
    }
    return image;
}

float Blended(const UiBatch& batch) {
    float covered = 0;
    const auto& v = batch.vertices();
    for (size_t q = 0; q + 3 < v.size(); q += 4) covered += (v[q + 2].x - v[q].x) * (v[q + 2].y - v[q].y);
    return covered;
}

TEST(UiBatchShadowedBox, LooksAsTheShadowUnderTheBoxInFewerPixels) {
    struct Case {
        const char* what;
        ScreenRect box;
        Color color;
        float radius;
        UiBatch::Shadow shadow;
        float fade;
        bool fewer;
    };
    const Case cases[] = {
        {"a translucent panel",
         {30.4f, 20.7f, 150.2f, 100.5f},
         {0.06f, 0.08f, 0.12f, 0.6f},
         8,
         {{30.4f, 23.7f, 150.2f, 100.5f}, 0.13f, 10, 10},
         1,
         true},
        {"an opaque button", {40, 40, 120, 50}, {0.2f, 0.5f, 0.9f, 1}, 10, {{40, 43, 120, 50}, 0.25f, 10, 8}, 1, true},
        {"a box too small for a middle",
         {50, 50, 12, 10},
         {1, 1, 1, 0.8f},
         6,
         {{50, 53, 12, 10}, 0.2f, 8, 10},
         1,
         false},
        {"a panel fading in",
         {30, 20, 150, 100},
         {0.06f, 0.08f, 0.12f, 0.6f},
         8,
         {{30, 23, 150, 100}, 0.13f, 10, 10},
         0.5f,
         false},
    };
    for (const Case& c : cases) {
        GlyphAtlas atlas;
        UiBatch layers(atlas), merged(atlas);
        layers.SetFade(c.fade, 0);
        merged.SetFade(c.fade, 0);
        layers.Box(c.shadow.rect, {0, 0, 0, c.shadow.alpha}, c.shadow.radius, c.shadow.soft);
        layers.Box(c.box, c.color, c.radius);
        merged.ShadowedBox(c.box, c.color, c.radius, c.shadow);
        const std::vector<Rgb> want = Composite(layers), got = Composite(merged);
        float worst = 0;
        for (size_t i = 0; i < want.size(); ++i)
            worst = std::max({worst, std::abs(want[i].r - got[i].r), std::abs(want[i].g - got[i].g),
                              std::abs(want[i].b - got[i].b)});
        EXPECT_LE(worst, 1.5f / 255) << c.what;  // the merged colour is rounded to bytes once more
        if (c.fewer) EXPECT_LT(Blended(merged), Blended(layers) * 0.9f) << c.what;
        else EXPECT_EQ(Blended(merged), Blended(layers)) << c.what;
    }
}

}  // namespace
}  // namespace cs
