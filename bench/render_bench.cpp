// Frame cost of the window front end at 1280x720: the test ground and track 1 at every quality
// level, a car drifting for five minutes (is the frame at minute 5 what it was at the start?),
// and the UI of a screen with 60 text widgets. The quality table is picked from the renderer
// as the game picks it. Needs a display (run under Xvfb with LIBGL_ALWAYS_SOFTWARE=1 for the
// software-renderer figures, pinned with taskset for a small machine). Without one, main does
// not register them (RegisterRenderBenchmarks); the UI batch, which needs no GL, always runs.
#include "bench/render_bench.h"
#include "bench/alloc_counter.h"
#include "bench/bench_stats.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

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
#include "engine/tire_contacts.h"
#include "engine/ui_pointer.h"
#include "frontend/game_window.h"
#include "frontend/renderer.h"
#include "frontend/ui_painter.h"
#include "garage/game_scenes.h"
#include "garage/test_ground.h"
#include "net/url_opener.h"
#include "net/web_client.h"
#include "store/profile_store.h"

namespace cs {
namespace {

// One engine with one scene loaded, fed each frame as the window front end feeds it: a tick,
// then the tires the scenes publish into TireEffects.
struct World {
    StderrLog log{false};
    ProfileStore profile{log};
    Engine engine{profile, log};
    TireEffects effects;
    std::vector<TireContact> contacts;
    long frames = 0;

    World(const std::string& name, std::function<void(SceneBuilder&)> build) {
        profile.OpenInMemory();
        engine.scenes().AddNamedScene({name, std::move(build)});
        engine.scenes().LoadScene(name);
        for (int i = 0; i < 30; ++i) engine.Tick();
    }
    // A track from the build list, driven by the autopilot.
    explicit World(int track) {
        profile.OpenInMemory();
        profile.WriteInt("TrackMode", 1);
        RegisterGameScenes(engine.scenes());
        engine.input().drive.autopilot = true;
        engine.scenes().LoadScene(track);
        for (int i = 0; i < 30; ++i) engine.Tick();
    }
    std::vector<Scene*> scenes() { return {engine.scenes().active(), &engine.scenes().persistent()}; }
    void Step() {
        engine.Tick();
        ++frames;
        CollectTireContacts(scenes(), contacts);
        if (engine.quality().current().effects) effects.Step(engine.time().deltaTime(), contacts);
    }
};

bool HasDisplay() { return std::getenv("DISPLAY") != nullptr; }

struct RenderFixture {
    std::unique_ptr<GameWindow> window;
    // Made only once the window (and its GL context) exists, and destroyed before it: the
    // renderer's destructor releases GL objects, which needs that context.
    std::unique_ptr<Renderer> renderer;
    bool ok = false;

    RenderFixture() {
        if (!HasDisplay()) return;
        std::string error;
        window = GameWindow::Create("bench", 1280, 720, false, false, error);
        if (!window) return;
        renderer = std::make_unique<Renderer>();
        ok = renderer->Init(error);
    }
    static RenderFixture& Get() {
        static RenderFixture fixture;
        return fixture;
    }
    void Frame(World& world, const UiTree& ui, bool effects = true) {
        renderer->DrawFrame(world.scenes(), ui, world.engine.quality().current(), window->drawableWidth(),
                            window->drawableHeight(), effects ? &world.effects : nullptr);
        window->Swap();
    }
    // The table the game would pick for this renderer, at `level`.
    void Configure(Engine& engine, int level) {
        engine.quality().ChooseTableFor(renderer->deviceName());
        engine.quality().SetQualityLevel(level);
    }
};

bool NeedDisplay(benchmark::State& state, RenderFixture& f) {
    if (f.ok) return true;
    state.SkipWithError("no window could open on this display");
    return false;
}

// Frames of one stretch, timed one by one: the mean is Google Benchmark's; the median (what
// a loaded machine disturbs least), the longest and the hitches (frames over 50 ms, which the
// player sees as a stutter) are ours. Returns the median in ms.
double Report(benchmark::State& state, const std::vector<double>& ms) {
    if (ms.empty()) return 0;
    const double longest = *std::max_element(ms.begin(), ms.end());
    const double median = bench::Median(ms);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["median_ms"] = median;
    state.counters["longest_ms"] = longest;
    state.counters["over_50ms"] =
        static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double m) { return m > 50; }));
    return median;
}

template <class Fn>
double MsOf(Fn fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Also the heap allocations a frame makes (the game's and the renderer's, the driver's own C
// heap aside): a steady frame should make none.
template <class Fn>
double TimeFrames(benchmark::State& state, Fn frame) {
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(state.max_iterations));
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) ms.push_back(MsOf(frame));
    if (!ms.empty())
        state.counters["allocs_per_frame"] =
            static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(ms.size());
    return Report(state, ms);
}

