#pragma once
// TextCatalog: every text the player reads, in both languages, read from one file per
// language (data/texts/ru.json, data/texts/en.json: a flat object of text id -> text) and
// never changed after. A file that cannot be read, or an id one file lacks, is logged
// naming the file and the id, and the text falls back to the other language's, else to the
// id itself: a text is never missing and never blank.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/log.h"
#include "localization/language_pick.h"

namespace cs {

class TextCatalog {
public:
    // The files, by language index: 0 Russian, 1 English.
    static constexpr std::array<std::string_view, 2> kFiles = {"ru.json", "en.json"};

    // Reads both files of `folder`; every fault goes to `log` as one line.
    static TextCatalog Load(const std::string& folder, Log& log);

    // Both languages' texts of `id`; an id no file holds comes back as itself, in both.
    LanguageTexts Pair(std::string_view id) const;
    bool Has(std::string_view id) const { return texts_.find(id) != texts_.end(); }
    // Every id either file holds, in order.
    std::vector<std::string> Ids() const;

private:
    std::map<std::string, LanguageTexts, std::less<>> texts_;
};

}  // namespace cs
