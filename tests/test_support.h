#pragma once
// Shared fixtures: an engine over an in-memory profile, and a scene built by a lambda.
#include <functional>
#include <string>
#include <utility>

#include "common/profile_kinds.h"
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
#include "net/url_opener.h"
#include "net/web_client.h"
#include "store/profile_store.h"

namespace cs::testing {

struct TestEngine {
    StderrLog log{false};
    ProfileStore profile{log};
    Engine engine{profile, log};

    TestEngine() {
        profile.OpenInMemory();
        DeclareProfileKinds(profile);
    }

    // Registers a one-scene build list (plus more by name) and loads it.
    Scene& Load(std::function<void(Scene&)> build, std::string name = "Fixture") {
        engine.scenes().SetBuildList({{name, [build](SceneBuilder& b) { build(b.scene()); }}});
        engine.scenes().LoadScene(0);
        return *engine.scenes().active();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick();
    }
};

}  // namespace cs::testing
