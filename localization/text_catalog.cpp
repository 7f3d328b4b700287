/*
 * Builds the catalog by reading one JSON file per language and merging them by text id. ReadFile
 * drops unusable entries, Load takes the union of the ids left and fills each gap from the other
 * language, and the lookups then work on the finished map. An unreadable file does not stop the
 * load.
 */
#include "localization/text_catalog.h"

#include <fstream>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

namespace cs {

namespace {

using Texts = std::map<std::string, std::string, std::less<>>;

// One language's file, or nothing when it cannot be read at all (the line says why).
std::optional<Texts> ReadFile(const std::string& path, Log& log) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log.Write("texts: " + path + ": cannot be opened; its texts show in the other language");
        return std::nullopt;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        log.Write("texts: " + path + ": not JSON (" + e.what() + "); its texts show in the other language");
        return std::nullopt;
    }
    if (!doc.is_object()) {
        log.Write("texts: " + path + ": not an object of text ids; its texts show in the other language");
        return std::nullopt;
    }
    // A non-text or blank entry is logged and left out, so Load treats it like an id the file
    // lacks. An empty object gives an empty map rather than nullopt, which makes Load report each
    // id missing from it.
    Texts texts;
    for (const auto& [id, value] : doc.items()) {
        if (!value.is_string()) log.Write("texts: " + path + ": \"" + id + "\" is not a text");
        else if (value.get_ref<const std::string&>().empty()) log.Write("texts: " + path + ": \"" + id + "\" is blank");
        else texts.emplace(id, value.get<std::string>());
    }
    return texts;
}

}  // namespace

TextCatalog TextCatalog::Load(const std::string& folder, Log& log) {
    std::array<std::string, kFiles.size()> paths;
    std::array<std::optional<Texts>, kFiles.size()> files;
    std::set<std::string, std::less<>> ids;
    for (size_t i = 0; i < kFiles.size(); ++i) {
        paths[i] = folder + "/" + std::string(kFiles[i]);
        files[i] = ReadFile(paths[i], log);
        if (files[i])
            for (const auto& entry : *files[i]) ids.insert(entry.first);
    }
    TextCatalog catalog;
    for (const std::string& id : ids) {
        // One slot per file, in kFiles order, because callers index the result by language. A slot
        // left empty marks a gap, which works only because ReadFile lets no blank text through.
        LanguageTexts pair(kFiles.size());
        for (size_t i = 0; i < kFiles.size(); ++i)
            if (files[i])
                if (auto found = files[i]->find(id); found != files[i]->end()) pair[i] = found->second;
        // A file that was read but lacks the id says so; an unreadable one has said it once.
        for (size_t i = 0; i < kFiles.size(); ++i) {
            if (!pair[i].empty()) continue;
            const size_t other = (i + 1) % kFiles.size();
            if (files[i])
                log.Write("texts: " + paths[i] + " has no \"" + id + "\"; " + std::string(kFiles[other]) +
                          "'s text shows");
            // The id came from at least one file, so the two slots are never both empty. With only
            // en.json holding an id, slot 0 takes the English text and slot 1 is already full.
            pair[i] = pair[other];
        }
        catalog.texts_.emplace(id, std::move(pair));
    }
    return catalog;
}

// The map's transparent comparison lets a string_view be looked up without building a string
// first.
LanguageTexts TextCatalog::Pair(std::string_view id) const {
    if (auto found = texts_.find(id); found != texts_.end()) return found->second;
    return LanguageTexts(kFiles.size(), std::string(id));
}

std::vector<std::string> TextCatalog::Ids() const {
    std::vector<std::string> ids;
    ids.reserve(texts_.size());
    for (const auto& entry : texts_) ids.push_back(entry.first);
    return ids;
}

}  // namespace cs
