#include "frontend/tire_squeal.h"

#include <algorithm>

namespace cs {

TireSqueal::~TireSqueal() {
    if (voice_) audio_.StopVoice(voice_);
}

void TireSqueal::Update(const std::vector<TireContact>& tires, float timeScale) {
    float strength = 0;
    for (const TireContact& t : tires)
        if (t.rear) strength = std::max(strength, TireEffects::Strength(t));
    if (!voice_ && strength > 0) voice_ = audio_.StartVoice({"squeal"}, 0, 1);
    if (!voice_) return;
    // Slow motion lowers the squeal with everything else; a paused game keeps it silent.
    const float pitch = (0.85f + 0.3f * strength) * std::clamp(timeScale, 0.3f, 1.0f);
    audio_.SetVoice(voice_, timeScale < 0.05f ? 0 : 0.55f * strength, pitch);
}

}  // namespace cs
