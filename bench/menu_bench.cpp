// One frame of the menu scene headless: the garage car's controller and loader, the stat
// bars, the wallet, the tab switcher and the language pass over every text and font.
#include <benchmark/benchmark.h>

#include "content/game_scenes.h"
#include "platform/engine.h"

namespace cs {
namespace {

void BM_MenuFrame(benchmark::State& state) {
    StderrLog log{false};
    ProfileStore store{log};
    store.OpenInMemory();
    Engine engine(store, log);
    RegisterGameScenes(engine.scenes());
    engine.scenes().LoadScene(0);
    for (int i = 0; i < 30; ++i) engine.Tick();
    for (auto _ : state) engine.Tick();
    state.counters["objects"] = static_cast<double>(engine.scenes().active()->objectCount());
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cs
