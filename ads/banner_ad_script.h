#pragma once
// BannerAdScript: initialises the advertising service itself and shows a banner at the top
// left as soon as one is ready, checking every half second for as long as its scene lives.
#include <string>

#include "engine/component.h"

namespace cs {

class BannerAdScript : public Component {
    CS_COMPONENT(BannerAdScript)
public:
    std::string gameId = "countersteer-desktop";
    std::string placementId = "banner";
    bool testMode = false;

    void Start() override;

private:
    Routine ShowBannerWhenReady();
};

}  // namespace cs
