#pragma once
// FrameStats: the wall-clock length and the draw calls of every drawn frame of a window run,
// for --frame-stats. The first second is left out: it holds the uploads of meshes and textures.
#include <string>
#include <vector>

namespace cs {

class FrameStats {
public:
    // seconds: wall-clock time from the start of one drawn frame to the next; drawCalls: how
    // many the renderer issued for it; triangles: how many its meshes held; busy: the part of
    // it spent working (the steps, the drawing, the present), not waiting for the frame cap:
    // what a capped run has to spare.
    void Add(double seconds, int drawCalls = 0, long triangles = 0, double busy = 0);
    int frames() const { return static_cast<int>(frames_.size()); }
    double medianFps() const;
    // The slowest frame as a rate (1 / the longest frame).
    double minimumFps() const;
    double longestMs() const;
    int medianDrawCalls() const;
    int mostDrawCalls() const;
    long medianTriangles() const;
    double medianBusyMs() const;
    // Frames longer than `ms` (hitches).
    int FramesOver(double ms) const;
    // One line: frames, seconds, median and minimum frames per second, longest frame, draw calls.
    std::string Summary() const;

private:
    double warmup_ = 0;
    std::vector<double> frames_;
    std::vector<int> drawCalls_;
    std::vector<long> triangles_;
    std::vector<double> busy_;
};

}  // namespace cs
