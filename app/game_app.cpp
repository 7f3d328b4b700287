#include "app/game_app.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>

#include "ads/house_ad_service.h"
#include "app/query_pipe.h"
#include "app/report_json.h"
#include "app/run_limits.h"
#include "app/scene_argument.h"
#include "app/script_driver.h"
#include "common/profile_kinds.h"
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
#include "localization/texts.h"
#include "menu/controls_settings.h"
#include "menu/display_settings.h"
#include "menu/pad_settings.h"
#include "net/url_opener.h"
#include "net/web_client.h"
#include "settings/stored_settings.h"
#include "store/profile_store.h"

#ifdef CS_HAVE_FRONTEND
#include "frontend/window_app.h"
#endif
#ifdef __EMSCRIPTEN__
#include "app/browser_page.h"
#endif

namespace cs {

namespace {

// Callers turn false into exit code 2. A failure that comes with no error text prints nothing
// here.
bool LoadStartScene(Engine& engine, const std::string& scene, std::ostream& err) {
    if (scene.empty()) return engine.scenes().LoadScene(0);
    std::string error;
    if (LoadSceneArgument(engine.scenes(), scene, error)) return true;
    if (!error.empty()) err << "--scene: " << error << "\n";
    return false;
}

// ParseAppOptions holds both to a day, so the count fits a long.
long FramesToRun(const AppOptions& options) {
    // A negative result means no limit was given, while 0 is a real count.
    if (options.frames) return *options.frames;
    if (options.seconds) return FramesIn(*options.seconds);
    return -1;
}

int RunScript(Engine& engine, const std::string& script, std::ostream& out, std::ostream& err) {
    ScriptDriver driver(engine, out, err);
    if (script == "-") return driver.Run(std::cin);
    std::ifstream file(script);
    if (!file) {
        err << "cannot read script '" << script << "'\n";
        return 2;
    }
    return driver.Run(file);
}

int RunHeadless(Engine& engine, const AppOptions& options, std::ostream& out, std::ostream& err) {
    // The screen a window of --size would have, so a script's rect: sees that layout.
    engine.input().SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    if (options.screen) engine.input().SetScreenMetrics(*options.screen);
    if (!options.script.empty()) {
        if (!options.scene.empty() && !LoadStartScene(engine, options.scene, err)) return 2;
        return RunScript(engine, options.script, out, err);
    }
    const long frames = FramesToRun(options);
    if (frames < 0) {
        err << "--headless needs --script, --frames or --seconds\n";
        return 2;
    }
    if (!LoadStartScene(engine, options.scene, err)) return 2;
    for (long i = 0; i < frames && !engine.quitRequested(); ++i) engine.Tick();
    return 0;
}

// A player at a window has a browser: the game's links open in it (the page's own opener in
// the browser build, the desktop's elsewhere). Headless runs keep the engine's recording one.
#ifdef CS_HAVE_FRONTEND
void OpenLinksInTheBrowser(Engine& engine) {
#ifdef __EMSCRIPTEN__
    engine.SetUrlOpener(PageUrlOpener(engine.log()));
#else
    engine.SetUrlOpener(std::make_unique<SystemUrlOpener>(engine.log()));
#endif
}
#endif

// With a script, the window opens on the state the script left (its frames run unseen):
// a way to show any screen, for screenshots and for trying a situation by hand.
int RunWindow(Engine& engine, const AppOptions& options, std::ostream& out, std::ostream& err) {
#ifdef CS_HAVE_FRONTEND
    OpenLinksInTheBrowser(engine);
    if (!options.script.empty()) {
        if (!options.scene.empty() && !LoadStartScene(engine, options.scene, err)) return 2;
        if (const int code = RunScript(engine, options.script, out, err); code != 0) return code;
        if (!engine.scenes().active() && !LoadStartScene(engine, options.scene, err)) return 2;
    } else if (!LoadStartScene(engine, options.scene, err)) {
        return 2;
    }
    if (!options.queryPipe.empty() && !AnswerQueriesFrom(engine, options.queryPipe)) {
        err << "--query-pipe: cannot open the named pipe '" << options.queryPipe << "'\n";
        return 2;
    }
    WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.screenshotPath = options.screenshotPath;
    window.iconPath = options.iconPath;
    window.iconSize = options.iconSize;
    window.frameStats = options.frameStats;
    window.screen = options.screen;
    const long frames = FramesToRun(options);
    if (!options.screenshotPath.empty()) window.screenshotFrame = frames > 0 ? static_cast<int>(frames) : 1;
    else if (options.frameStats && options.seconds) window.realSeconds = *options.seconds;
    else if (frames > 0) window.maxFrames = static_cast<int>(frames);
    return RunWindowed(engine, window);
#else
    (void)engine;
    (void)options;
    (void)out;
    err << "this build has no window front end; run with --headless\n";
    return kExitWindowFailed;
#endif
}

}  // namespace

std::string RunReportLine(Engine& engine) {
    nlohmann::json report = ReportJson(engine.report());
    const Scene* active = engine.scenes().active();
    // With no active scene the report holds a JSON null, not an empty name.
    report["scene"] = active ? nlohmann::json(active->name()) : nlohmann::json(nullptr);
    report["build_index"] = engine.scenes().activeBuildIndex();
    report["frames"] = engine.time().frameCount();
    // Rounds to whole milliseconds: 1.23456 scales to 1234.56, rounds to 1235 and is reported as
    // 1.235.
    report["game_time_s"] = std::round(engine.time().time() * 1000.0) / 1000.0;
    return report.dump();
}

int RunGame(const AppOptions& options, std::ostream& out, std::ostream& err) {
    // On the heap: in the browser the frame loop runs on after this function's stack is gone.
    auto log = std::make_unique<StderrLog>();
    // Read before anything shows a text: a broken texts file is among the first lines.
    texts::Game();
    auto profile = std::make_unique<ProfileStore>(*log);
    DeclareProfileKinds(*profile);
#ifdef __EMSCRIPTEN__
    SaveProfileToPage(*profile);
#endif
    const std::string path = options.profilePath.empty() ? ProfileStore::DefaultPath() : options.profilePath;
    // The store has logged why (a locked profile, like every profile fault, is its one line).
    if (profile->Open(path) == ProfileStore::OpenResult::Locked) return kExitProfileLocked;

    int code = 0;
    {
        auto engine = std::make_unique<Engine>(*profile, *log);
        engine->SetAds(std::make_unique<HouseAdService>(*engine));
#ifdef __EMSCRIPTEN__
        ShowEngineToPage(*engine);
#endif
        engine->settings().developerMode = options.developer;
        engine->settings().headless = options.headless;
        engine->input().drive.autopilot = options.autopilot;
        if (options.quality && !engine->quality().SetQualityLevel(*options.quality)) {
            err << "--quality " << *options.quality << ": the levels go from 0 to "
                << engine->quality().levelCount() - 1 << "\n";
            return 2;
        }
        RegisterGameScenes(engine->scenes());
        ApplyStoredSettings(*profile, *engine);  // a run started straight on a track too

        code = options.headless ? RunHeadless(*engine, options, out, err) : RunWindow(*engine, options, out, err);
        if (options.report) out << RunReportLine(*engine) << std::endl;
    }
    profile->Close();
    return code;
}

}  // namespace cs
