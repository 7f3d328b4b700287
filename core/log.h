#pragma once
// The developer log: plain lines of text, no level and no format (the game's own
// log lines are texts such as "hit Obj"). Headless builds print to stderr.
#include <string>
#include <string_view>
#include <vector>

namespace cs {

// Local wall-clock time as "YYYYMMDD-HHMMSS", for names of files the game keeps aside.
std::string LocalTimestamp();

class Log {
public:
    virtual ~Log() = default;
    virtual void Write(std::string_view line) = 0;
};

// Prints every line to stderr and keeps the last lines for tests and the report.
class StderrLog final : public Log {
public:
    explicit StderrLog(bool echo = true) : echo_(echo) {}
    void Write(std::string_view line) override;
    const std::vector<std::string>& lines() const { return lines_; }
    void setEcho(bool echo) { echo_ = echo; }

private:
    bool echo_;
    std::vector<std::string> lines_;
};

}  // namespace cs
