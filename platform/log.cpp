/*
 * Echoes each line to stderr when asked and keeps the newest 256 in memory, dropping the oldest
 * first.
 */
#include "platform/log.h"

#include <cstdio>

namespace cs {

void StderrLog::Write(std::string_view line) {
    if (echo_) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    constexpr size_t kKeptLines = 256;
    if (lines_.size() == kKeptLines) lines_.erase(lines_.begin());
    lines_.emplace_back(line);
}

}  // namespace cs
