#include "net/url_opener.h"

#include <SDL2/SDL.h>

namespace cs {

bool IsWebAddress(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

std::string NotOpeningLine(const std::string& url) {
    return "not opening '" + url + "': only http and https addresses are opened";
}

bool SystemUrlOpener::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        log_.Write(NotOpeningLine(url));
        return false;
    }
    log_.Write("open URL " + url);
    // SDL waits for the desktop's opener (xdg-open), which hands the address to the browser
    // and returns; the browser itself runs on without the game.
    if (SDL_OpenURL(url.c_str()) != 0) {
        log_.Write("could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace cs
