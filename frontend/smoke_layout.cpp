#include "frontend/smoke_layout.h"

#include <algorithm>
#include <cmath>

namespace cs {

float SmokeLayout::ScreenShare(float radius, float depth, const SmokeView& view) {
    if (depth <= 0) return 1;
    // The quad's side in half heights is 2 r / (d tan); the screen is 2 by 2 aspect of them.
    const float side = 2 * radius / (depth * view.tanHalfFov);
    return std::min(1.0f, side * side / (4 * view.aspect));
}

void SmokeLayout::Build(const std::vector<SmokePuff>& puffs, const SmokeView& view, const Budget& budget) {
    placed_.clear();
    sprites_.clear();
    fill_ = 0;
    if (budget.maxPuffs <= 0 || budget.fillScreens <= 0 || budget.maxScreenRadius <= 0) return;
    const size_t keep = std::min(puffs.size(), static_cast<size_t>(budget.maxPuffs));
    float fill = 0;
    for (size_t i = puffs.size() - keep; i < puffs.size(); ++i) {
        const SmokePuff& p = puffs[i];
        const float depth = Dot(p.position - view.eye, view.forward);
        float radius = p.radius();
        // Behind the camera or partly so: its quad would be clipped to a sliver or fill the view.
        if (depth <= kFadeEnd || depth + radius <= 0) continue;
        const float nearFade = Clamp01((depth - kFadeEnd) / (kFadeStart - kFadeEnd));
        const float alpha = p.alpha() * nearFade * nearFade * (3 - 2 * nearFade);
        if (alpha < kMinAlpha) continue;
        radius = std::min(radius, budget.maxScreenRadius * depth * view.tanHalfFov);
        fill += ScreenShare(radius, depth, view);
        placed_.push_back({{p.position, radius, alpha}, depth});
    }
    const float shrink = fill > budget.fillScreens ? std::sqrt(budget.fillScreens / fill) : 1.0f;
    std::sort(placed_.begin(), placed_.end(), [](const Placed& a, const Placed& b) { return a.depth > b.depth; });
    sprites_.reserve(placed_.size());
    for (Placed& p : placed_) {
        p.sprite.radius *= shrink;
        fill_ += ScreenShare(p.sprite.radius, p.depth, view);
        sprites_.push_back(p.sprite);
    }
}

}  // namespace cs
