#include "frontend/window_app.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdio>
#include <memory>
#include <vector>

#include "core/display_options.h"
#include "core/time.h"
#include "engine/scene_manager.h"
#include "frontend/accelerometer.h"
#include "frontend/frame_cap.h"
#include "frontend/frame_clock.h"
#include "frontend/frame_stats.h"
#include "frontend/game_window.h"
#include "frontend/gamepad.h"
#include "frontend/mixer.h"
#include "frontend/renderer.h"
#include "frontend/screenshot.h"
#include "frontend/sdl_audio_output.h"
#include "frontend/sdl_event_pump.h"
#include "frontend/tire_squeal.h"

namespace cs {

namespace {

// Loops started before the mixer existed played on the silent device: start them again.
void RestartLoops(Engine& engine) {
    for (Scene* scene : engine.uiScenes()) {
        if (!scene) continue;
        for (AudioSource* source : scene->FindObjectsOfType<AudioSource>())
            if (source->isPlaying() && source->loop) {
                source->Stop();
                source->Play();
            }
    }
}

// Losing focus in a run opens the pause menu exactly as its button would; elsewhere only
// the sound stops. Returns true when the sound was paused (and must be resumed later).
bool PauseForFocusLoss(Engine& engine) {
    if (engine.NotifyFocusLost()) return false;
    if (engine.audio().paused()) return false;
    engine.audio().SetPaused(true);
    return true;
}

class WindowLoop {
public:
    WindowLoop(Engine& engine, const WindowOptions& options, GameWindow& window, Renderer& renderer)
        : engine_(engine),
          options_(options),
          window_(window),
          renderer_(renderer),
          pump_(engine.input(), gamepad_),
          squeal_(engine.audio()),
          vsyncAsked_(window.vsync()) {}

    // Runs passes until the run ends. Returns the exit code.
    int Run();
    // One pass: events, the frames due, a drawing. False once the run has ended.
    bool Step();
    // The window lost the player (focus gone, a browser tab put away) or has them back.
    void Hidden();
    void Shown();
    const FrameStats& stats() const { return stats_; }

private:
    bool Scripted() const {
        return !options_.screenshotPath.empty() || !options_.iconPath.empty() || options_.maxFrames > 0;
    }
    int FramesDue();
    void RunFrame();
    void Draw();
    void Limit(uint64_t frameStart);
    void FollowDisplaySettings();
    bool Finish(int code) {
        code_ = code;
        return false;
    }
    double Seconds(uint64_t from, uint64_t to) const {
        return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
    }

