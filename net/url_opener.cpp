#include "net/url_opener.h"

#include <SDL2/SDL.h>

namespace cs {

bool IsWebAddress(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

bool SystemUrlOpener::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        log_.Write("not opening '" + url + "': only http and https addresses are opened");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log_.Write("could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace cs
