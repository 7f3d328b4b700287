/*
 * Opens an SDL window with an OpenGL context and owns both until destruction. Create runs in a
 * fixed order: hints, subsystems, context attributes, window, context, vsync; a failure on the way
 * returns null with the SDL error text. The remaining methods act on the window it made, so they
 * rely on Create having succeeded.
 */
#include "frontend/game_window.h"

#include <SDL.h>

namespace cs {

namespace {

// Asks for 3.3 core, or 3.0 ES when `gles` is set. The attributes are global SDL state read at
// context creation, so the second attempt must set all three again. Returns null on failure.
void* MakeContext(SDL_Window* window, bool gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    return SDL_GL_CreateContext(window);
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Create(const std::string& title, int width, int height, bool fullscreen,
                                               bool vsync, std::string& error) {
    // Without these hints SDL also reports a finger as a mouse and a mouse as a finger, and one
    // press would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are handled as touches
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // optional: the game plays without pads
    // SDL reads the buffer sizes when it creates the window, so they must be set before that.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // From here the early returns destroy this object, which frees whatever was made so far and
    // shuts the subsystems down.
    std::unique_ptr<GameWindow> w(new GameWindow());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->window_) {
        error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = MakeContext(w->window_, false);
    // Desktop GL was refused; try GLES on the same window.
    if (!w->context_) w->context_ = MakeContext(w->window_, true);
    if (!w->context_) {
        error = std::string("OpenGL 3.3 / GLES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    // The swap interval belongs to the current context, and creating the context has just made it
    // current.
    w->SetVsync(vsync);
    return w;
}

// Interval -1 is adaptive, 1 plain; the second is tried only if the driver refuses the first. If
// both fail, vsync_ stays false although `on` was true.
bool GameWindow::SetVsync(bool on) {
    // Adaptive vsync first (no stutter when a frame is late), plain vsync otherwise.
    vsync_ = on && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!on) SDL_GL_SetSwapInterval(0);
    return vsync_;
}

GameWindow::~GameWindow() {
    // The context goes before the window it draws to.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void GameWindow::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GameWindow::Swap() { SDL_GL_SwapWindow(window_); }

// Counted in pixels, which on a high-DPI display can exceed the window's size in screen units.
int GameWindow::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GameWindow::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

}  // namespace cs
