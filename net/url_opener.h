#pragma once
// Opening an address in the player's browser or store. The address is handed to the
// desktop (SDL_OpenURL), never to a shell. Headless runs only log and record it.
#include <string>
#include <vector>

#include "core/log.h"

namespace cs {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool Open(const std::string& url) = 0;
};

class SystemUrlOpener final : public UrlOpener {
public:
    explicit SystemUrlOpener(Log& log) : log_(log) {}
    bool Open(const std::string& url) override;

private:
    Log& log_;
};

class RecordingUrlOpener final : public UrlOpener {
public:
    explicit RecordingUrlOpener(Log& log) : log_(log) {}
    bool Open(const std::string& url) override {
        opened.push_back(url);
        log_.Write("open URL " + url);
        return true;
    }
    std::vector<std::string> opened;

private:
    Log& log_;
};

// Only web addresses are opened: anything else (file:, a program path) is refused.
bool IsWebAddress(const std::string& url);

}  // namespace cs
