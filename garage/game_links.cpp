/*
 * Finds the JSON file of addresses and copies its string fields into a GameLinks.
 */
#include "garage/game_links.h"

#include "common/data_dir.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace cs {

std::string GameLinksFile() {
    // A variable that is set but empty counts as unset.
    if (const char* file = std::getenv("COUNTERSTEER_LINKS"); file && *file) return file;
    return DataDir() + "/links.json";
}

bool LoadGameLinks(const std::string& path, GameLinks& links, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    // With exceptions off, malformed text parses to a discarded value, which the object check
    // below refuses too.
    const nlohmann::json doc = nlohmann::json::parse(file, nullptr, false);
    if (!doc.is_object()) {
        error = path + " is not a JSON object";
        return false;
    }
    // A missing or non-string field keeps what the caller had there and does not fail the load.
    auto text = [&](const char* field, std::string& into) {
        if (auto it = doc.find(field); it != doc.end() && it->is_string()) into = it->get<std::string>();
    };
    text("connectivity_check", links.connectivityCheck);
    text("facebook", links.facebook);
    text("vk", links.vk);
    text("instagram", links.instagram);
    text("youtube", links.youtube);
    text("youtube_channel", links.youtubeChannel);
    return true;
}

}  // namespace cs
