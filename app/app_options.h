#pragma once
// Command-line options of the countersteer executable.
#include <optional>
#include <string>
#include <vector>

#include "core/screen_metrics.h"

namespace cs {

struct AppOptions {
    bool headless = false;
    std::string script;  // file, or "-" for standard input
    std::string scene;   // index or name; empty = build index 0
    std::optional<long> frames;
    std::optional<double> seconds;
    bool report = false;
    bool autopilot = false;
    bool developer = false;
    std::string profilePath;  // empty = $COUNTERSTEER_PROFILE or the per-user data folder
    std::string screenshotPath;
    std::string iconPath;  // window mode: the first car's portrait as a square PNG (the page's icons)
    int iconSize = 512;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::optional<int> quality;
    bool frameStats = false;  // window mode: play in real time, print the frame rate at exit
    std::string queryPipe;    // window mode: answer `print`'s <what>s written into this named pipe
    // Lays the game out as on a phone (--phone, --safe-area): stands in for the screen's own.
    std::optional<ScreenMetrics> screen;
    bool help = false;
};

// Parses argv; returns an error text (empty on success).
std::string ParseAppOptions(const std::vector<std::string>& args, AppOptions& options);
const char* AppUsage();

}  // namespace cs
