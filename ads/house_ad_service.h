#pragma once
// HouseAdService: the advertising service of the desktop build. It advertises the game's
// own content (creatives the game hands it) in three placements: a banner strip, an
// interstitial "video" that can be skipped after a countdown, and a rewarded video that
// runs to its end or is closed early. Adverts are UI objects in the scene kept across loads:
// the banner in the UI's lowest layer, under every panel a screen opens, a full-screen
// advert in the highest, over everything (engine/ui_types.h); a headless run builds the
// same objects and draws nothing, so a script sees and closes them by name
// (advert_skip_btn, advert_close_btn). A press on the banner opens what it advertises.
//
// As with a network, every placement loads for a while (loadSeconds of real time) after
// initialisation and after each show, and interstitials are paced: the next one is ready
// only interstitialPacingSeconds after the last one closed. While a full-screen advert
// shows, the game's time scale is 0 and its sound is paused (both restored when it closes),
// and its modal panel takes the pointer.
#include <functional>
#include <string>
#include <vector>

#include "ads/house_ad_creative.h"
#include "core/ref.h"
#include "engine/advertising_service.h"

namespace cs {

class Engine;
class GameObject;

enum class AdFormat { Banner, Interstitial, Rewarded };

struct HousePlacement {
    std::string name;
    AdFormat format;
};

struct HouseAdSettings {
    bool supported = true;
    std::vector<HousePlacement> placements = {
        {"video", AdFormat::Interstitial}, {"rewardedVideo", AdFormat::Rewarded}, {"banner", AdFormat::Banner}};
    float loadSeconds = 2;                  // real seconds from a request to a loaded advert
    float interstitialPacingSeconds = 150;  // real seconds from one interstitial's close to the next
    float interstitialSeconds = 12;         // length of an interstitial
    float skipAfterSeconds = 5;             // an interstitial's countdown to its skip button
    float rewardedSeconds = 15;             // length of a rewarded video
    float bannerTopInset = 0;               // reference pixels a banner keeps from the top edge (a bar's)
    float bannerTopBarPadding = 0;          // the bar's room above and below its buttons, reference pixels
    float bannerBottomInset = 0;            // ... and from the bottom edge
};

class HouseAdService final : public AdvertisingService {
public:
    using CreativeSource = std::function<std::vector<HouseAdCreative>(AdFormat)>;
    using TextSource = std::function<HouseAdTexts()>;

    explicit HouseAdService(Engine& engine, HouseAdSettings settings = {});
    ~HouseAdService() override;

    // What to advertise, asked each time an advert is built; no creative means no fill.
    void SetCreatives(CreativeSource source) { creatives_ = std::move(source); }
    void SetTexts(TextSource source) { texts_ = std::move(source); }
    HouseAdSettings& settings() { return settings_; }

    bool isSupported() const override { return settings_.supported; }
    void Initialize(const std::string& gameId, bool testMode) override;
    bool isInitialized() const override { return initialized_; }
    void SetDebugMode(bool debug) override { debug_ = debug; }
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement, ResultHandler handler = {}) override;
    void ShowBanner(const std::string& placement) override;
    void HideBanner(bool destroy) override;
    void SetBannerPosition(BannerPosition position) override;
    void Poll() override;

    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }
    bool debugMode() const { return debug_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    // The banner's object while it exists (shown or hidden), else nullptr.
    GameObject* banner() const;
    // The full-screen advert showing, else nullptr.
    GameObject* fullScreen() const;

    // The full-screen advert's end, from its close or skip button.
    void Close(ShowResult result);

private:
    struct Slot {
        HousePlacement placement;
        double readyAt = -1;  // real seconds at which its advert has loaded; -1 not loading
    };
    Slot* Find(const std::string& placement);
    const Slot* Find(const std::string& placement) const;
    double now() const;
    void Load(Slot& slot, double delaySeconds);
    bool Loaded(const Slot& slot) const;
    bool HasCreative(AdFormat format) const;
    HouseAdCreative NextCreative(AdFormat format);
    HouseAdTexts Texts() const;
    void BuildBanner();
    void PlaceBanner();
    float TopInset() const;
    void Debug(const std::string& line) const;

    Engine& engine_;
    HouseAdSettings settings_;
    CreativeSource creatives_;
    TextSource texts_;
    std::vector<Slot> slots_;
    bool initialized_ = false;
    bool testMode_ = false;
    bool debug_ = false;
    std::string gameId_;
    int nextCreative_ = 0;

    // Banner.
    BannerPosition bannerPosition_ = BannerPosition::TopLeft;
    std::string bannerPlacement_;
    bool bannerWanted_ = false;
    Ref<GameObject> banner_;

    // Full-screen advert.
    Ref<GameObject> fullScreen_;
    std::string shownPlacement_;
    ResultHandler handler_;
    float savedTimeScale_ = 1;
    bool savedAudioPaused_ = false;
};

}  // namespace cs
