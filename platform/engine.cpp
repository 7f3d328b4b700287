/*
 * Runs the game frame by frame over the persistent scene and then the active one. Tick advances
 * time and input, delivers web answers, and runs starts, physics, updates and routines before it
 * flushes destroyed objects and switches scenes.
 */
#include "platform/engine.h"

namespace cs {

Engine::Engine(ProfileStore& profile, Log& log)
    : profile_(profile),
      log_(log),
      audio_(std::make_unique<SilentAudio>()),
      web_(std::make_unique<CurlWebClient>()),
      urls_(std::make_unique<RecordingUrlOpener>(log)),
      scenes_(*this) {}

Engine::~Engine() {
    // Scenes go first, while the engine's services still exist.
    scenes_.UnloadAll();
}

template <class Fn>
void Engine::ForEachScene(Fn fn) {
    fn(scenes_.persistent());
    if (Scene* active = scenes_.active()) fn(*active);
}

void Engine::Tick() {
    scenes_.SetInFrame(true);
    ++time_.frameCount_;
    time_.unscaledTime_ += Time::kFrameDelta;
    const float scaled = Time::kFrameDelta * time_.timeScale_;
    time_.gameTime_ += scaled;
    input_.BeginFrame(Time::kFrameDelta);
    web_->Poll();

    ForEachScene([](Scene& s) { s.RunPendingStarts(); });

    // Physics runs in game time: slow motion and pause slow the world down with everything else.
    physicsAccumulator_ += scaled;
    constexpr double kStep = 1.0 / Time::kPhysicsRate;
    // Leftover time carries over: with 0.02 s steps, two 0.015 s frames give one step and leave
    // 0.01. The 1e-9 keeps rounding from delaying a step that is due.
    while (physicsAccumulator_ >= kStep - 1e-9) {
        physicsAccumulator_ -= kStep;
        time_.deltaTime_ = Time::kPhysicsDelta;
        ForEachScene([](Scene& s) { s.FixedStep(); });
        ++physicsSteps_;
    }

    // The physics loop overwrote deltaTime_, so the updates need the frame's value back.
    time_.deltaTime_ = scaled;
    ForEachScene([](Scene& s) { s.UpdateStep(); });
    ForEachScene([](Scene& s) { s.LateUpdateStep(); });
    ForEachScene([](Scene& s) { s.ResumeRoutines(); });

    scenes_.AdvanceBackgroundLoads();
    ForEachScene([](Scene& s) { s.FlushDestroyed(); });
    scenes_.SetInFrame(false);
    scenes_.ApplyPendingSwitch();
    input_.EndFrame();
}

}  // namespace cs
