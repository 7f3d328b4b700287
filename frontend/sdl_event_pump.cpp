/*
 * Drains SDL's queue once per Poll and sorts each event to the input state, the gamepad or the
 * request flags returned to the caller. Positions are converted to drawable pixels on the way, by
 * MousePixels for the mouse and by Finger for touches. The finger table outlives a Poll, so a
 * touch keeps its number from press to release, and a loss of focus empties it. The screen's size
 * and metrics are set last, after the events.
 */
#include "frontend/sdl_event_pump.h"

#include <SDL.h>

namespace cs {

#ifdef __EMSCRIPTEN__
// Defined by web/page_library.js: the safe-area insets in CSS pixels (left, top, right,
// bottom), then 1 when fingers are the page's pointer.
extern "C" void countersteer_page_screen(float* out);
#endif

namespace {

// The device's own: its density from the window's points and pixels, and in the browser the
// page's safe area and pointer.
ScreenMetrics DeviceMetrics(SDL_Window* window, int drawableWidth) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    ScreenMetrics m;
    // A window 800 points wide with 1600 drawable pixels gives 2. A zero width on either side
    // leaves the default density, and avoids dividing by zero.
    if (ww > 0 && drawableWidth > 0) m.pixelsPerPoint = static_cast<float>(drawableWidth) / static_cast<float>(ww);
#ifdef __EMSCRIPTEN__
    float page[5] = {};
    countersteer_page_screen(page);
    m.safeLeft = page[0] * m.pixelsPerPoint;
    m.safeTop = page[1] * m.pixelsPerPoint;
    m.safeRight = page[2] * m.pixelsPerPoint;
    m.safeBottom = page[3] * m.pixelsPerPoint;
    m.touch = page[4] != 0;
#endif
    return m;
}

}  // namespace

WindowRequests SdlEventPump::Poll(SDL_Window* window, const std::optional<ScreenMetrics>& screen) {
    WindowRequests out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, window, out);
    // Read after the queue is drained, so the size set here is at least as new as the events just
    // handled.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    input_.SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
    input_.SetScreenMetrics(screen ? *screen : DeviceMetrics(window, w));
    return out;
}

// Mouse events come in window points; the game works in drawable pixels (high-DPI).
Vec2 SdlEventPump::MousePixels(SDL_Window* window, int x, int y) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // At 800 points and 1600 pixels, x = 100 becomes 200. It is a pure scale with no offset, so it
    // serves for relative motion as well as for positions. A window size of zero divides by 1
    // instead.
    return {static_cast<float>(x) * static_cast<float>(dw) / static_cast<float>(ww > 0 ? ww : 1),
            static_cast<float>(y) * static_cast<float>(dh) / static_cast<float>(wh > 0 ? wh : 1)};
}

// Gives a finger its touch number, adding it to the table if it is not there, whatever kind of
// event brought it. With two fingers holding 1 and 2, lifting the first frees 1, and the next new
// finger takes it while the other stays 2.
int SdlEventPump::FingerPointer(int64_t sdlFinger, bool release) {
    auto it = fingers_.find(sdlFinger);
    int id = 0;
    if (it != fingers_.end()) {
        id = it->second;
    } else {
        // The lowest free number, so touch indices stay small like a phone's.
        auto used = [&](int candidate) {
            for (const auto& [finger, taken] : fingers_)
                if (taken == candidate) return true;
            return false;
        };
        // Starts at 1 because 0 belongs to the mouse. The search ends at the latest one past the
        // number of fingers held.
        for (id = 1; used(id);) ++id;
        fingers_[sdlFinger] = id;
    }
    // Freed only after the number is read, so the closing touch event still carries it.
    if (release) fingers_.erase(sdlFinger);
    return id;
}

void SdlEventPump::Key(const SDL_Event& e, WindowRequests& out) {
    const bool down = e.type == SDL_KEYDOWN;
    const SDL_Keycode sym = e.key.keysym.sym;
    // Holding F11 makes repeated key-downs; skipping them keeps the window from toggling over and
    // over. These keys are passed on to the input state as well.
    if (down && !e.key.repeat) {
        if (sym == SDLK_F11 || (sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) out.toggleFullscreen = true;
        if (sym == SDLK_F12) out.screenshot = true;
    }
    if (e.key.repeat) return;
    input_.KeyEvent(KeyFromName(SDL_GetKeyName(sym)), down);
}

void SdlEventPump::Finger(const SDL_Event& e, SDL_Window* window) {
    int dw = 1, dh = 1;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // SDL gives finger positions as fractions of the window, not points, so they are multiplied by
    // the drawable size: 0.5 across 1600 pixels is 800.
    const Vec2 p{e.tfinger.x * static_cast<float>(dw), e.tfinger.y * static_cast<float>(dh)};
    const bool up = e.type == SDL_FINGERUP;
    const int id = FingerPointer(e.tfinger.fingerId, up);
    if (e.type == SDL_FINGERDOWN) {
        input_.TouchEvent(id, TouchPhase::Began, p);
    } else if (e.type == SDL_FINGERMOTION) {
        input_.TouchEvent(id, TouchPhase::Moved, p);
    } else {
        input_.TouchEvent(id, TouchPhase::Ended, p);
    }
}

void SdlEventPump::Handle(const SDL_Event& e, SDL_Window* window, WindowRequests& out) {
    switch (e.type) {
        case SDL_QUIT: out.quit = true; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: Key(e, out); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as finger events
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const Vec2 p = MousePixels(window, e.button.x, e.button.y);
            // Left is 0, right is 1, and the middle and any side buttons share 2.
            const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            if (button != 0) {
                input_.MouseButtonEvent(button, down, p);
                break;
            }
            input_.PointerEvent(down, p);  // the left button is also touch 0
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vec2 p = MousePixels(window, e.motion.x, e.motion.y);
            const Vec2 d = MousePixels(window, e.motion.xrel, e.motion.yrel);
            input_.PointerMotion(p, d);
            break;
        }
        case SDL_MOUSEWHEEL: input_.ScrollEvent({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)}); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: Finger(e, window); break;
        case SDL_CONTROLLERDEVICEADDED: pad_.OnDeviceAdded(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: pad_.OnDeviceRemoved(e.cdevice.which, input_); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            pad_.OnButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, input_);
            break;
        case SDL_CONTROLLERAXISMOTION: pad_.OnAxis(e.caxis.which, e.caxis.axis, e.caxis.value, input_); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                // The release of a held key or button may go to another window, so everything is
                // let go here. The flags only add up during a Poll: a loss and a gain in the same
                // call are both reported, without their order.
                out.focusLost = true;
                input_.ReleaseAll();
                fingers_.clear();
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                out.focusGained = true;
            break;
        default: break;
    }
}

}  // namespace cs
