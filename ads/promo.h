#pragma once
// promo: the follow-us buttons, each opening one of the maker's pages in the player's
// browser through the platform's opener (never a shell). The addresses are settings the
// scene fills from the game's links file; an address that is not plain http or https is
// refused with a log line.
#include <string>

#include "engine/component.h"

namespace cs {

class promo : public Component {
    CS_COMPONENT(promo)
public:
    std::string facebookUrl;
    std::string vkUrl;
    std::string instagramUrl;
    std::string youtubeUrl = "https://www.youtube.com";  // the site, without a path
    std::string youtubeChannel;                          // the channel's identifier

    void Facebook();
    void VK();
    void INSTA();
    // The channel's videos, newest first.
    void Youtube();
    void RateGame();
    void MoreGames();

private:
    void OpenPage(const std::string& url);
};

// Whether `url` may be handed to the browser: http or https, with no spaces or control
// characters in it.
bool IsOpenableAddress(const std::string& url);

}  // namespace cs
