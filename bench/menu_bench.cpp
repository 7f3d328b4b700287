// One frame of the menu scene headless: the garage car's controller and loader, the stat
// bars, the wallet, the tab switcher, the language pass over every text and font, and the
// UI layout the pointer reads. Then the layout alone, as the window builds it again to draw.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"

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
#include "engine/ui_tree.h"
#include "garage/game_scenes.h"
#include "net/url_opener.h"
#include "net/web_client.h"
#include "store/profile_store.h"

namespace cs {
namespace {

struct Garage {
    StderrLog log{false};
    ProfileStore store{log};
    Engine engine{store, log};
    Garage() {
        store.OpenInMemory();
        RegisterGameScenes(engine.scenes());
        engine.scenes().LoadScene(0);
        for (int i = 0; i < 30; ++i) engine.Tick();
    }
};

void BM_MenuFrame(benchmark::State& state) {
    Garage g;
    for (auto _ : state) g.engine.Tick();
    state.counters["objects"] = static_cast<double>(g.engine.scenes().active()->objectCount());
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

// Containers, measured texts and fitted fonts of the garage's first screen.
void BM_MenuUiLayout(benchmark::State& state) {
    Garage g;
    UiTree tree;
    tree.Build(g.engine.uiScenes(), {1280, 720});
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        tree.Build(g.engine.uiScenes(), {1280, 720});
        benchmark::DoNotOptimize(tree.items().data());
    }
    state.counters["widgets"] = static_cast<double>(tree.items().size());
    // A tree kept from frame to frame: a steady layout should ask the heap for nothing.
    state.counters["allocs_per_build"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MenuUiLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cs
