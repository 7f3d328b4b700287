// The game as a whole process: a cold start to a garage that takes input, and the peak
// resident memory in the garage and on the busiest track (6). Each iteration starts the
// executable on a fresh profile and waits for it; the time is the whole process's (exec,
// loading, the frames asked for, the quit), the peak RSS the kernel's ru_maxrss of it.
// The window runs need a display (DISPLAY, e.g. Xvfb with LIBGL_ALWAYS_SOFTWARE=1) and are
// skipped without one.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ProcessRun {
    double seconds = 0;
    double peakMb = 0;
    bool ok = false;
};

// Runs the game with `arguments` on a fresh profile, its output thrown away.
ProcessRun RunGame(const std::vector<std::string>& arguments) {
    const fs::path dir = fs::temp_directory_path() / ("countersteer-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<std::string> args = {CS_BINARY, "--profile", (dir / "profile.db").string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child > 0 && ::wait4(child, &status, 0, &usage) == child) {
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    fs::remove_all(dir);
    return run;
}

void Measure(benchmark::State& state, const std::vector<std::string>& arguments, bool window) {
    if (window && std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no DISPLAY: run under Xvfb for the window figures");
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        const ProcessRun run = RunGame(arguments);
        if (!run.ok) {
            state.SkipWithError("the game did not exit cleanly");
            return;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMb);
    }
    state.counters["peak_rss_MB"] = peak;
}

// The garage built and one frame run: what a player waits for before the first click works.
void BM_ColdStartGarageHeadless(benchmark::State& state) {
    Measure(state, {"--headless", "--scene", "0", "--frames", "1"}, false);
}
void BM_ColdStartGarageWindow(benchmark::State& state) { Measure(state, {"--scene", "0", "--frames", "2"}, true); }
// Ten seconds of the autopilot on the busiest track; the peak includes the garage's.
void BM_PeakRssBusiestTrackHeadless(benchmark::State& state) {
    Measure(state, {"--headless", "--scene", "6", "--autopilot", "--seconds", "10"}, false);
}
void BM_PeakRssBusiestTrackWindow(benchmark::State& state) {
    Measure(state, {"--scene", "6", "--autopilot", "--frames", "300", "--quality", "5"}, true);
}

BENCHMARK(BM_ColdStartGarageHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ColdStartGarageWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PeakRssBusiestTrackHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PeakRssBusiestTrackWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
