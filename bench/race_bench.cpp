// Race costs: one frame of the busiest track headless, split into game logic and physics,
// a whole autopilot run of each track as a multiple of real time, and the chase camera's
// prop fading per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/bench_stats.h"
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
#include "engine/raycast.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui_pointer.h"
#include "garage/game_scenes.h"
#include "net/url_opener.h"
#include "net/web_client.h"
#include "race/play_manager.h"
#include "store/profile_store.h"
#include "vehicle/chase_camera.h"

namespace cs {
namespace {

struct Race {
    explicit Race(int buildIndex) : store(log), engine(store, log) {
        store.OpenInMemory();
        RegisterGameScenes(engine.scenes());
        store.WriteInt("TrackMode", 1);
        engine.input().drive.autopilot = true;
        engine.scenes().LoadScene(buildIndex);
    }
    StderrLog log{false};
    ProfileStore store;
    Engine engine;
};

// The track with the most objects: every track is loaded once to find it.
int BusiestTrack() {
    int busiest = 1;
    size_t most = 0;
    for (int track = 1; track <= 8; ++track) {
        Race race(track);
        const size_t count = race.engine.scenes().active()->objectCount();
        if (count > most) {
            most = count;
            busiest = track;
        }
    }
    return busiest;
}

// The first minute of a run on the busiest track, per frame: the car drives the same line
// every time, so every iteration measures the same frames. The frame figures are the median
// over the iterations; the allocations are counted over the last 50 s (the countdown and the
// first second's start-up left out).
void BM_BusiestTrackFrame(benchmark::State& state) {
    static const int track = BusiestTrack();
    constexpr int kFrames = 3600, kSettled = 600;
    std::vector<double> frameUs, physicsUs, logicUs;
    double steadyAllocations = 0;
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Race race(track);
        objects = race.engine.scenes().active()->objectCount();
        race.engine.MeasureFrameCost(true);
        state.ResumeTiming();
        uint64_t settledAt = 0;
        for (int i = 0; i < kFrames; ++i) {
            if (i == kSettled) settledAt = bench::AllocationCount();
            race.engine.Tick();
        }
        steadyAllocations += static_cast<double>(bench::AllocationCount() - settledAt);
        const Engine::FrameCost& cost = race.engine.frameCost();
        frameUs.push_back((cost.physicsNs + cost.logicNs) / 1000.0 / kFrames);
        physicsUs.push_back(cost.physicsNs / 1000.0 / kFrames);
        logicUs.push_back(cost.logicNs / 1000.0 / kFrames);
    }
    state.counters["track"] = track;
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["frame_us"] = bench::Median(frameUs);
    state.counters["physics_us"] = bench::Median(physicsUs);
    state.counters["logic_us"] = bench::Median(logicUs);
    state.counters["allocs_per_frame"] =
        steadyAllocations / static_cast<double>(state.iterations()) / (kFrames - kSettled);
}
BENCHMARK(BM_BusiestTrackFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// The pointer's step of one frame of the busiest track, headless (no mouse, nothing held),
// after a minute of the run: the idle pointer skips it, against the baseline of the same
// step where a mouse rests off every button, the tree built and every button's look set as
// each frame did before the pointer knew it was idle.
void BM_PointerFrame(benchmark::State& state) {
    Race race(6);
    for (int i = 0; i < 3600; ++i) race.engine.Tick();
    const std::vector<Scene*> scenes = race.engine.uiScenes();
    const Vec2 screen = race.engine.input().screenSize();
    UiPointer idle, resting;
    resting.Move(0, {-1, -1});
    resting.Apply(scenes, screen);
    constexpr int kFrames = 1000;
    double idleNs = 0, restingNs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) idle.Apply(scenes, screen);
        auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) resting.Apply(scenes, screen);
        auto t2 = std::chrono::steady_clock::now();
        idleNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        restingNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["idle_ns"] = idleNs / frames;
    state.counters["tree_built_ns"] = restingNs / frames;
}
BENCHMARK(BM_PointerFrame)->Unit(benchmark::kMillisecond);

// Game seconds driven per wall second for a whole run (to the win panel), per track.
void BM_AutopilotRun(benchmark::State& state) {
    const int track = static_cast<int>(state.range(0));
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        Race race(track);
        const auto start = std::chrono::steady_clock::now();
        long frames = 0;
        while (frames < 60 * 300) {
            race.engine.Tick();
            ++frames;
            const PlayManager* man = PlayManager::man.get();
            if (man && man->result() != PlayManager::RunResult::Open) break;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += static_cast<double>(frames) / 60.0;  // real time the run would take
    }
    state.counters["run_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_AutopilotRun)->DenseRange(1, 8)->Unit(benchmark::kMillisecond)->Iterations(1);

// The chase camera's prop fading for one frame, on the track with the most props (7): the
// camera's own positions over a minute of a run are replayed through a fader of its own,
// against the baseline of the ray from the car to the camera that the camera casts anyway.
void BM_CameraPropFade(benchmark::State& state) {
    Race race(7);
    Scene& scene = *race.engine.scenes().active();
    auto* chase = scene.FindObjectOfType<ChaseCamera>();
    PropFader fader;
    fader.Collect(scene);
    struct View {
        Vec3 pivot, eye, velocity;
    };
    std::vector<View> views;
    Vec3 last = chase->transform().position();
    for (int i = 0; i < 3600; ++i) {
        race.engine.Tick();
        const GameObject* car = chase->target.get();
        if (!car) continue;
        const Vec3 eye = chase->transform().position();
        views.push_back({car->transform.position() + Vec3::Up() * chase->lookHeight, eye, (eye - last) * 60.0f});
        last = eye;
    }
    double fadeNs = 0, rayNs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (const View& v : views) fader.Update(v.pivot, v.eye, v.velocity, 1.0f / 60);
        auto t1 = std::chrono::steady_clock::now();
        int hits = 0;
        RaycastHit hit;
        for (const View& v : views) hits += Raycast(scene, v.pivot, v.eye - v.pivot, Distance(v.eye, v.pivot), hit);
        auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(hits);
        fadeNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        rayNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    const double frames = static_cast<double>(state.iterations()) * static_cast<double>(views.size());
    state.counters["meshes"] = static_cast<double>(fader.meshCount());
    state.counters["fade_ns"] = fadeNs / frames;
    state.counters["camera_ray_ns"] = rayNs / frames;
    state.counters["fade_per_ray"] = fadeNs / rayNs;
}
BENCHMARK(BM_CameraPropFade)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cs
