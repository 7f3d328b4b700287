#pragma once
// Game time. Frames advance at a fixed rate (kFrameRate) in every front end; deltaTime is
// the frame step scaled by the global time scale (1 normal, 0.25 slow motion, 0.01 paused).
#include <cstdint>

namespace cs {

class Time {
public:
    static constexpr double kFrameRate = 60.0;
    static constexpr float kFrameDelta = static_cast<float>(1.0 / kFrameRate);
    static constexpr double kPhysicsRate = 120.0;
    static constexpr float kPhysicsDelta = static_cast<float>(1.0 / kPhysicsRate);

    // Scaled seconds since this frame's predecessor (the physics step inside FixedUpdate).
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return kFrameDelta; }
    float fixedDeltaTime() const { return kPhysicsDelta; }
    // Scaled seconds since start.
    double time() const { return gameTime_; }
    // Unscaled seconds since start (frames x frame step, never the wall clock).
    double unscaledTime() const { return unscaledTime_; }
    uint64_t frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    // Negative values are treated as 0 (time cannot run backwards).
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

private:
    friend class Engine;
    float deltaTime_ = 0;
    double gameTime_ = 0;
    double unscaledTime_ = 0;
    uint64_t frameCount_ = 0;
    float timeScale_ = 1;
};

}  // namespace cs