    Engine& engine_;
    const WindowOptions options_;
    GameWindow& window_;
    Renderer& renderer_;
    Gamepad gamepad_;
    Accelerometer accelerometer_;
    SdlEventPump pump_;
    FrameClock clock_;
    FrameCap cap_;
    TireEffects effects_;
    TireSqueal squeal_;
    std::vector<TireContact> contacts_;
    FrameStats stats_;
    int framesRun_ = 0;
    int sceneLoads_ = -1;
    bool vsyncAsked_;  // what the window was last told, which the driver may have refused
    int code_ = 0;
    bool soundPausedByFocus_ = false;
    bool screenshotWanted_ = false;  // kept until a frame is drawn
    uint64_t lastCounter_ = SDL_GetPerformanceCounter();
    const uint64_t runStart_ = SDL_GetPerformanceCounter();
    uint64_t lastDraw_ = runStart_;
};

int WindowLoop::FramesDue() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    // A scripted run (screenshots, CI) steps one frame per drawing, so frame N is the same
    // picture however slow the machine is.
    return Scripted() ? 1 : clock_.Advance(elapsed);
}

void WindowLoop::RunFrame() {
    gamepad_.Feed(engine_.input());
    accelerometer_.Feed(engine_.input());
    engine_.Tick();
    ++framesRun_;
    if (engine_.scenes().loadsCompleted() != sceneLoads_) {
        sceneLoads_ = engine_.scenes().loadsCompleted();
        effects_.Clear();
    }
    CollectTireContacts(engine_.uiScenes(), contacts_);
    if (engine_.quality().current().effects) effects_.Step(engine_.time().deltaTime(), contacts_);
    squeal_.Update(contacts_, engine_.time().timeScale());
}

void WindowLoop::Draw() {
    const int w = window_.drawableWidth(), h = window_.drawableHeight();
    const std::vector<Scene*> scenes = engine_.uiScenes();
    UiTree ui;
    ui.Build(scenes, {static_cast<float>(w), static_cast<float>(h)});
    renderer_.DrawFrame(scenes, ui, engine_.quality().current(), w, h, &effects_);
}

void WindowLoop::Limit(uint64_t frameStart) {
#ifdef __EMSCRIPTEN__
    // The browser calls each pass at its display's rate: waiting here would only block the page.
    (void)frameStart;
#else
    // Sleep until the next frame is due; vsync alone would spin on a display that refreshes
    // faster than 60 Hz or when the driver ignores the swap interval.
    const double wait = clock_.UntilNext() - Seconds(frameStart, SDL_GetPerformanceCounter());
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
#endif
}

void WindowLoop::Hidden() {
    if (!Scripted()) soundPausedByFocus_ = PauseForFocusLoss(engine_) || soundPausedByFocus_;
}

void WindowLoop::Shown() {
    if (!soundPausedByFocus_) return;
    engine_.audio().SetPaused(false);
    soundPausedByFocus_ = false;
}

// The player's vertical sync and frame cap, followed as soon as the settings change them. A
// screenshot run keeps vsync off, as it opened.
void WindowLoop::FollowDisplaySettings() {
    const DisplayOptions& display = engine_.display();
    cap_.SetCap(display.frameCap);
#ifndef __EMSCRIPTEN__  // the browser times each pass to its display: no swap interval to set
    const bool vsync = display.vsync && options_.vsync && options_.screenshotPath.empty();
    if (vsync == vsyncAsked_) return;
    vsyncAsked_ = vsync;
    window_.SetVsync(vsync);
#endif
}

int WindowLoop::Run() {
    while (Step()) {}
    return code_;
}

bool WindowLoop::Step() {
    const uint64_t frameStart = SDL_GetPerformanceCounter();
    if (options_.realSeconds > 0 && Seconds(runStart_, frameStart) >= options_.realSeconds) return Finish(0);
    const WindowRequests req = pump_.Poll(window_.sdl(), options_.screen);
    if (req.quit || engine_.quitRequested()) return Finish(0);
    if (req.toggleFullscreen) window_.ToggleFullscreen();
    screenshotWanted_ = screenshotWanted_ || req.screenshot;
    if (req.focusLost) Hidden();
    if (req.focusGained) Shown();
    FollowDisplaySettings();
    const int due = FramesDue();
    for (int i = 0; i < due && !engine_.quitRequested(); ++i) RunFrame();
    // A scripted run draws every frame it steps, whatever the cap.
    const double drawAt = Seconds(runStart_, SDL_GetPerformanceCounter());
    if (due == 0 || (!Scripted() && !cap_.Due(drawAt))) {
        Limit(frameStart);
        return true;
    }
    cap_.Started(drawAt);
    // A screenshot of a late frame only draws the last second and a half before it, which
    // is all the smoke and skid marks need: a software renderer takes long per picture.
    constexpr int kDrawnBeforeShot = 90;
    const int shotFrame = options_.screenshotFrame > 0 ? options_.screenshotFrame : 1;
    if (!options_.screenshotPath.empty() && framesRun_ + kDrawnBeforeShot < shotFrame) return true;
    Draw();
    if (!options_.iconPath.empty()) {
        const bool ok = renderer_.WriteCarIcon(options_.iconPath, options_.iconSize, "Car_0", engine_.uiScenes());
        engine_.log().Write((ok ? "icon " : "could not write the icon ") + options_.iconPath);
        return Finish(ok ? 0 : 1);
    }
    if (!options_.screenshotPath.empty() && framesRun_ >= shotFrame) {
        const bool ok = SaveScreenshot(options_.screenshotPath, window_.drawableWidth(), window_.drawableHeight());
        engine_.log().Write((ok ? "screenshot " : "could not write screenshot ") + options_.screenshotPath);
        return Finish(ok ? 0 : 1);
    }
    if (screenshotWanted_) {
        screenshotWanted_ = false;
        const std::string name = TimestampedScreenshotName();
        SaveScreenshot(name, window_.drawableWidth(), window_.drawableHeight());
        engine_.log().Write("screenshot " + name);
    }
    window_.Swap();
    renderer_.passes().Mark("present");
    renderer_.passes().EndFrame();
    const uint64_t drawn = SDL_GetPerformanceCounter();
    stats_.Add(Seconds(lastDraw_, drawn), renderer_.drawCalls(), renderer_.triangles(), Seconds(frameStart, drawn));
    lastDraw_ = drawn;
    if (options_.maxFrames > 0 && framesRun_ >= options_.maxFrames) return Finish(0);
    return true;
}

#ifdef __EMSCRIPTEN__
// What the page's frame loop holds. The browser calls the loop once per display frame after
// main has returned and its stack is gone, so all of it lives on the heap for the page's life.
struct BrowserRun;
// The page's one run, for the page's calls at the end of this file (they take no context).
BrowserRun* pageRun = nullptr;

struct BrowserRun {
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SdlAudioOutput> output;
    std::unique_ptr<WindowLoop> loop;
};

void BrowserPass(void* arg) {
    auto* run = static_cast<BrowserRun*>(arg);
    if (!run->loop->Step()) emscripten_cancel_main_loop();
}

// A tab put away stops the page's frames at once: the game pauses then (the pause menu in a
// run, the sound elsewhere), not when the tab comes back. SDL calls a watch as it queues.
int WatchVisibility(void* arg, SDL_Event* event) {
    auto* run = static_cast<BrowserRun*>(arg);
    if (event->type != SDL_WINDOWEVENT) return 0;
    if (event->window.event == SDL_WINDOWEVENT_HIDDEN) run->loop->Hidden();
    if (event->window.event == SDL_WINDOWEVENT_SHOWN) run->loop->Shown();
    return 0;
}
#endif

}  // namespace

