#pragma once
// The addresses the game reaches out to, all settings of one data file (data/links.json):
// the connectivity check of the rewards tab and the maker's pages behind the follow-us
// buttons. A missing file or field leaves the address empty: the check then reads as
// offline and the button opens nothing.
#include <string>

namespace cs {

struct GameLinks {
    std::string connectivityCheck;
    std::string facebook;
    std::string vk;
    std::string instagram;
    std::string youtube;
    std::string youtubeChannel;
};

// Reads the links file; `error` tells what went wrong when it returns false.
bool LoadGameLinks(const std::string& path, GameLinks& links, std::string& error);
// data/links.json of this build, or the file COUNTERSTEER_LINKS names.
std::string GameLinksFile();

}  // namespace cs
