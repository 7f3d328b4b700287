#pragma once
// The whole game over an in-memory profile, for the fuzz targets: built once per process
// (libFuzzer calls a target many thousands of times) and returned to the garage per input.
#include <memory>

#include "ads/house_ad_service.h"
#include "core/display_options.h"
#include "core/input.h"
#include "core/log.h"
#include "core/quality.h"
#include "core/run_report.h"
#include "core/time.h"
#include "engine/advertising_service.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/font_measurer.h"
#include "engine/scene_manager.h"
#include "engine/ui_pointer.h"
#include "garage/game_scenes.h"
#include "net/url_opener.h"
#include "net/web_client.h"
#include "store/profile_store.h"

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
