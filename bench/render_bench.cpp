// Frame cost of the window front end: the test ground at every quality level at 1280x720,
// and the UI of a screen with 60 text widgets. Needs a display (run under Xvfb with
// LIBGL_ALWAYS_SOFTWARE=1 for the software-renderer figures); skipped without one.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "content/test_ground.h"
#include "frontend/game_window.h"
#include "frontend/renderer.h"
#include "frontend/ui_painter.h"
#include "platform/engine.h"

namespace cs {
namespace {

// One engine per scene: each is loaded once and kept for every run of its benchmarks.
struct World {
    StderrLog log{false};
    ProfileStore profile{log};
    Engine engine{profile, log};
    World(const std::string& name, std::function<void(SceneBuilder&)> build) {
        profile.OpenInMemory();
        engine.scenes().AddNamedScene({name, std::move(build)});
        engine.scenes().LoadScene(name);
        for (int i = 0; i < 30; ++i) engine.Tick();
    }
};

struct RenderFixture {
    std::unique_ptr<GameWindow> window;
    Renderer renderer;
    bool ok = false;

    RenderFixture() {
        if (!std::getenv("DISPLAY")) return;
        std::string error;
        window = GameWindow::Create("bench", 1280, 720, false, false, error);
        ok = window && renderer.Init(error);
    }
    static RenderFixture& Get() {
        static RenderFixture fixture;
        return fixture;
    }
    void Frame(Engine& engine, const UiTree& ui, const TireEffects* fx) {
        renderer.DrawFrame({engine.scenes().active()}, ui, engine.quality().current(), window->drawableWidth(),
                           window->drawableHeight(), fx);
        window->Swap();
    }
};

void BM_TestGroundFrame(benchmark::State& state) {
    RenderFixture& f = RenderFixture::Get();
    if (!f.ok) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    // Kept for the whole process: the benchmarks measure frames, not teardown.
    static World* ground = new World("TestGround", BuildTestGround);
    Engine& engine = ground->engine;
    engine.quality().SetQualityLevel(static_cast<int>(state.range(0)));
    UiTree ui;
    TireEffects fx;
    f.Frame(engine, ui, &fx);  // uploads meshes and textures outside the timing
    for (auto _ : state) f.Frame(engine, ui, &fx);
    state.SetLabel(engine.quality().current().name);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TestGroundFrame)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

// 60 text widgets of a busy menu screen: building the batch on the CPU, then the whole frame.
void BuildSixtyTexts(Scene& scene) {
    for (int i = 0; i < 60; ++i) {
        auto& t = scene.CreateObject("text_" + std::to_string(i)).Add<Text>();
        t.text = (i % 2 ? "Купить за " : "Buy for ") + std::to_string(1000 + i * 250) + " $";
        t.font.name = i % 2 ? "DejaVuSans-Bold" : "DejaVuSans";
        t.fontSize = 20 + static_cast<float>(i % 4) * 4;
        t.rect.anchorMin = t.rect.anchorMax = {0, 0};
        t.rect.pivot = {0, 0};
        t.rect.offset = {20 + static_cast<float>(i % 4) * 310, 20 + static_cast<float>(i / 4) * 46};
        t.rect.size = {300, 40};
    }
}

World& Texts() {
    static World* texts = new World("Texts", [](SceneBuilder& b) { BuildSixtyTexts(b.scene()); });
    return *texts;
}

void BM_UiSixtyTextsBatch(benchmark::State& state) {
    Scene* scene = Texts().engine.scenes().active();
    GlyphAtlas atlas;
    UiBatch batch(atlas);
    UiTree tree;
    for (auto _ : state) {
        tree.Build({scene}, {1280, 720});
        batch.Clear();
        UiPainter(batch).Paint(tree);
        benchmark::DoNotOptimize(batch.vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(batch.vertices().size());
}
BENCHMARK(BM_UiSixtyTextsBatch)->Unit(benchmark::kMicrosecond);

void BM_UiSixtyTextsFrame(benchmark::State& state) {
    RenderFixture& f = RenderFixture::Get();
    if (!f.ok) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    Engine& engine = Texts().engine;
    UiTree tree;
    tree.Build({engine.scenes().active()}, {1280, 720});
    f.Frame(engine, tree, nullptr);
    for (auto _ : state) {
        tree.Build({engine.scenes().active()}, {1280, 720});
        f.Frame(engine, tree, nullptr);
    }
}
BENCHMARK(BM_UiSixtyTextsFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace cs
