#pragma once
// AdService: the advertising facade. It initialises the advertising service once, keeps its
// object alive for the rest of the run and, on every scene load, shows or removes the
// banner and shows an interstitial video by the scene lists below (scene settings). Its
// process-wide operations need no object: with no facade running they do nothing.
//
// One facade runs at a time: a scene that is loaded again builds a second one, which
// removes itself before it starts, so the first one's check still runs for that scene.
#include <string>
#include <vector>

#include "engine/advertising_service.h"
#include "engine/component.h"

namespace cs {

class Scene;

class AdService : public Component {
    CS_COMPONENT(AdService)
public:
    std::string gameId;
    bool DebugMode = false;
    std::string placementIdBanner = "banner";
    BannerPosition bannerPosition = BannerPosition::TopLeft;
    bool AutoLoadBannerAds = false;
    std::vector<int> SceneShowBanner;  // build indices that show the banner
    bool DontHideBannerOnLoadScene = false;
    bool AutoLoadInterstalAds = false;
    std::vector<int> SceneInterstalAds;  // build indices that show an interstitial when loaded

    // The facade that runs, if any.
    static AdService* instance() { return instance_.get(); }

    void Awake() override;
    void Start() override;
    // The per-scene check for a scene's build index.
    void CheckShowAds(int buildIndex);
    void OnLoadScene(Scene& scene);

    // An interstitial video, if one is ready.
    static void showVideo();
    static bool isRewardVideoReady();
    // A rewarded video, if one is ready, with HandleShowResult as its result handler.
    static void showRewardedVideo();
    // A rewarded video pays nothing, watched to the end or not.
    static void HandleShowResult(ShowResult result);
    // The next load of a scene that shows interstitials shows none: the garage's first-start
    // test drive comes back to it undisturbed. Acts on the facade that runs.
    void SpareNextInterstitial();

private:
    static AdvertisingService* Service();
    void ShowBanner();

    static inline Ref<AdService> instance_;
    bool duplicate_ = false;
    // The scene it started in, whose load notification may still follow its start.
    const Scene* startScene_ = nullptr;
    int loadsAtStart_ = 0;
    bool spareNext_ = false;
};

}  // namespace cs
