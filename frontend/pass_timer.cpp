/*
 * Measures consecutive stretches of a frame and keeps one sample per pass and frame. The order is
 * Begin, then a Mark at the end of each pass, then EndFrame; Summary can be read at any time
 * after.
 */
#include "frontend/pass_timer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frontend/gl_api.h"

namespace cs {

namespace {
double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

bool PassTimer::WantedByEnvironment() {
    const char* v = std::getenv("COUNTERSTEER_PASS_TIMES");
    return v && std::strcmp(v, "1") == 0;
}

// The reference lasts only until a new pass name grows the vector, so use it at once.
PassTimer::Column& PassTimer::At(const char* pass) {
    for (Column& c : columns_)
        if (c.name == pass) return c;
    columns_.push_back({pass, 0, {}});
    return columns_.back();
}

void PassTimer::Begin() {
    if (!on_) return;
    glFinish();
    last_ = NowMs();
}

void PassTimer::Mark(const char* pass) {
    if (!on_) return;
    glFinish();
    // One reading ends this pass and starts the next: Begin at 10 ms and marks at 12 and 15 give 2
    // and 3. A name marked twice adds up.
    const double now = NowMs();
    At(pass).frame += now - last_;
    last_ = now;
}

void PassTimer::Add(const char* pass, double ms) {
    if (on_) At(pass).frame += ms;
}

void PassTimer::EndFrame() {
    if (!on_) return;
    for (Column& c : columns_) {
        c.samples.push_back(c.frame);
        c.frame = 0;
    }
}

std::string PassTimer::Summary() const {
    std::string out;
    for (const Column& c : columns_) {
        if (c.samples.empty()) continue;
        std::vector<double> sorted = c.samples;
        // Works on a copy, because nth_element reorders. With an even count this is the upper
        // middle: index 2 of 4.
        const auto mid = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
        std::nth_element(sorted.begin(), mid, sorted.end());
        char part[96];
        std::snprintf(part, sizeof part, "%s%s %.2f ms", out.empty() ? "" : ", ", c.name.c_str(), *mid);
        out += part;
    }
    return out;
}

}  // namespace cs
