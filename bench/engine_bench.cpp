// One frame of a scene with 1,000 objects, each with one component: ticked (an empty Update)
// and not ticked (no per-frame step at all), against a bare loop over the same virtual calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/ui_pointer.h"
#include "net/url_opener.h"
#include "net/web_client.h"
#include "store/profile_store.h"

namespace cs {
namespace {

struct EmptyUpdate : Component {
    CS_COMPONENT(EmptyUpdate)
    void Update() override {}
};

struct NoSteps : Component {
    CS_COMPONENT(NoSteps)
};

template <class T>
void FrameOfThousandObjects(benchmark::State& state) {
    StderrLog log(false);
    ProfileStore profile(log);
    profile.OpenInMemory();
    Engine engine(profile, log);
    engine.scenes().SetBuildList({{"Bench", [](SceneBuilder& b) {
                                       for (int i = 0; i < 1000; ++i) b.scene().CreateObject("o").Add<T>();
                                   }}});
    engine.scenes().LoadScene(0);
    for (auto _ : state) engine.Tick();
    state.counters["objects"] = 1000;
}

void BM_Frame1000Objects_EmptyUpdate(benchmark::State& state) { FrameOfThousandObjects<EmptyUpdate>(state); }
void BM_Frame1000Objects_NoSteps(benchmark::State& state) { FrameOfThousandObjects<NoSteps>(state); }

// Baseline: the same 1,000 virtual calls with nothing around them.
void BM_Baseline1000VirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Component>> components;
    for (int i = 0; i < 1000; ++i) components.push_back(std::make_unique<EmptyUpdate>());
    for (auto _ : state)
        for (auto& c : components) c->Update();
}

BENCHMARK(BM_Frame1000Objects_EmptyUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame1000Objects_NoSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Baseline1000VirtualCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cs
