#pragma once
// The advertising service the game's ad components call: initialisation, readiness by
// placement, full-screen adverts with a result, and the banner. The game never names a
// network; a desktop build runs the house-ad service (ads/house_ad_service.h), and a
// phone front end can put a network's adapter behind the same interface.
#include <functional>
#include <string>

namespace cs {

// How a full-screen advert ended, reported once to the handler given to Show.
enum class ShowResult { Finished, Skipped, Failed };

// Where the banner sits on the screen.
enum class BannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

class AdvertisingService {
public:
    using ResultHandler = std::function<void(ShowResult)>;
    virtual ~AdvertisingService() = default;

    virtual bool isSupported() const = 0;
    // A second initialisation is ignored, as the networks do.
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isInitialized() const = 0;
    virtual void SetDebugMode(bool debug) = 0;
    // Whether the placement has an advert loaded and nothing full-screen is showing.
    virtual bool IsReady(const std::string& placement) const = 0;
    // Shows a full-screen advert of the placement; the handler, when given, hears how it
    // ended (Failed at once when nothing can be shown).
    virtual void Show(const std::string& placement, ResultHandler handler = {}) = 0;
    // Shows the banner of the placement, as soon as it has loaded.
    virtual void ShowBanner(const std::string& placement) = 0;
    // Hides the banner; with destroy, it is unloaded and the next show loads it again.
    virtual void HideBanner(bool destroy) = 0;
    virtual void SetBannerPosition(BannerPosition position) = 0;
    // Once per frame, from the engine.
    virtual void Poll() {}
};

// The engine's service until the game installs one: nothing is ever ready, and a show fails
// at once, as a network with no fill does.
class NoAdvertising final : public AdvertisingService {
public:
    bool isSupported() const override { return false; }
    void Initialize(const std::string&, bool) override {}
    bool isInitialized() const override { return false; }
    void SetDebugMode(bool) override {}
    bool IsReady(const std::string&) const override { return false; }
    void Show(const std::string&, ResultHandler handler = {}) override {
        if (handler) handler(ShowResult::Failed);
    }
    void ShowBanner(const std::string&) override {}
    void HideBanner(bool) override {}
    void SetBannerPosition(BannerPosition) override {}
};

}  // namespace cs
