/*
 * Formats local time for file names and keeps the newest log lines in memory, echoing them to
 * stderr when asked.
 */
#include "core/log.h"

#include <cstdio>
#include <ctime>

namespace cs {

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

void StderrLog::Write(std::string_view line) {
    if (echo_) {
        // A string_view need not end in a null, so its length goes along.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    constexpr size_t kKeptLines = 256;
    if (lines_.size() == kKeptLines) lines_.erase(lines_.begin());
    lines_.emplace_back(line);
}

}  // namespace cs
