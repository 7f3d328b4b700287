/*
 * Drives one full-screen advert from a single clock, elapsed_, from which Refresh derives the
 * buttons, countdown, progress bar and picture offset. Skip and Close both lead to End, which
 * reports the result to the service once.
 */
#include "ads/house_ad_player.h"

#include <algorithm>
#include <cmath>

#include "ads/house_ad_service.h"
#include "core/time.h"
#include "engine/game_object.h"
#include "engine/ui.h"

namespace cs {

namespace {
// Rounds up, so 4.2 seconds left reads 5 and 0 appears only when the time is up.
std::string WholeSeconds(float seconds) { return std::to_string(static_cast<int>(std::ceil(std::max(0.0f, seconds)))); }
}  // namespace

void HouseAdPlayer::Start() {
    // Refresh sets the offset outright, so the pan needs the resting position to swing around.
    if (advert_picture)
        if (auto* widget = advert_picture->Get<Widget>()) panOrigin_ = widget->rect.offset.x;
    Refresh();
}

void HouseAdPlayer::Update() {
    if (ended_) return;
    // Stopping exactly at the length lets finished() become true and keeps the progress bar from
    // passing 1.
    elapsed_ = std::min(lengthSeconds, elapsed_ + time().unscaledDeltaTime());
    Refresh();
}

void HouseAdPlayer::Refresh() {
    const bool skippable = rewarded || elapsed_ >= skipAfterSeconds;
    if (advert_skip_btn) advert_skip_btn->SetActive(!rewarded && skippable);
    if (advert_close_btn) advert_close_btn->SetActive(rewarded);
    if (advert_countdown_txt) {
        std::string line;
        if (finished()) line = rewarded ? texts.watched : "";
        else if (rewarded) line = WholeSeconds(lengthSeconds - elapsed_) + " " + texts.secondsLeft;
        else if (!skippable) line = texts.skipIn + " " + WholeSeconds(skipAfterSeconds - elapsed_);
        advert_countdown_txt->text = line;
    }
    if (advert_progress) advert_progress->fillAmount = lengthSeconds > 0 ? elapsed_ / lengthSeconds : 1;
    if (advert_picture)
        if (auto* widget = advert_picture->Get<Widget>())
            widget->rect.offset.x = panOrigin_ + 60 * std::sin(elapsed_ * 0.35f);
}

void HouseAdPlayer::Skip() {
    if (!rewarded && elapsed_ >= skipAfterSeconds) End();
}

void HouseAdPlayer::Close() {
    if (rewarded) End();
}

void HouseAdPlayer::End() {
    // A second press must not report another result.
    if (ended_) return;
    ended_ = true;
    if (service) service->Close(finished() ? ShowResult::Finished : ShowResult::Skipped);
}

}  // namespace cs
