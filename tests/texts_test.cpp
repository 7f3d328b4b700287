// The texts of data/texts/: a file that cannot be read, or an id one language lacks, is
// logged naming the file and the id and falls back (the other language, else the id); the
// game's two files hold the same ids, every one of them used by the code and every id the
// code names held by them; and the texts read exactly as the builders wrote them before.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "cars/car_catalog.h"
#include "core/number_format.h"
#include "game_fixture.h"
#include "localization/texts.h"
#include "test_paths.h"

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
    EXPECT_EQ(texts::In("no.such_text", 0), "no.such_text");  // the game's catalog: never blank either
}

// One number format for money and counts, each language's way: English groups by commas,
// Russian by a no-break space; a language outside the two reads as English.
TEST(NumberFormat, MoneyAndCountsReadTheLanguagesWay) {
    const struct {
        int64_t value;
        int language;
        const char* count;
    } cases[] = {
        {0, 1, "0"},
        {999, 1, "999"},
        {1000, 1, "1,000"},
        {2538, 1, "2,538"},
        {1234567, 1, "1,234,567"},
        {-1234, 1, "-1,234"},
        {2538, 0, "2\u00a0538"},
        {-877950, 0, "-877\u00a0950"},
        {2538, 7, "2,538"},
        {INT64_MIN, 1, "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatCount(c.value, c.language), c.count) << c.value << " in " << c.language;
        EXPECT_EQ(FormatMoney(c.value, c.language), std::string(c.count) + " $");
    }
}

TEST(Texts, FillPutsEachFigureInItsPlace) {
    EXPECT_EQ(texts::Fill("+{win} a win, +1 per {points} points", {{"win", "2"}, {"points", "1000"}}),
              "+2 a win, +1 per 1000 points");
    EXPECT_EQ(texts::Fill("{n}/{n} {other}", {{"n", "{n}x"}}), "{n}x/{n}x {other}");
}

// The game's own files: read without a single fault, so both hold the same ids and none is
// blank.
TEST(GameTexts, BothFilesHoldTheSameIdsWithoutAFault) {
    StderrLog log(false);
    const TextCatalog catalog = TextCatalog::Load(testing::SourceDir() + "/data/texts", log);
    std::string lines;
    for (const std::string& line : log.lines()) lines += line + "\n";
    EXPECT_TRUE(log.lines().empty()) << lines;
    EXPECT_GT(catalog.Ids().size(), 150u);
}

// Texts as the builders held them before they moved to data/texts/, byte for byte: line
// breaks, quotes, the check mark, trailing spaces and the title in both languages at once.
TEST(GameTexts, KnownTextsReadExactlyAsBefore) {
    struct Known {
        const char* id;
        const char* ru;
        const char* en;
    };
    const Known known[] = {
        {"common.buy", "Купить", "Buy"},
        {"common.not_enough_money", "Не хватает денег.\nЗаработайте их в заездах!",
         "Not enough money.\nEarn more on the track!"},
        {"first_start.hint_body", "Стрелками листайте машины, купите одну и нажмите «Далее».",
         "Browse the cars with the arrows, buy one and press Next."},
        {"first_start.language_title", "Язык · Language", "Язык · Language"},
        {"story.won", "Пройден \u2713", "Won \u2713"},
        {"ads.car_price", "В гараже за ", "In the garage for "},
        {"hud.drift_points", "Очки дрифта:", "Drift points:"},
        {"quick_race.ok", "ОК", "OK"},
        {"common.loading", "Загрузка…", "Loading…"},
        {"quick_race.loading", "Загрузка...", "Loading..."},
        {"car.5.name", "Маслкар", "Muscle"},
        {"quality.4", "Очень высокое", "Very high"},
        {"language.name", "Русский", "English"},
    };
    for (const Known& k : known) {
        EXPECT_EQ(texts::In(k.id, 0), k.ru) << k.id;
        EXPECT_EQ(texts::In(k.id, 1), k.en) << k.id;
    }
}

// The same texts where the player reads them: the first start's question and the garage's
// buttons, built in each language.
TEST(GameTexts, TheGarageShowsThemInEachLanguage) {
    for (int language : {0, 1}) {
        testing::GameFixture g;
        g.profile.WriteInt("language", language);
        g.engine.scenes().LoadScene(0);
        g.Frames(2);
        const auto text = [&](const std::string& name) {
            const GameObject* o = g.engine.scenes().active()->Find(name);
            const Text* t = o ? o->Get<Text>() : nullptr;
            return t ? t->text : "(no " + name + ")";
        };
        EXPECT_EQ(text("select_language_title"), "Язык · Language");
        EXPECT_EQ(text("Welcome_text"), language == 0 ? "Купите первую машину и трассу, выберите режим\nи войдите в "
                                                        "занос. Чем дольше дрифт, тем больше денег."
                                                      : "Buy your first car and track, pick a mode\nand start "
                                                        "sliding. The longer the drift, the bigger the pay.");
    }
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every id the code names is in the files, and every id of the files is named by the code:
// a literal "group.name" whose group is one of the files' groups. The cars' texts are named
// at run time, car.<index>.name and car.<index>.line.
TEST(GameTexts, EveryIdIsUsedAndEveryIdUsedIsKnown) {
    const TextCatalog& catalog = texts::Game();
    std::set<std::string> groups;
    for (const std::string& id : catalog.Ids()) groups.insert(id.substr(0, id.find('.')));
    const std::regex literal(R"re("([a-z_]+)((?:\.[a-z0-9_]+)+)")re");
    std::set<std::string> named;
    const std::string root = testing::SourceDir();
    for (const char* folder : {"app", "common", "localization", "race", "objectives", "menu", "progression", "ads",
                               "tuning", "cars", "track", "garage", "handling", "frontend"})
        for (const auto& entry : fs::recursive_directory_iterator(root + "/" + folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string source = ReadAll(entry.path());
            for (std::sregex_iterator m(source.begin(), source.end(), literal), end; m != end; ++m)
                if (groups.count((*m)[1].str())) named.insert((*m)[1].str() + (*m)[2].str());
        }
    for (const std::string& id : named)
        EXPECT_TRUE(catalog.Has(id)) << id << " is named by the code, not by data/texts/";
    const std::regex byCar(R"(car\.(\d+)\.(name|line))");
    for (const std::string& id : catalog.Ids()) {
        std::smatch car;
        if (std::regex_match(id, car, byCar)) {
            EXPECT_LT(std::stoi(car[1].str()), kCarCount) << id << ": no such car";
            continue;
        }
        EXPECT_TRUE(named.count(id)) << id << " of data/texts/ is named nowhere in the code";
    }
}

}  // namespace
}  // namespace cs
