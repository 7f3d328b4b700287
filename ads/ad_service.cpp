/*
 * Decides on each scene change which adverts to ask the engine's advertising service for. Awake
 * settles which object is the facade, Start initialises the service, checks the current scene and
 * subscribes to later loads, and CheckShowAds then works from the scene's build index. The static
 * calls reach the service through instance_ and ask IsReady before they show a video.
 */
#include "ads/ad_service.h"

#include <algorithm>

#include "engine/advertising_service.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"

namespace cs {

namespace {
constexpr const char* kVideo = "video";
constexpr const char* kRewardedVideo = "rewardedVideo";

bool Lists(const std::vector<int>& scenes, int buildIndex) {
    return std::find(scenes.begin(), scenes.end(), buildIndex) != scenes.end();
}
}  // namespace

AdvertisingService* AdService::Service() {
    AdService* facade = instance_.get();
    return facade ? &facade->engine().ads() : nullptr;
}

void AdService::Awake() {
    if (instance_ && instance_.get() != this) {
        // The flag makes Start return at once, so a duplicate neither initialises the service nor
        // subscribes to scene loads.
        duplicate_ = true;
        scene().Destroy(gameObject());
        return;
    }
    instance_ = Ref<AdService>(this);
}

void AdService::Start() {
    if (duplicate_) return;
    SceneManager& scenes = Component::scenes();
    scenes.DontDestroyOnLoad(gameObject());
    AdvertisingService& ads = engine().ads();
    if (ads.isSupported()) {
        ads.Initialize(gameId, true);
        ads.SetDebugMode(DebugMode);
    }
    // A scene runs its starts as it is switched in, before the load is announced: the
    // announcement of the scene this start already checked is not a later load.
    startScene_ = scenes.active();
    // If the count is 4 here, only an announcement of this same scene at count 5 is skipped. The
    // first announcement clears startScene_, so loading the scene again later is checked as usual.
    loadsAtStart_ = scenes.loadsCompleted();
    scenes.OnSceneLoaded(Ref<Component>(this), [this](Scene& loaded) {
        const bool ownLoad = &loaded == startScene_ && Component::scenes().loadsCompleted() == loadsAtStart_ + 1;
        startScene_ = nullptr;
        if (!ownLoad) OnLoadScene(loaded);
    });
    CheckShowAds(scenes.activeBuildIndex());
}

void AdService::OnLoadScene(Scene& loaded) { CheckShowAds(loaded.buildIndex()); }

void AdService::ShowBanner() {
    AdvertisingService& ads = engine().ads();
    ads.ShowBanner(placementIdBanner);
    ads.SetBannerPosition(bannerPosition);
}

void AdService::CheckShowAds(int buildIndex) {
    if (Lists(SceneShowBanner, buildIndex)) ShowBanner();
    else if (!DontHideBannerOnLoadScene) engine().ads().HideBanner(true);
    const bool wantsVideo = Lists(SceneInterstalAds, buildIndex) || AutoLoadInterstalAds;
    // The spare is used up only by a scene that would have shown a video; other scenes leave it
    // set for a later load.
    if (wantsVideo && spareNext_) spareNext_ = false;
    else {
        if (Lists(SceneInterstalAds, buildIndex)) showVideo();
        if (AutoLoadInterstalAds) showVideo();
    }
    // Runs last, so it asks for the banner again even where the scene list has just removed it.
    if (AutoLoadBannerAds) ShowBanner();
}

void AdService::showVideo() {
    AdvertisingService* ads = Service();
    if (ads && ads->IsReady(kVideo)) ads->Show(kVideo);
}

bool AdService::isRewardVideoReady() {
    AdvertisingService* ads = Service();
    return ads && ads->IsReady(kRewardedVideo);
}

void AdService::showRewardedVideo() {
    // One handler for every rewarded video, made on first use.
    static const AdvertisingService::ResultHandler listener = [](ShowResult result) { HandleShowResult(result); };
    AdvertisingService* ads = Service();
    if (ads && ads->IsReady(kRewardedVideo)) ads->Show(kRewardedVideo, listener);
}

void AdService::HandleShowResult(ShowResult) {}

void AdService::SpareNextInterstitial() {
    if (AdService* facade = instance()) facade->spareNext_ = true;
}

}  // namespace cs
