/*
 * Counts 3, 2, 1 and go on screen, then turns itself off. Update adds up frame time, BeatAt turns
 * the sum into a beat, and Show runs only when the beat changes, so each one sets its text and
 * plays its sound once. In between, Update just animates the text and hides it during a pause.
 */
#include "race/start_count.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/profile_keys.h"
#include "core/time.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "race/play_manager.h"
#include "store/profile_store.h"
#include "vehicle/vehicle_controller.h"

namespace cs {

int StartCount::BeatAt(float seconds, float beatSeconds) {
    if (beatSeconds <= 0 || seconds < 0) return 3;
    // With one-second beats, 2.5 s is step 2 and shows 1, 3 s shows go (0), and from 4 s on the
    // count is over (-1).
    const int step = static_cast<int>(std::floor(seconds / beatSeconds));
    return step >= 4 ? -1 : 3 - step;
}

void StartCount::Start() {
    language_ = profile().ReadInt(keys::language, keys::kDefaultLanguage);
    if (Text* text = start_count_text.get()) {
        // Kept because Update writes scaled values back into the text; scaling those again would
        // build up.
        fontSize_ = text->fontSize;
        color_ = text->color;
    }
    Show(BeatAt(0, beatSeconds));
}

void StartCount::Update() {
    // A long frame (the scene's first, after loading) counts as a short one: no beat is skipped.
    elapsed_ += std::min(time().deltaTime(), 0.1f);
    const int beat = RunOver() ? -1 : BeatAt(elapsed_, beatSeconds);
    if (beat != beat_) Show(beat);
    Text* text = start_count_text.get();
    if (!text || beat < 0) return;
    const bool paused = profile().ReadInt(keys::Pause, 0) == 1;
    if (text->gameObject().activeSelf() == paused) text->gameObject().SetActive(!paused);
    // Each beat lands big and settles, then fades in its last fifth.
    const float k = std::fmod(elapsed_, beatSeconds) / beatSeconds;
    // Size starts at 1.35 times normal and is back to normal a quarter of the way through the
    // beat.
    const float settle = 1 - std::min(1.0f, k * 4);
    text->fontSize = fontSize_ * (1 + 0.35f * settle * settle);
    text->color.a = (beat == 0 ? goColor : color_).a * (k < 0.8f ? 1 : std::max(0.0f, (1 - k) * 5));
}

// Decided, or the car stopped at the finish a second before the win panel.
bool StartCount::RunOver() const {
    const PlayManager* manager = man.get();
    if (!manager) return false;
    const GameObject* car = manager->playerObj.get();
    const auto* controller = car ? car->Get<VehicleController>() : nullptr;
    // A car without control ends the count, so it must have control while the count runs.
    return manager->result() != PlayManager::RunResult::Open || (controller && !controller->canControl);
}

void StartCount::Show(int beat) {
    beat_ = beat;
    Text* text = start_count_text.get();
    if (beat < 0) {
        if (text) text->gameObject().SetActive(false);
        SetEnabled(false);
        return;
    }
    if (text) {
        text->text = beat == 0 ? PickLanguage(go_str, language_) : std::to_string(beat);
        text->color = beat == 0 ? goColor : color_;
        text->gameObject().SetActive(true);
    }
    audio().PlayOneShot(beat == 0 ? goClip : beatClip, 0.8f);
}

}  // namespace cs
