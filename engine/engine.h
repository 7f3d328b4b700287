#pragma once
// Engine: owns time, input, the scenes and the services components reach (profile, audio,
// web, browser, adverts, quality, log), and runs one frame at a time:
//
//   1. the front end (or script driver) has filled Input;
//   2. pending Starts run; the pointer actions reach the UI (button handlers run here);
//      fixed physics steps catch up with the frame's scaled time (FixedUpdate, world step,
//      trigger and collision callbacks);
//   3. Update, LateUpdate, then routines whose wait is over;
//   4. background loads advance one stage; deferred destroys and the scene switch happen.
//
// Tick() always advances exactly one frame of 1/60 s; a front end calls it as often as
// real time asks, so a display's refresh rate never changes how the game plays.
//
// Scene changes happen at one safe point. Whatever a handler, trigger or routine asks for
// (a scene load, destroying objects) waits for the end of the frame, where nothing walks
// the old scene any more. Game code that runs between frames (a script's click, the focus
// handlers) goes through Dispatch, which gives it the same rule.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ref.h"

namespace cs {

// The services are declared, not defined, here: a file that uses one includes its header, so
// touching a service rebuilds its users, not everything that reaches the engine.
class AdvertisingService;
class AudioDevice;
class Component;
class FontMeasurer;
class Input;
class Log;
class ProfileStore;
class QualitySettings;
class Scene;
class SceneManager;
class TextMeasurer;
class Time;
class UiPointer;
class UrlOpener;
class WebClient;
struct DisplayOptions;
class RunReport;

struct EngineSettings {
    // Developer shortcuts (money and coin keys) act only when this is set (--dev).
    bool developerMode = false;
    bool headless = true;
};

class Engine {
public:
    Engine(ProfileStore& profile, Log& log);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return *time_; }
    Input& input() { return *input_; }
    SceneManager& scenes() { return *scenes_; }
    ProfileStore& profile() { return profile_; }
    Log& log() { return log_; }
    AudioDevice& audio() { return *audio_; }
    WebClient& web() { return *web_; }
    UrlOpener& urls() { return *urls_; }
    // The advertising service: the house-ad service unless a front end sets another.
    AdvertisingService& ads() { return *ads_; }
    QualitySettings& quality() { return *quality_; }
    // The player's text size, palette, vertical sync and frame cap.
    DisplayOptions& display() { return *display_; }
    // Measures texts for the UI layout, the same headless and in the window.
    TextMeasurer& textMeasurer();
    // The scenes the UI walks, in drawing order: the active scene, then the kept-alive one.
    std::vector<Scene*> uiScenes();
    EngineSettings& settings() { return settings_; }
    // What a run produced, printed by --report; components add their figures.
    RunReport& report() { return *report_; }

    void SetAudio(std::unique_ptr<AudioDevice> audio);
    void SetWeb(std::unique_ptr<WebClient> web);
    void SetUrlOpener(std::unique_ptr<UrlOpener> urls);
    void SetAds(std::unique_ptr<AdvertisingService> ads);

    // The window lost focus or was minimised. A component that handles it (the pause menu of
    // a run) registers here; the front end pauses only the sound when nobody took it.
    void OnFocusLost(Ref<Component> owner, std::function<void()> handler);
    bool NotifyFocusLost();
    size_t focusListenerCount() const { return focusListeners_.size(); }

    // Runs one frame.
    void Tick();
    // Runs game code between frames (a script's click) as if inside one: a scene switch it
    // asks for happens when it returns, never while it is still running.
    void Dispatch(const std::function<void()>& handler);
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Physics steps run so far (all scenes share the clock).
    uint64_t physicsSteps() const { return physicsSteps_; }

    // Where frame time goes, for benchmarks: wall-clock nanoseconds spent in fixed steps
    // (FixedUpdate, the world, trigger and collision callbacks) and in everything else.
    // Measuring never changes what a frame does.
    struct FrameCost {
        double physicsNs = 0;
        double logicNs = 0;
    };
    void MeasureFrameCost(bool on) { measureCost_ = on; }
    const FrameCost& frameCost() const { return frameCost_; }

private:
    template <class Fn>
    void ForEachScene(Fn fn);

    ProfileStore& profile_;
    Log& log_;
    std::unique_ptr<Time> time_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<FontMeasurer> textMeasurer_;
    std::unique_ptr<UiPointer> pointer_;
    std::unique_ptr<QualitySettings> quality_;
    std::unique_ptr<DisplayOptions> display_;
    EngineSettings settings_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<WebClient> web_;
    std::unique_ptr<UrlOpener> urls_;
    std::unique_ptr<AdvertisingService> ads_;
    std::unique_ptr<RunReport> report_;
    double physicsAccumulator_ = 0;
    uint64_t physicsSteps_ = 0;
    bool quitRequested_ = false;
    struct FocusListener {
        Ref<Component> owner;
        std::function<void()> handler;
    };
    std::vector<FocusListener> focusListeners_;
    bool measureCost_ = false;
    FrameCost frameCost_;
    // Declared last: scenes are torn down first, while the services above still exist.
    std::unique_ptr<SceneManager> scenes_;
};

}  // namespace cs
