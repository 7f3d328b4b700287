#pragma once
// Shared fixtures: an engine over an in-memory profile, and a scene built by a lambda.
#include <functional>
#include <string>
#include <utility>

#include "common/profile_kinds.h"
#include "engine/engine.h"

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
