/*
 * Counts down in game time and, at zero, asks AdService for a video and starts over, whether or
 * not one was ready to show.
 */
#include "ads/ad_countdown.h"

#include <string>

#include "ads/ad_service.h"
#include "core/time.h"
#include "engine/game_object.h"
#include "engine/ui.h"

namespace cs {

void AdCountdown::ShowText(bool shown) {
    if (text) text->gameObject().SetActive(shown);
}

void AdCountdown::Start() {
    ShowText(false);
    timer = timeDelay;
}

void AdCountdown::Update() {
    timer -= time().deltaTime();
    if (timer > 3) return;
    ShowText(true);
    // Truncation makes 2.9 read 2, and the whole last second read 0.
    const int seconds = static_cast<int>(timer);
    if (text) text->text = words ? words(seconds) : "Advertising will start in... " + std::to_string(seconds) + " sec";
    if (timer > 0) return;
    AdService::showVideo();
    timer = timeDelay;
    ShowText(false);
}

}  // namespace cs
