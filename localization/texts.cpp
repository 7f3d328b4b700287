/*
 * Gives the game one shared text catalog and the lookups on it. Game loads it on the first call,
 * Pair and In read through it, and Fill puts values into a text already looked up.
 */
#include "localization/texts.h"

#include <cstdio>

#include "common/data_dir.h"

namespace cs::texts {

namespace {

// The developer log's stderr, without the lines StderrLog keeps: the catalog is shared, so
// what it reports keeps no state of its own.
struct StderrLines final : Log {
    void Write(std::string_view line) override {
        // A string_view need not end in a null character, so its length is passed as the
        // precision.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
};

}  // namespace

const TextCatalog& Game() {
    static const TextCatalog catalog = [] {
        StderrLines log;
        return TextCatalog::Load(DataDir() + "/texts", log);
    }();
    return catalog;
}

LanguageTexts Pair(std::string_view id) {
    const TextCatalog& catalog = Game();
    if (!catalog.Has(id)) {
        StderrLines log;
        log.Write("texts: no text has the id \"" + std::string(id) + "\" in " + DataDir() +
                  "/texts; it shows as its id");
    }
    return catalog.Pair(id);
}

// PickLanguage returns a reference into the temporary pair; returning by value copies the text
// before that pair is destroyed.
std::string In(std::string_view id, int language) { return PickLanguage(Pair(id), language); }

std::string Fill(std::string_view text, std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    std::string out(text);
    for (const auto& [name, value] : values) {
        const std::string mark = "{" + std::string(name) + "}";
        // The search resumes after the inserted value, so a value containing its own mark cannot
        // loop forever. "{n}/{n}" with n as "3" becomes "3/3".
        for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + value.size()))
            out.replace(at, mark.size(), value);
    }
    return out;
}

}  // namespace cs::texts
