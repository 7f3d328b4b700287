#include "race/speed_lines.h"

#include <cmath>

#include "common/profile_keys.h"
#include "core/math.h"
#include "core/time.h"
#include "engine/game_object.h"
#include "engine/rigidbody.h"
#include "engine/ui.h"
#include "race/nitrous.h"
#include "race/play_manager.h"
#include "store/profile_store.h"

namespace cs {

float SpeedLines::Strength(float speedKmh, bool boost) const {
    const float fromSpeed = Clamp01((speedKmh - fromKmh) / std::max(1.0f, fullKmh - fromKmh));
    // A boost brings them from a lower speed, and brighter.
    const float fromBoost = boost ? Clamp01((speedKmh - fromKmh * 0.5f) / std::max(1.0f, fromKmh * 0.5f)) : 0;
    return std::min(1.0f, fromSpeed * 0.7f + fromBoost * 0.6f);
}

void SpeedLines::Start() {
    streaks_.resize(speed_lines.size());
    // Spread over the height and the sweep, the same every run.
    for (size_t i = 0; i < streaks_.size(); ++i) {
        const float k = static_cast<float>(i);
        Streak& s = streaks_[i];
        s.phase = std::fmod(k * 0.381966f, 1.0f);
        s.rate = 1.6f + std::fmod(k * 0.618034f, 1.0f) * 1.4f;
        s.lane = 0.14f + std::fmod(k * 0.2763f + 0.05f, 1.0f) * 0.72f;
        s.length = 110 + std::fmod(k * 0.7071f, 1.0f) * 150;
    }
    for (const Ref<Image>& image : speed_lines)
        if (Image* i = image.get()) i->gameObject().SetActive(false);
}

void SpeedLines::Update() {
    const PlayManager* manager = man.get();
    GameObject* car = manager ? manager->playerObj.get() : nullptr;
    const Rigidbody* body = car ? car->Get<Rigidbody>() : nullptr;
    const Nitrous* nitrous = manager ? manager->gameObject().Get<Nitrous>() : nullptr;
    // None over a decided run or the pause menu.
    const bool open =
        manager && manager->result() == PlayManager::RunResult::Open && profile().ReadInt(keys::Pause, 0) != 1;
    const float kmh = body ? body->velocity().length() * 3.6f : 0;
    const float strength = open ? Strength(kmh, nitrous && nitrous->boosting()) : 0;
    const float dt = time().deltaTime();
    for (size_t i = 0; i < speed_lines.size() && i < streaks_.size(); ++i) {
        Image* image = speed_lines[i].get();
        if (!image) continue;
        Streak& s = streaks_[i];
        // The faster, the more of them: streak i shows once the strength passes its share.
        const bool shown = strength > static_cast<float>(i) / static_cast<float>(speed_lines.size()) * 0.8f;
        if (image->gameObject().activeSelf() != shown) image->gameObject().SetActive(shown);
        if (!shown) continue;
        s.phase += dt * s.rate * (0.5f + strength);
        if (s.phase >= 1) s.phase -= std::floor(s.phase);
        Place(*image, s, i % 2 == 1, strength);
    }
}

// From a fifth of the way in to past the edge, brightest midway.
void SpeedLines::Place(Image& image, const Streak& s, bool right, float strength) const {
    const float inner = 0.2f * (1 - s.phase);  // share of the width from the edge
    image.rect.anchorMin = image.rect.anchorMax = {right ? 1 - inner : inner, s.lane};
    image.rect.pivot = {right ? 0.0f : 1.0f, 0.5f};
    image.rect.offset = {};
    image.rect.size = {s.length * (0.6f + 0.4f * strength), 3};
    image.color.a = std::min(1.0f, 0.35f + strength) * std::sin(kPi * s.phase) * 0.6f;
}

}  // namespace cs
