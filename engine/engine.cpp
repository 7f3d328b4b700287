/*
 * Builds the services with defaults, some of which a front end can replace, and advances the game
 * one fixed frame per Tick. A frame goes from pending starts and pointer handlers through physics
 * steps to updates and routines, then flushes destroyed objects. The in-frame flag kept by
 * SceneManager stays up meanwhile, and a pending scene switch is applied once it drops. Dispatch
 * gives the same cover to code run between frames.
 */
#include "engine/engine.h"

#include <chrono>

#include "core/display_options.h"
#include "core/input.h"
#include "core/log.h"
#include "core/quality.h"
#include "core/run_report.h"
#include "core/time.h"
#include "engine/advertising_service.h"
#include "engine/audio.h"
#include "engine/font_measurer.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui_pointer.h"
#include "net/url_opener.h"
#include "net/web_client.h"
#include "store/profile_store.h"

namespace cs {

Engine::Engine(ProfileStore& profile, Log& log)
    : profile_(profile),
      log_(log),
      time_(std::make_unique<Time>()),
      input_(std::make_unique<Input>()),
      textMeasurer_(std::make_unique<FontMeasurer>()),
      pointer_(std::make_unique<UiPointer>()),
      quality_(std::make_unique<QualitySettings>()),
      display_(std::make_unique<DisplayOptions>()),
      audio_(std::make_unique<SilentAudio>()),
      web_(MakeWebClient()),
      urls_(std::make_unique<RecordingUrlOpener>(log)),
      ads_(std::make_unique<NoAdvertising>()),
      report_(std::make_unique<RunReport>()),
      scenes_(std::make_unique<SceneManager>(*this)) {}

// Runs before any member is destroyed, so components being torn down can still reach the services
// and scenes_ itself.
Engine::~Engine() { scenes_->UnloadAll(); }

TextMeasurer& Engine::textMeasurer() { return *textMeasurer_; }
void Engine::SetAudio(std::unique_ptr<AudioDevice> audio) { audio_ = std::move(audio); }
void Engine::SetWeb(std::unique_ptr<WebClient> web) { web_ = std::move(web); }
void Engine::SetUrlOpener(std::unique_ptr<UrlOpener> urls) { urls_ = std::move(urls); }
void Engine::SetAds(std::unique_ptr<AdvertisingService> ads) { ads_ = std::move(ads); }

void Engine::OnFocusLost(Ref<Component> owner, std::function<void()> handler) {
    // Every track's pause menu registers at load; a headless run, or a window that keeps its
    // focus, never reaches NotifyFocusLost's pruning, so the owners gone with their scenes
    // go here, else the list grows by one entry a run for as long as the game runs.
    std::erase_if(focusListeners_, [](const FocusListener& l) { return !l.owner; });
    focusListeners_.push_back({std::move(owner), std::move(handler)});
}

bool Engine::NotifyFocusLost() {
    std::erase_if(focusListeners_, [](const FocusListener& l) { return !l.owner; });
    bool handled = false;
    Dispatch([&] {
        // Walks a copy because a handler may call OnFocusLost, which changes the list. Each owner
        // is tested when its turn comes, since an earlier handler may have destroyed or disabled
        // it.
        for (const auto& listener : std::vector<FocusListener>(focusListeners_)) {
            if (!listener.owner || !listener.owner->isActiveAndEnabled()) continue;
            listener.handler();
            handled = true;
        }
    });
    return handled;
}

// The first entry is null while no scene is active, so callers must test it.
std::vector<Scene*> Engine::uiScenes() { return {scenes_->active(), &scenes_->persistent()}; }

void Engine::Dispatch(const std::function<void()>& handler) {
    // A nested call leaves the flag and the pending switch to the frame or Dispatch already
    // running.
    if (scenes_->inFrame()) {
        handler();
        return;
    }
    scenes_->SetInFrame(true);
    handler();
    scenes_->SetInFrame(false);
    scenes_->ApplyPendingSwitch();
}

template <class Fn>
void Engine::ForEachScene(Fn fn) {
    fn(scenes_->persistent());
    if (Scene* active = scenes_->active()) fn(*active);
}

void Engine::Tick() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point frameStart = measureCost_ ? Clock::now() : Clock::time_point{};
    scenes_->SetInFrame(true);
    ++time_->frameCount_;
    time_->unscaledTime_ += Time::kFrameDelta;
    const float scaled = Time::kFrameDelta * time_->timeScale_;
    time_->gameTime_ += scaled;
    input_->BeginFrame(Time::kFrameDelta);
    web_->Poll();
    ads_->Poll();

    ForEachScene([](Scene& s) { s.RunPendingStarts(); });
    // Comes after the pending Starts, so button handlers find those components started.
    pointer_->Queue(input_->TakePointerActions());
    if (!pointer_->idle()) pointer_->Apply(uiScenes(), input_->screenSize());

    // Physics runs in game time: slow motion and pause slow the world down with everything else.
    physicsAccumulator_ += scaled;
    const Clock::time_point physicsStart = measureCost_ ? Clock::now() : Clock::time_point{};
    constexpr double kStep = 1.0 / Time::kPhysicsRate;
    // At 50 steps a second, for example, one 1/60 s frame adds 0.0167, short of 0.02, and runs no
    // step; the next brings the sum to 0.0333, runs one and leaves 0.0133. The 1e-9 slack keeps
    // rounding from delaying a step that is due. At a time scale of 0 nothing is added.
    while (physicsAccumulator_ >= kStep - 1e-9) {
        physicsAccumulator_ -= kStep;
        // FixedUpdate sees the physics step as its delta; the scaled frame time is set again after
        // the loop, 1/120 s at half speed.
        time_->deltaTime_ = Time::kPhysicsDelta;
        ForEachScene([](Scene& s) { s.FixedStep(); });
        ++physicsSteps_;
    }

    const Clock::time_point physicsEnd = measureCost_ ? Clock::now() : Clock::time_point{};
    time_->deltaTime_ = scaled;
    ForEachScene([](Scene& s) { s.UpdateStep(); });
    ForEachScene([](Scene& s) { s.LateUpdateStep(); });
    ForEachScene([](Scene& s) { s.ResumeRoutines(); });

    scenes_->AdvanceBackgroundLoads();
    ForEachScene([](Scene& s) { s.FlushDestroyed(); });
    scenes_->SetInFrame(false);
    scenes_->ApplyPendingSwitch();
    input_->EndFrame();
    if (measureCost_) {
        const double physics = std::chrono::duration<double, std::nano>(physicsEnd - physicsStart).count();
        const double total = std::chrono::duration<double, std::nano>(Clock::now() - frameStart).count();
        // Running totals over the measured frames, not averages: a frame of 5000 ns with 3000 in
        // physics adds 2000 to logic.
        frameCost_.physicsNs += physics;
        frameCost_.logicNs += total - physics;
    }
}

}  // namespace cs
