#pragma once
// Opening an address in the player's browser or store. Only web addresses are handed on
// (IsWebAddress): the desktop's through SDL_OpenURL (xdg-open on Linux), never a shell; the
// browser build's through its page (app/browser_page.cpp). Headless runs only log and
// record it. Each opener logs "open URL <address>" as it hands an address on.
#include <string>
#include <vector>

#include "core/log.h"

namespace cs {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the address was refused or the system could not open it (logged).
    virtual bool Open(const std::string& url) = 0;
};

// The desktop's browser, through SDL.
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
// The refusal every opener logs for an address that is not one.
std::string NotOpeningLine(const std::string& url);

}  // namespace cs
