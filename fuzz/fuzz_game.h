#pragma once
// The whole game over an in-memory profile, for the fuzz targets: built once per process
// (libFuzzer calls a target many thousands of times) and returned to the garage per input.
#include <memory>

#include "ads/house_ad_service.h"
#include "engine/engine.h"
#include "garage/game_scenes.h"

namespace cs::fuzz {

struct FuzzGame {
    StderrLog log{false};
    ProfileStore profile{log};
    Engine engine{profile, log};

    FuzzGame() {
        profile.OpenInMemory();
        HouseAdSettings bannersOnly;
        bannersOnly.placements = {{"banner", AdFormat::Banner}};
        engine.SetAds(std::make_unique<HouseAdService>(engine, bannersOnly));
        RegisterGameScenes(engine.scenes());
        engine.input().SetScreenSize({1280, 720});
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick();
    }
};

}  // namespace cs::fuzz
