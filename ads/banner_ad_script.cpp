/*
 * Initialises the advertising service, then waits in a coroutine until its banner placement is
 * ready.
 */
#include "ads/banner_ad_script.h"

#include "engine/advertising_service.h"
#include "engine/engine.h"

namespace cs {

void BannerAdScript::Start() {
    AdvertisingService& ads = engine().ads();
    if (!ads.isSupported()) {
        Log("Platform is not supported!");
        return;
    }
    ads.Initialize(gameId, testMode);
    StartRoutine(ShowBannerWhenReady());
}

Routine BannerAdScript::ShowBannerWhenReady() {
    AdvertisingService& ads = engine().ads();
    while (!ads.IsReady(placementId)) co_await WaitForSeconds(0.5f);
    // The position goes first, so that the banner is already in its corner when it appears.
    ads.SetBannerPosition(BannerPosition::TopLeft);
    ads.ShowBanner(placementId);
}

}  // namespace cs
