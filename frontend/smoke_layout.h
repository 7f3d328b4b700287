#pragma once
// SmokeLayout: which tire smoke puffs a frame draws, how big and how strong, far to near.
// It is what keeps smoke from stalling a frame: each puff is a camera-facing quad whose
// every pixel is blended, so a camera inside a cloud of big puffs would blend the screen
// hundreds of times over. CPU only, so the rules are checked without a GPU:
//   - only the newest `maxPuffs`;
//   - puffs fade out as they come within a few metres of the camera and are dropped there;
//   - a puff covers at most `maxScreenRadius` of the screen's half height;
//   - when the quads together would cover more than `fillScreens` screens, all are drawn
//     smaller by the same factor, so the blended area never exceeds it.
#include <vector>

#include "frontend/tire_effects.h"

namespace cs {

struct SmokeSprite {
    Vec3 center;
    float radius = 0;  // metres, half the quad's side
    float alpha = 0;
};

struct SmokeView {
    Vec3 eye, forward;
    float tanHalfFov = 0.577f;  // of the vertical field of view
    float aspect = 16.0f / 9.0f;
};

class SmokeLayout {
public:
    static constexpr float kFadeStart = 3.0f;   // metres from the camera: full strength beyond
    static constexpr float kFadeEnd = 1.0f;     // and gone by here
    static constexpr float kMinAlpha = 0.004f;  // fainter puffs are not drawn

    struct Budget {
        int maxPuffs = 500;
        float fillScreens = 12;
        float maxScreenRadius = 1;  // of the screen's half height
    };
    void Build(const std::vector<SmokePuff>& puffs, const SmokeView& view, const Budget& budget);
    const std::vector<SmokeSprite>& sprites() const { return sprites_; }
    // Screens' worth of quad pixels the sprites cover (each clipped to one screen).
    float fill() const { return fill_; }

    // The share of one screen a quad of this radius covers at this depth, at most 1.
    static float ScreenShare(float radius, float depth, const SmokeView& view);

private:
    struct Placed {
        SmokeSprite sprite;
        float depth;
    };
    std::vector<Placed> placed_;
    std::vector<SmokeSprite> sprites_;
    float fill_ = 0;
};

}  // namespace cs