void BM_TestGroundFrame(benchmark::State& state) {
    RenderFixture& f = RenderFixture::Get();
    if (!NeedDisplay(state, f)) return;
    // Kept for the whole process: the benchmarks measure frames, not teardown.
    static World* ground = new World("TestGround", BuildTestGround);
    f.Configure(ground->engine, static_cast<int>(state.range(0)));
    UiTree ui;
    f.Frame(*ground, ui);  // uploads meshes and textures outside the timing
    TimeFrames(state, [&] { f.Frame(*ground, ui); });
    state.SetLabel(ground->engine.quality().current().name);
}

// Track 1 with the autopilot driving and the HUD on: the same 240 frames from the start at
// every level, each one a tick, the effects and a drawing.
void BM_Track1Frame(benchmark::State& state) {
    RenderFixture& f = RenderFixture::Get();
    if (!NeedDisplay(state, f)) return;
    World track(1);
    f.Configure(track.engine, static_cast<int>(state.range(0)));
    UiTree ui;
    const Vec2 screen{static_cast<float>(f.window->drawableWidth()), static_cast<float>(f.window->drawableHeight())};
    auto frame = [&] {
        track.Step();
        ui.Build(track.scenes(), screen);
        f.Frame(track, ui);
    };
    for (int i = 0; i < 60; ++i) frame();  // first uploads and shader variants
    TimeFrames(state, frame);
    state.SetLabel(track.engine.quality().current().name);
}

// The machine's limit: each step of track 1 (the autopilot driving, the HUD on) drawn twice,
// as the game draws it and then with every mesh in one plain colour (the same triangles, the
// same pixels covered, the sky left to the clear, no smoke), both pictures timed with their
// present. `vs_limit` is the plain frame's median over the game's: 1 would be a game frame
// that costs no more than the machine's floor for its geometry and coverage.
void BM_Track1MachineLimit(benchmark::State& state) {
    RenderFixture& f = RenderFixture::Get();
    if (!NeedDisplay(state, f)) return;
    World track(1);
    f.Configure(track.engine, static_cast<int>(state.range(0)));
    UiTree ui;
    const Vec2 screen{static_cast<float>(f.window->drawableWidth()), static_cast<float>(f.window->drawableHeight())};
    std::vector<double> game, plain;
    auto draw = [&](bool plainShading) {
        f.renderer->SetPlainShading(plainShading);
        return MsOf([&] { f.Frame(track, ui); });
    };
    auto step = [&] {
        track.Step();
        ui.Build(track.scenes(), screen);
    };
    for (int i = 0; i < 60; ++i) {  // first uploads and shader variants, of both
        step();
        draw(false);
        draw(true);
    }
    for (auto _ : state) {
        step();
        game.push_back(draw(false));
        plain.push_back(draw(true));
    }
    f.renderer->SetPlainShading(false);
    const double gameMs = Report(state, game), plainMs = bench::Median(plain);
    state.counters["plain_ms"] = plainMs;
    state.counters["vs_limit"] = gameMs > 0 ? plainMs / gameMs : 0;
    state.SetLabel(track.engine.quality().current().name);
}

// A car drifting in circles on the test ground for five minutes: most of the throttle, full
// lock, the handbrake pulled for a sixth of a second every ten. A car that ends up against
// a wall (slower than 1.5 m/s for 1.5 s) backs off for 1.5 s and drifts on. Between the
// measured points the engine and the effects run headless-fast (nothing drawn). At quality
// level 4, where a new player starts. The frame at minute 5 should cost what the first did:
// effect buffers are bounded, recycled and only their new parts are uploaded.
struct Drift {
    World world{"TestGround", BuildTestGround};
    double firstMs = 0;
    Vec3 lastMiddle;
    int slowFrames = 0, backingFrames = 0;

    void Step() {
        DriveCommand& d = world.engine.input().drive;
        d.active = true;
        d.throttle = 0.7f;
        d.steer = 1;
        d.handbrake = world.frames % 600 < 10 ? 1.0f : 0.0f;
        if (backingFrames > 0) {
            --backingFrames;
            d = {.active = true, .throttle = -1, .steer = -1, .handbrake = 0};
        }
        world.Step();
        WatchForWalls();
    }
    void WatchForWalls() {
        if (world.contacts.empty()) return;
        Vec3 middle;
        for (const TireContact& c : world.contacts)
            middle += c.contact * (1.0f / static_cast<float>(world.contacts.size()));
        const float speed = Distance(middle, lastMiddle) * 60;
        lastMiddle = middle;
        slowFrames = speed < 1.5f ? slowFrames + 1 : 0;
        if (slowFrames > 90 && backingFrames == 0) {
            backingFrames = 90;
            slowFrames = 0;
        }
    }
    static Drift& Get() {
        static Drift* drift = new Drift;
        return *drift;
    }
};

