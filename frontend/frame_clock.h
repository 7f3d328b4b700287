#pragma once
// FrameClock: how many fixed 1/60 s frames real time asks for. Real time accumulates;
// each displayed frame runs the frames that fit, at most kMaxCatchUp, so a stall (a window
// drag, a slow disk) slows the game for a moment instead of fast-forwarding it.
namespace cs {

class FrameClock {
public:
    static constexpr int kMaxCatchUp = 5;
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
