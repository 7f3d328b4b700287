// countersteer_soak: the game headless on a profile file, lap after lap over every track: the
// garage, a purchase (a top-speed level, reset each lap so it is bought again), the track, a
// whole run by the autopilot, the result panel's exit back to the garage. Samples the
// process's resident memory after every lap and prints, at the end, the RSS after the warm-up
// laps, at the last lap, the growth between them and the growth per 1,000 laps (a
// least-squares slope over the laps after the warm-up). Exits 1 when a lap failed to run.
//
//   countersteer_soak [--minutes M | --laps N] [--warmup W] [--every K] [--profile PATH]
//     --minutes M   run that long (default 60)
//     --laps N      run N laps instead
//     --warmup W    laps before RSS growth is counted (default 10)
//     --every K     print a sample every K laps (default 8: once round the tracks)
//     --profile P   the profile file (default a fresh one under /tmp, removed after)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "ads/house_ad_service.h"
#include "app/script_driver.h"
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
#include "garage/game_scenes.h"
#include "net/url_opener.h"
#include "net/web_client.h"
#include "race/play_manager.h"
#include "store/profile_store.h"
#include "track/track_scene.h"

namespace {

namespace fs = std::filesystem;

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The first lap's start on a fresh profile: the language, the first car.
constexpr const char* kFirstStart =
    "scene 0\nframes 2\nclick select_language/SelectLanguage_1\nframes 1\nclick ClosePanel\n"
    "set TotalMoney 1000000\nclick unlock_car_btn\nclick BuyCar\nframes 1\n";
// Every lap: the garage, one top-speed level bought, the track's mode.
constexpr const char* kPurchase =
    "scene 0\nframes 3\nset TotalMoney 1000000\nset Speed0 0\nclick customize_btn\nclick upgrade_btn\n"
    "click ShowModification_1\nclick SpeedUpgrade\nclick BuyUpgrade\nexpect key:Speed0 1\nframes 1\nset TrackMode 1\n";

long Argument(int argc, char** argv, const char* name, long fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::strtol(argv[i + 1], nullptr, 10);
    return fallback;
}

struct Lap {
    bool ran = false;
    std::string result;
};

// One track run by the autopilot, from the garage back to the garage.
Lap RunLap(cs::Engine& engine, cs::ScriptDriver& driver, int track) {
    Lap lap;
    std::istringstream purchase(kPurchase);
    if (driver.Run(purchase) != 0) return lap;
    engine.input().drive.autopilot = true;
    if (!engine.scenes().LoadScene(track)) return lap;
    engine.Tick();
    cs::PlayManager* manager = cs::PlayManager::man.get();
    if (manager == nullptr) return lap;
    for (long frame = 0; frame < 60L * 300 && manager->result() == cs::PlayManager::RunResult::Open; ++frame)
        engine.Tick();
    engine.input().drive.autopilot = false;
    const bool won = manager->result() == cs::PlayManager::RunResult::Won;
    lap.result = won ? "win" : manager->result() == cs::PlayManager::RunResult::Lost ? "lose" : "none";
    engine.Tick();
    std::istringstream exit(won ? "click accept_win\nuntil scene 0 30\nframes 2\n"
                                : "click menu_lose\nuntil scene 0 30\nframes 2\n");
    lap.ran = lap.result != "none" && driver.Run(exit) == 0;
    return lap;
}

}  // namespace

int main(int argc, char** argv) {
    const long minutes = Argument(argc, argv, "--minutes", 60);
    const long laps = Argument(argc, argv, "--laps", 0);
    const long warmup = Argument(argc, argv, "--warmup", 10);
    const long every = std::max(1L, Argument(argc, argv, "--every", 8));
    fs::path profile;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--profile") == 0) profile = argv[i + 1];
    const bool ownProfile = profile.empty();
    if (ownProfile)
        profile = fs::temp_directory_path() / ("countersteer-soak-" + std::to_string(::getpid())) / "profile.db";

    cs::StderrLog log(false);
    cs::ProfileStore store(log);
    if (store.Open(profile.string()) != cs::ProfileStore::OpenResult::Ok) {
        std::fprintf(stderr, "soak: cannot open %s\n", profile.c_str());
        return 2;
    }
    int failures = 0;
    std::vector<double> rss;  // after each lap
    {
        cs::Engine engine(store, log);
        cs::HouseAdSettings bannersOnly;
        bannersOnly.placements = {{"banner", cs::AdFormat::Banner}};
        engine.SetAds(std::make_unique<cs::HouseAdService>(engine, bannersOnly));
        cs::RegisterGameScenes(engine.scenes());
        engine.input().SetScreenSize({1280, 720});
        std::ostringstream out;
        cs::ScriptDriver driver(engine, out, std::cerr);
        std::istringstream first(kFirstStart);
        if (driver.Run(first) != 0) ++failures;

        const auto start = std::chrono::steady_clock::now();
        const auto elapsedMinutes = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60.0;
        };
        std::printf("%6s %6s %8s %9s\n", "lap", "track", "minutes", "RSS MB");
        for (long n = 1; laps > 0 ? n <= laps : elapsedMinutes() < static_cast<double>(minutes); ++n) {
            const int track = static_cast<int>((n - 1) % cs::kTrackCount) + 1;
            const Lap lap = RunLap(engine, driver, track);
            if (!lap.ran) {
                ++failures;
                std::printf("lap %ld on track %d did not run through (%s)\n", n, track, lap.result.c_str());
            }
            rss.push_back(ResidentMegabytes());
            if (n % every == 0 || n == warmup)
                std::printf("%6ld %6d %8.1f %9.2f\n", n, track, elapsedMinutes(), rss.back());
            std::fflush(stdout);
        }
    }
    store.Close();
    if (ownProfile) fs::remove_all(profile.parent_path());

    const size_t count = rss.size();
    if (count > static_cast<size_t>(warmup) + 1) {
        const size_t from = static_cast<size_t>(warmup) - 1;  // the sample after the warm-up laps
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        const double m = static_cast<double>(count - from);
        for (size_t i = from; i < count; ++i) {
            const double x = static_cast<double>(i), y = rss[i];
            sx += x, sy += y, sxx += x * x, sxy += x * y;
        }
        const double slope = (m * sxy - sx * sy) / (m * sxx - sx * sx);
        const double growth = rss.back() - rss[from];
        std::printf(
            "soak: %zu laps, %d failed; RSS %.2f MB after lap %ld, %.2f MB after lap %zu: %+.2f MB (%+.2f%%), "
            "%+.3f MB per 1000 laps\n",
            count, failures, rss[from], warmup, rss.back(), count, growth, 100.0 * growth / rss[from], slope * 1000.0);
    } else {
        std::printf("soak: %zu laps, %d failed; too few laps past the warm-up for a growth figure\n", count, failures);
    }
    return failures == 0 ? 0 : 1;
}
