#pragma once
// FrameCap: whether a picture may be drawn now under the player's cap on pictures a second.
// The game steps at 60 a second and the window draws at most once a step, so a cap of 60 or
// more never holds a picture back; a lower cap draws every second step (30) or every third
// (20). The time between pictures is counted from the start of one drawing to the start of
// the next, so a drawing that itself takes most of the period still keeps the rate.
namespace cs {

class FrameCap {
public:
    // Steps come this close to the period's end and still draw: a step due a little early
    // (timer jitter) must not push the picture to the step after.
    static constexpr double kEarlySeconds = 0.25 / 60;

    void SetCap(int picturesPerSecond) { cap_ = picturesPerSecond; }
    int cap() const { return cap_; }
    // Whether a picture may start at `now` (seconds on any steady clock).
    bool Due(double now) const;
    // A picture started at `now`.
    void Started(double now) { last_ = now; }

private:
    int cap_ = 60;
    double last_ = -1e9;
};

}  // namespace cs