void BM_DriftFrame(benchmark::State& state) {
    RenderFixture& f = RenderFixture::Get();
    if (!NeedDisplay(state, f)) return;
    Drift& drift = Drift::Get();
    f.Configure(drift.world.engine, 4);
    const long due = static_cast<long>(state.range(0)) * 3600 + 120;  // two seconds in: the smoke is up
    while (drift.world.frames < due) drift.Step();
    UiTree ui;
    size_t uploaded = 0;
    long frames = 0;
    auto frame = [&] {
        drift.Step();
        f.Frame(drift.world, ui);
        uploaded += f.renderer->skidQuadsUploaded();
        ++frames;
    };
    for (int i = 0; i < 30; ++i) frame();
    uploaded = 0;
    frames = 0;
    const double ms = TimeFrames(state, frame);
    if (state.range(0) == 0) drift.firstMs = ms;
    state.counters["minute"] = static_cast<double>(state.range(0));
    state.counters["puffs"] = static_cast<double>(drift.world.effects.puffs().size());
    state.counters["mark_quads"] =
        static_cast<double>(std::min(drift.world.effects.segments(), TireEffects::kMaxSegments));
    state.counters["quads_sent"] = static_cast<double>(uploaded) / static_cast<double>(std::max(1L, frames));
    if (drift.firstMs > 0) state.counters["vs_first"] = ms / drift.firstMs;
    state.SetLabel(drift.world.engine.quality().current().name);
}

// The worst case smoke can make: 500 puffs (the budget) between the camera and the car, up
// to 6 m ahead of the lens, frozen as the pause menu freezes them. Each frame redraws them.
void BM_SmokeAroundCameraFrame(benchmark::State& state) {
    RenderFixture& f = RenderFixture::Get();
    if (!NeedDisplay(state, f)) return;
    static World* ground = new World("TestGround", BuildTestGround);
    f.Configure(ground->engine, static_cast<int>(state.range(0)));
    const Camera* camera = ground->engine.scenes().active()->FindObjectOfType<Camera>();
    const Vec3 eye = camera->transform().position(), ahead = camera->transform().forward();
    const Vec3 side = camera->transform().right();
    ground->effects.Clear();
    std::vector<TireContact> cloud(50);
    for (int frame = 0; ground->effects.puffs().size() < TireEffects::kMaxPuffs && frame < 600; ++frame) {
        for (size_t i = 0; i < cloud.size(); ++i) {
            TireContact& t = cloud[i];
            t.id = i + 1;
            t.grounded = true;
            t.sidewaysSlip = 8;
            const float along = 0.5f + static_cast<float>(i % 10) * 0.55f, across = static_cast<float>(i / 10) - 2.0f;
            t.contact = eye + ahead * along + side * across - Vec3{0, 0.6f, 0};
        }
        ground->effects.Step(1.0f / 60, cloud);
    }
    UiTree ui;
    f.Frame(*ground, ui);
    TimeFrames(state, [&] { f.Frame(*ground, ui); });
    state.counters["puffs"] = static_cast<double>(ground->effects.puffs().size());
    state.SetLabel(ground->engine.quality().current().name);
    ground->effects.Clear();
}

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
    if (!NeedDisplay(state, f)) return;
    World& texts = Texts();
    f.Configure(texts.engine, 4);
    UiTree tree;
    tree.Build({texts.engine.scenes().active()}, {1280, 720});
    f.Frame(texts, tree, false);
    for (auto _ : state) {
        tree.Build({texts.engine.scenes().active()}, {1280, 720});
        f.Frame(texts, tree, false);
    }
}

}  // namespace

void RegisterRenderBenchmarks() {
    if (!HasDisplay()) {
        std::fprintf(stderr, "render benchmarks skipped: no display (run them under xvfb-run -a)\n");
        return;
    }
    benchmark::RegisterBenchmark("BM_TestGroundFrame", BM_TestGroundFrame)
        ->DenseRange(0, 5)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_Track1Frame", BM_Track1Frame)
        ->DenseRange(0, 5)
        ->Iterations(240)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_Track1MachineLimit", BM_Track1MachineLimit)
        ->Arg(0)
        ->Arg(4)
        ->Iterations(240)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_DriftFrame", BM_DriftFrame)
        ->Arg(0)
        ->Arg(1)
        ->Arg(5)
        ->Iterations(300)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_SmokeAroundCameraFrame", BM_SmokeAroundCameraFrame)
        ->Arg(2)
        ->Arg(4)
        ->Iterations(20)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_UiSixtyTextsFrame", BM_UiSixtyTextsFrame)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

}  // namespace cs
