#pragma once
// The windowed front end: an SDL2 window with OpenGL 3.3, input from the mouse, fingers,
// keyboard and game controller, the renderer and the mixer, around the same Engine that
// headless runs use. Per-frame steps run at the engine's fixed rate whatever the display.
#include <optional>
#include <string>

#include "core/screen_metrics.h"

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
#include "net/url_opener.h"
#include "net/web_client.h"
#include "store/profile_store.h"

namespace cs {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    // When set, render frame `screenshotFrame` to this PNG and quit (CI, docs).
    std::string screenshotPath;
    int screenshotFrame = 0;
    // When set, write the first car's portrait as an iconSize square PNG here and quit.
    std::string iconPath;
    int iconSize = 512;
    // Run for this many frames and quit (0 = until the window closes).
    int maxFrames = 0;
    // Play in real time for this many wall-clock seconds and quit (0 = no limit).
    double realSeconds = 0;
    // Print the frame rate of the run at exit (--frame-stats).
    bool frameStats = false;
    // Stands in for the screen's own density, safe area and pointer (--phone).
    std::optional<ScreenMetrics> screen;
};

// Runs until the player closes the window or the game quits. Returns the process exit code.
int RunWindowed(Engine& engine, const WindowOptions& options);

}  // namespace cs
