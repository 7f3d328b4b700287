// Race costs: one frame of the busiest track headless, split into game logic and physics,
// and a whole autopilot run of each track as a multiple of real time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "content/game_scenes.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "race/play_manager.h"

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
// every time, so every iteration measures the same frames.
void BM_BusiestTrackFrame(benchmark::State& state) {
    static const int track = BusiestTrack();
    constexpr int kFrames = 3600;
    double physicsNs = 0, logicNs = 0;
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Race race(track);
        objects = race.engine.scenes().active()->objectCount();
        race.engine.MeasureFrameCost(true);
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) race.engine.Tick();
        physicsNs += race.engine.frameCost().physicsNs;
        logicNs += race.engine.frameCost().logicNs;
    }
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["track"] = track;
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["frame_us"] = (physicsNs + logicNs) / 1000.0 / frames;
    state.counters["physics_us"] = physicsNs / 1000.0 / frames;
    state.counters["logic_us"] = logicNs / 1000.0 / frames;
}
BENCHMARK(BM_BusiestTrackFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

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

}  // namespace
}  // namespace cs
