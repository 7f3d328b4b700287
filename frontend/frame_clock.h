#pragma once
// FrameClock: how many fixed 1/60 s frames real time asks for. Real time accumulates and
// each displayed frame runs every frame that fits, so a slow display drops drawn frames while
// the game keeps real time. Only a stall beyond kMaxCatchUp frames (a window drag, a debugger,
// a slow disk) is dropped, so the game pauses for it instead of fast-forwarding through it.
namespace cs {

class FrameClock {
public:
    static constexpr int kMaxCatchUp = 30;  // half a second
    explicit FrameClock(double frameSeconds = 1.0 / 60.0) : step_(frameSeconds) {}
    // Adds elapsed real seconds and returns the number of frames to run now.
    int Advance(double elapsedSeconds);
    // Seconds until the next frame is due (the limiter sleeps this long).
    double UntilNext() const { return step_ - accumulated_; }

private:
    double step_;
    double accumulated_ = 0;
};

}  // namespace cs
