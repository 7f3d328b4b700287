#pragma once
// GameWindow: the SDL window with its OpenGL 3.3 core context (GLES 3.0 where desktop GL
// is missing), vsync and fullscreen switching.
#include <memory>
#include <string>

struct SDL_Window;

namespace cs {

class GameWindow {
public:
    // nullptr with `error` set when no window or context could be made.
    static std::unique_ptr<GameWindow> Create(const std::string& title, int width, int height, bool fullscreen,
                                              bool vsync, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    void ToggleFullscreen();
    void Swap();
    int drawableWidth() const;
    int drawableHeight() const;
    // Waits for the display's refresh on every swap, or not; changes at once. Returns whether
    // the driver now waits (it may refuse).
    bool SetVsync(bool on);
    bool vsync() const { return vsync_; }
    SDL_Window* sdl() const { return window_; }

private:
    GameWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace cs
