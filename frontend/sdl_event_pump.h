#pragma once
// SdlEventPump: turns SDL's events into the engine's input state (which also carries the
// pointer actions the UI receives inside the frame). The mouse is pointer 0 and also the
// single touch 0; fingers are touches 1..n.
// Window-level requests (quit, fullscreen, screenshot, focus) come back to the loop.
#include <optional>

#include <cstdint>
#include <map>

#include "core/input.h"
#include "core/screen_metrics.h"
#include "frontend/gamepad.h"

struct SDL_Window;
union SDL_Event;

namespace cs {

struct WindowRequests {
    bool quit = false;
    bool toggleFullscreen = false;
    bool screenshot = false;
    bool focusLost = false;
    bool focusGained = false;
};

class SdlEventPump {
public:
    SdlEventPump(Input& input, Gamepad& gamepad) : input_(input), pad_(gamepad) {}
    // Events, then the screen's size and metrics. `screen`, when set, stands in for the
    // device's metrics (--phone: a phone's layout on a desktop's window).
    WindowRequests Poll(SDL_Window* window, const std::optional<ScreenMetrics>& screen = {});

private:
    void Handle(const SDL_Event& e, SDL_Window* window, WindowRequests& out);
    void Key(const SDL_Event& e, WindowRequests& out);
    void Finger(const SDL_Event& e, SDL_Window* window);
    Vec2 MousePixels(SDL_Window* window, int x, int y) const;
    int FingerPointer(int64_t sdlFinger, bool release);

    Input& input_;
    Gamepad& pad_;
    std::map<int64_t, int> fingers_;
};

}  // namespace cs
