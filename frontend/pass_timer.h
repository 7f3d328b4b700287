#pragma once
// PassTimer: where a drawn frame's time goes, pass by pass (shadow, opaque, sky, ... present),
// for a run with COUNTERSTEER_PASS_TIMES=1. Each mark waits for the renderer to finish what
// was sent (glFinish), so a pass's time is its own and not the next pass's; the waiting costs
// the frame its overlap, so it stays off in play. Off, a mark is one branch.
#include <string>
#include <vector>

namespace cs {

class PassTimer {
public:
    explicit PassTimer(bool on = false) : on_(on) {}
    bool on() const { return on_; }
    // The frame starts: the time up to the first mark is nobody's.
    void Begin();
    // The pass named ends now; a name seen for the first time opens a new column.
    void Mark(const char* pass);
    // Adds a time measured elsewhere (ms) to a pass of this frame.
    void Add(const char* pass, double ms);
    // Ends the frame: every pass's sum for it becomes one sample.
    void EndFrame();
    // "shadow 1.8 ms, opaque 9.2 ms, ..." : each pass's median over the frames, in first-seen order.
    std::string Summary() const;

    static bool WantedByEnvironment();

private:
    struct Column {
        std::string name;
        double frame = 0;
        std::vector<double> samples;
    };
    Column& At(const char* pass);
    bool on_;
    double last_ = 0;
    std::vector<Column> columns_;
};

}  // namespace cs
