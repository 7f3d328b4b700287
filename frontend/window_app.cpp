#include "frontend/window_app.h"

#include <SDL.h>

#include <cstdio>
#include <vector>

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
#include "frontend/wheel_collider_source.h"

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

    int Run();
    const FrameStats& stats() const { return stats_; }

private:
    bool Scripted() const { return !options_.screenshotPath.empty() || options_.maxFrames > 0; }
    int FramesDue();
    void RunFrame();
    void Draw();
    void Limit(uint64_t frameStart);
    void FollowDisplaySettings();

    Engine& engine_;
    const WindowOptions& options_;
    GameWindow& window_;
    Renderer& renderer_;
    Gamepad gamepad_;
    SdlEventPump pump_;
    FrameClock clock_;
    FrameCap cap_;
    TireEffects effects_;
    WheelColliderSource wheels_;
    TireSqueal squeal_;
    std::vector<TireContact> contacts_;
    FrameStats stats_;
    int framesRun_ = 0;
    int sceneLoads_ = -1;
    bool vsyncAsked_;  // what the window was last told, which the driver may have refused
    bool soundPausedByFocus_ = false;
    uint64_t lastCounter_ = SDL_GetPerformanceCounter();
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
    engine_.Tick();
    ++framesRun_;
    if (engine_.scenes().loadsCompleted() != sceneLoads_) {
        sceneLoads_ = engine_.scenes().loadsCompleted();
        effects_.Clear();
    }
    wheels_.Collect(engine_.uiScenes(), contacts_);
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
    // Sleep until the next frame is due; vsync alone would spin on a display that refreshes
    // faster than 60 Hz or when the driver ignores the swap interval.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    const double wait = clock_.UntilNext() - spent;
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
}

// The player's vertical sync and frame cap, followed as soon as the settings change them. A
// screenshot run keeps vsync off, as it opened.
void WindowLoop::FollowDisplaySettings() {
    const DisplayOptions& display = engine_.display();
    cap_.SetCap(display.frameCap);
    const bool vsync = display.vsync && options_.vsync && options_.screenshotPath.empty();
    if (vsync == vsyncAsked_) return;
    vsyncAsked_ = vsync;
    window_.SetVsync(vsync);
}

int WindowLoop::Run() {
    const int shotFrame = options_.screenshotFrame > 0 ? options_.screenshotFrame : 1;
    const uint64_t runStart = SDL_GetPerformanceCounter();
    uint64_t lastDraw = runStart;
    bool screenshotWanted = false;
    auto seconds = [](uint64_t from, uint64_t to) {
        return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
    };
    while (true) {
        const uint64_t frameStart = SDL_GetPerformanceCounter();
        if (options_.realSeconds > 0 && seconds(runStart, frameStart) >= options_.realSeconds) return 0;
        const WindowRequests req = pump_.Poll(window_.sdl());
        if (req.quit || engine_.quitRequested()) return 0;
        if (req.toggleFullscreen) window_.ToggleFullscreen();
        screenshotWanted = screenshotWanted || req.screenshot;  // kept until a frame is drawn
        if (!Scripted() && req.focusLost) soundPausedByFocus_ = PauseForFocusLoss(engine_) || soundPausedByFocus_;
        if (req.focusGained && soundPausedByFocus_) {
            engine_.audio().SetPaused(false);
            soundPausedByFocus_ = false;
        }
        FollowDisplaySettings();
        const int due = FramesDue();
        for (int i = 0; i < due && !engine_.quitRequested(); ++i) RunFrame();
        // A scripted run draws every frame it steps, whatever the cap.
        const double drawAt = seconds(runStart, SDL_GetPerformanceCounter());
        if (due == 0 || (!Scripted() && !cap_.Due(drawAt))) {
            Limit(frameStart);
            continue;
        }
        cap_.Started(drawAt);
        // A screenshot of a late frame only draws the last second and a half before it, which
        // is all the smoke and skid marks need: a software renderer takes long per picture.
        constexpr int kDrawnBeforeShot = 90;
        if (!options_.screenshotPath.empty() && framesRun_ + kDrawnBeforeShot < shotFrame) continue;
        Draw();
        if (!options_.screenshotPath.empty() && framesRun_ >= shotFrame) {
            const bool ok = SaveScreenshot(options_.screenshotPath, window_.drawableWidth(), window_.drawableHeight());
            engine_.log().Write((ok ? "screenshot " : "could not write screenshot ") + options_.screenshotPath);
            return ok ? 0 : 1;
        }
        if (screenshotWanted) {
            screenshotWanted = false;
            const std::string name = TimestampedScreenshotName();
            SaveScreenshot(name, window_.drawableWidth(), window_.drawableHeight());
            engine_.log().Write("screenshot " + name);
        }
        window_.Swap();
        const uint64_t drawn = SDL_GetPerformanceCounter();
        stats_.Add(seconds(lastDraw, drawn), renderer_.drawCalls(), renderer_.triangles());
        lastDraw = drawn;
        if (options_.maxFrames > 0 && framesRun_ >= options_.maxFrames) return 0;
    }
}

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
    Renderer renderer;
    if (!renderer.Init(error)) {
        engine.log().Write("cannot start the renderer: " + error);
        return 1;
    }
    engine.log().Write(engine.quality().ChooseTableFor(renderer.deviceName()));
    auto mixer = std::make_unique<Mixer>(SdlAudioOutput::kSampleRate);
    Mixer& mix = *mixer;
    mixer->SetMasterVolume(engine.audio().masterVolume());
    engine.SetAudio(std::move(mixer));
    RestartLoops(engine);
    const auto output = SdlAudioOutput::Open(mix, engine.log());
    int code = 0;
    {
        WindowLoop loop(engine, options, *window, renderer);
        code = loop.Run();
        if (options.frameStats)
            std::printf("frame stats: %s; quality %d \"%s\", %dx%d, cap %d, vsync %s, %s\n",
                        loop.stats().Summary().c_str(), engine.quality().GetQualityLevel(),
                        engine.quality().current().name.c_str(), window->drawableWidth(), window->drawableHeight(),
                        engine.display().frameCap, window->vsync() ? "on" : "off", renderer.deviceName().c_str());
    }
    return code;
}

}  // namespace cs
