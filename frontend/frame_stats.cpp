/*
 * Collects four parallel series, one entry per frame after the warm-up, and works out medians and
 * extremes from them on request. Each median is taken on its own series, so the figures in one
 * summary may come from different frames. With nothing recorded, every figure is 0.
 */
#include "frontend/frame_stats.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace cs {

namespace {
constexpr double kWarmupSeconds = 1.0;
}

void FrameStats::Add(double seconds, int drawCalls, long triangles, double busy) {
    // The frame that crosses the limit is dropped too: with frames of 0.4 s the first three are
    // left out and the fourth is recorded.
    if (warmup_ < kWarmupSeconds) {
        warmup_ += seconds;
        return;
    }
    frames_.push_back(seconds);
    drawCalls_.push_back(drawCalls);
    triangles_.push_back(triangles);
    busy_.push_back(busy);
}

double FrameStats::medianBusyMs() const {
    if (busy_.empty()) return 0;
    // Sorted in a copy, since nth_element reorders its input and the series must keep matching
    // entries. An even count takes the upper middle: 10, 20, 30 and 40 ms give 30.
    std::vector<double> sorted = busy_;
    const auto mid = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), mid, sorted.end());
    return *mid * 1000.0;
}

int FrameStats::FramesOver(double ms) const {
    return static_cast<int>(std::count_if(frames_.begin(), frames_.end(), [&](double s) { return s * 1000.0 > ms; }));
}

long FrameStats::medianTriangles() const {
    if (triangles_.empty()) return 0;
    std::vector<long> sorted = triangles_;
    const auto mid = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), mid, sorted.end());
    return *mid;
}

int FrameStats::medianDrawCalls() const {
    if (drawCalls_.empty()) return 0;
    std::vector<int> sorted = drawCalls_;
    const auto mid = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), mid, sorted.end());
    return *mid;
}

int FrameStats::mostDrawCalls() const {
    return drawCalls_.empty() ? 0 : *std::max_element(drawCalls_.begin(), drawCalls_.end());
}

double FrameStats::medianFps() const {
    if (frames_.empty()) return 0;
    std::vector<double> sorted = frames_;
    const auto mid = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), mid, sorted.end());
    // The rate of the median frame, not a mean of rates: a 20 ms median gives 50 fps.
    return *mid > 0 ? 1.0 / *mid : 0;
}

double FrameStats::longestMs() const {
    return frames_.empty() ? 0 : *std::max_element(frames_.begin(), frames_.end()) * 1000.0;
}

double FrameStats::minimumFps() const {
    const double longest = longestMs();
    return longest > 0 ? 1000.0 / longest : 0;
}

std::string FrameStats::Summary() const {
    // Sums recorded frames only, so the warm-up is missing from the seconds shown.
    const double total = std::accumulate(frames_.begin(), frames_.end(), 0.0);
    char line[256];
    std::snprintf(line, sizeof line,
                  "frames %d in %.1f s: median %.1f fps, minimum %.1f fps (longest frame %.0f ms, %d over 50 ms); "
                  "busy median %.1f ms; draw calls median %d, most %d; triangles median %ld",
                  frames(), total, medianFps(), minimumFps(), longestMs(), FramesOver(50), medianBusyMs(),
                  medianDrawCalls(), mostDrawCalls(), medianTriangles());
    return line;
}

}  // namespace cs