int RunWindowed(Engine& engine, const WindowOptions& options) {
    engine.settings().headless = false;
    std::string error;
    auto window = GameWindow::Create("Countersteer", options.width, options.height, options.fullscreen,
                                     options.vsync && engine.display().vsync && options.screenshotPath.empty(), error);
    if (!window) {
        engine.log().Write("cannot open the window: " + error);
        return 1;
    }
    auto renderer = std::make_unique<Renderer>();
    if (!renderer->Init(error)) {
        engine.log().Write("cannot start the renderer: " + error);
        return 1;
    }
    engine.log().Write(engine.quality().ChooseTableFor(renderer->deviceName()));
    auto mixer = std::make_unique<Mixer>(SdlAudioOutput::kSampleRate);
    Mixer& mix = *mixer;
    mixer->SetMasterVolume(engine.audio().masterVolume());
    engine.SetAudio(std::move(mixer));
    RestartLoops(engine);
    auto output = SdlAudioOutput::Open(mix, engine.log());
    auto loop = std::make_unique<WindowLoop>(engine, options, *window, *renderer);
#ifdef __EMSCRIPTEN__
    auto* run = new BrowserRun{std::move(window), std::move(renderer), std::move(output), std::move(loop)};
    SDL_AddEventWatch(WatchVisibility, run);
    pageRun = run;
    emscripten_set_main_loop_arg(BrowserPass, run, 0, true);  // does not return
    return 0;
#else
    const int code = loop->Run();
    if (options.frameStats)
        std::printf("frame stats: %s; quality %d \"%s\", %dx%d, cap %d, vsync %s, %s\n",
                    loop->stats().Summary().c_str(), engine.quality().GetQualityLevel(),
                    engine.quality().current().name.c_str(), window->drawableWidth(), window->drawableHeight(),
                    engine.display().frameCap, window->vsync() ? "on" : "off", renderer->deviceName().c_str());
    if (renderer->passes().on()) std::printf("pass times (median): %s\n", renderer->passes().Summary().c_str());
    return code;
#endif
}

}  // namespace cs

#ifdef __EMSCRIPTEN__
// The page covers the game (a phone held upright shows "turn your phone") or uncovers it: the
// run pauses as it does when the tab is put away, and the sound with it.
// Answers 0 while the game has not started, so the page tells it again.
extern "C" EMSCRIPTEN_KEEPALIVE int countersteer_page_covered(int covered) {
    if (!cs::pageRun) return 0;
    if (covered) cs::pageRun->loop->Hidden();
    else cs::pageRun->loop->Shown();
    return 1;
}
#endif
