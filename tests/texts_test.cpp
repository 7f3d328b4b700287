// The texts of data/texts/: a file that cannot be read, or an id one language lacks, is
// logged naming the file and the id and falls back (the other language, else the id).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "localization/texts.h"

namespace cs {
namespace {

namespace fs = std::filesystem;

// A texts folder of its own under the temp folder, removed after.
class TextsFolder {
public:
    TextsFolder() : dir_(fs::temp_directory_path() / ("cs_texts_" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~TextsFolder() { fs::remove_all(dir_); }
    void Write(std::string_view file, const std::optional<std::string>& content) const {
        if (content) std::ofstream(dir_ / file, std::ios::binary) << *content;
    }
    std::string path() const { return dir_.string(); }
    std::string File(std::string_view file) const { return (dir_ / file).string(); }

private:
    fs::path dir_;
};

struct FaultCase {
    const char* what;
    std::optional<std::string> ru, en;  // nullopt: no file
    LanguageTexts expected;             // the pair of "menu.buy"
    const char* file;                   // the file the log line names, or nullptr for none
    const char* says;                   // and what it says
};

TEST(TextCatalog, AFaultIsLoggedNamingTheFileAndTheIdAndTheTextFallsBack) {
    const std::string both = R"({"menu.buy": "Купить", "menu.back": "Назад"})";
    const std::string en = R"({"menu.buy": "Buy", "menu.back": "Back"})";
    const FaultCase cases[] = {
        {"both files whole", both, en, {"Купить", "Buy"}, nullptr, ""},
        {"no Russian file", std::nullopt, en, {"Buy", "Buy"}, "ru.json", "cannot be opened"},
        {"a cut-short English file", both, R"({"menu.buy": "Bu)", {"Купить", "Купить"}, "en.json", "not JSON"},
        {"an English file of garbage", both, "\x01\xff{", {"Купить", "Купить"}, "en.json", "not JSON"},
        {"an array for a file", R"(["Купить"])", en, {"Buy", "Buy"}, "ru.json", "not an object"},
        {"an id the English file lacks",
         both,
         R"({"menu.back": "Back"})",
         {"Купить", "Купить"},
         "en.json",
         "has no \"menu.buy\""},
        {"a number for a text",
         R"({"menu.buy": 5, "menu.back": "Назад"})",
         en,
         {"Buy", "Buy"},
         "ru.json",
         "\"menu.buy\" is not a text"},
        {"a blank text",
         both,
         R"({"menu.buy": "", "menu.back": "Back"})",
         {"Купить", "Купить"},
         "en.json",
         "\"menu.buy\" is blank"},
        {"neither file", std::nullopt, std::nullopt, {"menu.buy", "menu.buy"}, "en.json", "cannot be opened"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        TextsFolder folder;
        folder.Write("ru.json", c.ru);
        folder.Write("en.json", c.en);
        StderrLog log(false);
        const TextCatalog catalog = TextCatalog::Load(folder.path(), log);
        EXPECT_EQ(catalog.Pair("menu.buy"), c.expected);
        if (!c.file) {
            EXPECT_TRUE(log.lines().empty()) << log.lines().front();
            continue;
        }
        bool named = false;
        for (const std::string& line : log.lines())
            named |= line.find(folder.File(c.file)) != std::string::npos && line.find(c.says) != std::string::npos;
        EXPECT_TRUE(named) << "no line names " << c.file << " saying " << c.says
                           << "; first: " << (log.lines().empty() ? "(none)" : log.lines().front());
    }
}

TEST(TextCatalog, AnIdNoFileHoldsShowsAsItselfInBothLanguages) {
    TextsFolder folder;
    folder.Write("ru.json", R"({"menu.buy": "Купить"})");
    folder.Write("en.json", R"({"menu.buy": "Buy"})");
    StderrLog log(false);
    const TextCatalog catalog = TextCatalog::Load(folder.path(), log);
    EXPECT_FALSE(catalog.Has("menu.sell"));
    EXPECT_EQ(catalog.Pair("menu.sell"), (LanguageTexts{"menu.sell", "menu.sell"}));
}

TEST(Texts, FillPutsEachFigureInItsPlace) {
    EXPECT_EQ(texts::Fill("+{win} a win, +1 per {points} points", {{"win", "2"}, {"points", "1000"}}),
              "+2 a win, +1 per 1000 points");
    EXPECT_EQ(texts::Fill("{n}/{n} {other}", {{"n", "{n}x"}}), "{n}x/{n}x {other}");
}

}  // namespace
}  // namespace cs
