/*
 * Link handlers assemble an address from settings, and OpenPage alone decides whether the engine's
 * opener receives it.
 */
#include "ads/promo.h"

#include <algorithm>

#include "engine/engine.h"
#include "net/url_opener.h"

namespace cs {

bool IsOpenableAddress(const std::string& url) {
    const bool plain = std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the <= 0x20 test, so
        // UTF-8 text would be refused as control characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    return plain && IsWebAddress(url);
}

void promo::OpenPage(const std::string& url) {
    if (!IsOpenableAddress(url)) {
        Log("promo: not opening '" + url + "': only http and https addresses are opened");
        return;
    }
    engine().urls().Open(url);
}

void promo::Facebook() { OpenPage(facebookUrl); }
void promo::VK() { OpenPage(vkUrl); }
void promo::INSTA() { OpenPage(instagramUrl); }
void promo::Youtube() { OpenPage(youtubeUrl + "/channel/" + youtubeChannel + "/videos?view=0&sort=dd&shelf_id=0"); }
void promo::RateGame() {}
void promo::MoreGames() {}

}  // namespace cs
