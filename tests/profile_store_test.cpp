#include "platform/profile_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace cs {
namespace {

namespace fs = std::filesystem;
using Result = ProfileStore::OpenResult;

bool Mentions(const std::string& line, const std::string& text) { return line.find(text) != std::string::npos; }

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "profile.db.corrupt-YYYYMMDD-HHMMSS"
bool IsAsideName(const std::string& name) {
    const std::string prefix = "profile.db.corrupt-";
    const std::string stamp = name.substr(std::min(name.size(), prefix.size()));
    const bool digits = std::all_of(stamp.begin(), stamp.end(), [](char c) {
        return c == '-' || std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    return name.rfind(prefix, 0) == 0 && stamp.size() == 15 && stamp[8] == '-' && digits;
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Runs SQL on a file with plain SQLite, the way another program would leave it.
void RunSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Every test gets its own folder, removed afterwards.
class ProfileStoreTest : public testing::Test {
protected:
    void SetUp() override {
        static int serial = 0;
        dir_ = fs::temp_directory_path() /
               ("countersteer-profile-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string PathIn(const fs::path& folder) const { return (folder / "profile.db").string(); }
    std::string Path() const { return PathIn(dir_); }

    // The files that a recovery kept aside in a folder, without their -wal companions.
    static std::vector<fs::path> AsideFiles(const fs::path& folder) {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("profile.db.corrupt-", 0) == 0 && !name.ends_with("-wal")) found.push_back(entry.path());
        }
        return found;
    }

    fs::path dir_;
    StderrLog log_{false};
};

TEST_F(ProfileStoreTest, MissingKeysReadAsTheirFallbacksAndReadingCreatesNothing) {
    ProfileStore store(log_);
    ASSERT_EQ(store.Open(Path()), Result::Ok);
    EXPECT_EQ(store.ReadInt("TotalMoney"), 0);
    EXPECT_EQ(store.ReadInt("TrackLevel", 1), 1);
    EXPECT_EQ(store.ReadString("Control"), "");
    EXPECT_EQ(store.ReadString("Audio", "ON"), "ON");
    EXPECT_FALSE(store.Contains("TotalMoney"));
    EXPECT_FALSE(store.Contains("Audio"));
    EXPECT_TRUE(store.IsSaved());
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(ProfileStoreTest, ValuesOfBothTypesSurviveAReopenAndKeepTheirType) {
    using Value = std::variant<int32_t, std::string>;
    const std::vector<std::pair<std::string, Value>> entries = {
        {"TotalMoney", 6000},
        {"pointflags", -200},
        {"max", INT32_MAX},
        {"min", INT32_MIN},
        {"Control", std::string("button")},
        {"empty", std::string()},
        {"digits", std::string("123")},
        {"3Body1", 3},
        {"3body1", std::string("keys are case-sensitive")},
        {"it's", std::string("'); DROP TABLE profile; --")},
        {"unicode", std::string("Gr\xC3\xB6\xC3\x9F" "e")},
        {"nul", std::string("a\0b", 3)},
        {"retyped", std::string("was an int first")},
    };
    {
        ProfileStore store(log_);
        ASSERT_EQ(store.Open(Path()), Result::Ok);
        store.WriteInt("retyped", 7);
        for (const auto& [key, value] : entries) {
            if (const int32_t* number = std::get_if<int32_t>(&value)) store.WriteInt(key, *number);
            else store.WriteString(key, std::get<std::string>(value));
        }
        EXPECT_TRUE(store.IsSaved());
    }
    ProfileStore store(log_);
    ASSERT_EQ(store.Open(Path()), Result::Ok);
    for (const auto& [key, value] : entries) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(store.Contains(key));
        if (const int32_t* number = std::get_if<int32_t>(&value)) {
            EXPECT_EQ(store.ReadInt(key, 42), *number);
            EXPECT_EQ(store.ReadString(key, "fallback"), "fallback");
        } else {
            EXPECT_EQ(store.ReadString(key, "fallback"), std::get<std::string>(value));
            EXPECT_EQ(store.ReadInt(key, 42), 42);
        }
    }
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(ProfileStoreTest, EraseAllEmptiesMemoryAndFile) {
    {
        ProfileStore store(log_);
        ASSERT_EQ(store.Open(Path()), Result::Ok);
        store.WriteInt("TotalMoney", 6000);
        store.WriteString("Audio", "OFF");
        store.EraseAll();
        EXPECT_FALSE(store.Contains("TotalMoney"));
        EXPECT_EQ(store.ReadString("Audio", "ON"), "ON");
        EXPECT_TRUE(store.IsSaved());
        store.WriteInt("SetCar", 0);  // a seed written anew after the erase
    }
    ProfileStore store(log_);
    ASSERT_EQ(store.Open(Path()), Result::Ok);
    EXPECT_FALSE(store.Contains("TotalMoney"));
    EXPECT_FALSE(store.Contains("Audio"));
    EXPECT_TRUE(store.Contains("SetCar"));
}

TEST_F(ProfileStoreTest, AddIntStopsAtThe32BitLimits) {
    struct Case {
        int32_t start;
        int32_t delta;
        int32_t expected;
    };
    const Case cases[] = {
        {100, -30, 70},
        {INT32_MAX - 5, 10, INT32_MAX},
        {INT32_MAX, INT32_MAX, INT32_MAX},
        {INT32_MIN + 5, -10, INT32_MIN},
        {INT32_MIN, INT32_MIN, INT32_MIN},
        {-1, INT32_MIN, INT32_MIN},
    };
    ProfileStore store(log_);
    store.OpenInMemory();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.delta));
        store.WriteInt("TotalMoney", c.start);
        store.AddInt("TotalMoney", c.delta);
        EXPECT_EQ(store.ReadInt("TotalMoney"), c.expected);
    }
    store.AddInt("missing", 5);
    EXPECT_EQ(store.ReadInt("missing"), 5);
    store.WriteString("text", "abc");
    store.AddInt("text", 3);
    EXPECT_EQ(store.ReadInt("text"), 3);
}

// The child streams writes and confirms each one after WriteInt/WriteString returned; the
// parent kills it mid-stream and every confirmed write must be in the file.
TEST_F(ProfileStoreTest, WritesThatReturnedSurviveSigkill) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const std::string path = Path();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        StderrLog log(false);
        ProfileStore store(log);
        if (store.Open(path) != Result::Ok) ::_exit(2);
        for (int32_t i = 0; i < 10'000'000; ++i) {
            const std::string key = "k" + std::to_string(i);
            if (i % 2 == 0) store.WriteInt(key, i * 3 - 7);
            else store.WriteString(key, "v" + std::to_string(i));
            if (!store.IsSaved()) ::_exit(3);
            if (::write(pipeFds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(4);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    int32_t confirmed = 0;  // writes 0..confirmed-1 returned in the child
    auto readConfirmation = [&] {
        int32_t index = -1;
        if (::read(pipeFds[0], &index, sizeof index) != static_cast<ssize_t>(sizeof index)) return false;
        EXPECT_EQ(index, confirmed);
        confirmed = index + 1;
        return true;
    };
    while (confirmed < 200 && readConfirmation()) {
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    while (readConfirmation()) {
    }
    ::close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended on its own, exit code " << WEXITSTATUS(status);
    ASSERT_GE(confirmed, 200);

    ProfileStore store(log_);
    ASSERT_EQ(store.Open(path), Result::Ok);  // the dead game's lock is gone with it
    for (int32_t i = 0; i < confirmed; ++i) {
        const std::string key = "k" + std::to_string(i);
        if (i % 2 == 0) ASSERT_EQ(store.ReadInt(key, INT32_MIN), i * 3 - 7) << key;
        else ASSERT_EQ(store.ReadString(key), "v" + std::to_string(i)) << key;
    }
}

TEST_F(ProfileStoreTest, CorruptOrForeignFileIsKeptAsideAndAFreshProfileStarts) {
    const std::string ours = "PRAGMA application_id = 1129533510; PRAGMA user_version = 1;";
    const std::string ourTable =
        "CREATE TABLE profile(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID;";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"random bytes",
         [](const fs::path& file) {
             std::mt19937 random(7);
             std::string bytes(8192, '\0');
             for (char& byte : bytes) byte = static_cast<char>(random());
             WriteBytes(file, bytes);
         }},
        {"a short text file", [](const fs::path& file) { WriteBytes(file, "not a profile\n"); }},
        {"another program's database",
         [](const fs::path& file) { RunSql(file, "CREATE TABLE scores(name, points); PRAGMA application_id = 42;"); }},
        {"a database without an application id",
         [](const fs::path& file) {
             RunSql(file, "CREATE TABLE profile(key, value); INSERT INTO profile VALUES('a', 1);");
         }},
        {"a newer profile format",
         [&](const fs::path& file) { RunSql(file, ourTable + ours + "PRAGMA user_version = 2;"); }},
        {"our id without the profile table",
         [&](const fs::path& file) { RunSql(file, "CREATE TABLE other(x);" + ours); }},
        {"a value that is neither int nor text",
         [&](const fs::path& file) { RunSql(file, ourTable + ours + "INSERT INTO profile VALUES('speed', 1.5);"); }},
        {"a profile with a damaged page",
         [](const fs::path& file) {
             {
                 StderrLog log(false);
                 ProfileStore store(log);
                 store.Open(file.string());
                 store.WriteInt("TotalMoney", 6000);
             }
             std::string bytes = ReadBytes(file);
             ASSERT_GE(bytes.size(), 8192u);
             std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xA5');
             WriteBytes(file, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / c.name;
        fs::create_directories(folder);
        const std::string path = PathIn(folder);
        c.make(path);
        const std::string original = ReadBytes(path);
        StderrLog log(false);
        {
            ProfileStore store(log);
            ASSERT_EQ(store.Open(path), Result::Recovered);
            EXPECT_FALSE(store.Contains("TotalMoney"));
            store.WriteInt("TotalMoney", 6000);
            EXPECT_TRUE(store.IsSaved());
        }
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(Mentions(log.lines()[0], "kept it as")) << log.lines()[0];
        const std::vector<fs::path> aside = AsideFiles(folder);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(IsAsideName(aside[0].filename().string())) << aside[0];
        EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the bad file must be kept as it was";

        ProfileStore reopened(log);
        EXPECT_EQ(reopened.Open(path), Result::Ok);
        EXPECT_EQ(reopened.ReadInt("TotalMoney"), 6000);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

// Running as root, permissions cannot make a folder unwritable: a file standing where the
// folder should be can.
TEST_F(ProfileStoreTest, UnwritableFolderKeepsValuesAndSavesThemAllOnceFixed) {
    const fs::path folder = dir_ / "saves";
    WriteBytes(folder, "a file where the folder should be");
    const std::string path = PathIn(folder);
    {
        ProfileStore store(log_);
        EXPECT_EQ(store.Open(path), Result::InMemoryOnly);
        store.WriteInt("TotalMoney", 6000);
        store.WriteString("Audio", "OFF");
        store.AddInt("TotalMoney", 500);
        EXPECT_EQ(store.ReadInt("TotalMoney"), 6500);
        EXPECT_EQ(store.ReadString("Audio"), "OFF");
        EXPECT_FALSE(store.IsSaved());
        ASSERT_EQ(log_.lines().size(), 1u) << "one line when failing starts, none per failing write";
        EXPECT_TRUE(Mentions(log_.lines()[0], path)) << log_.lines()[0];

        fs::remove(folder);
        fs::create_directory(folder);
        store.WriteInt("SetCar", 2);
        EXPECT_TRUE(store.IsSaved());
        ASSERT_EQ(log_.lines().size(), 2u);
        EXPECT_TRUE(Mentions(log_.lines()[1], "again")) << log_.lines()[1];
    }
    ProfileStore store(log_);
    ASSERT_EQ(store.Open(path), Result::Ok);
    EXPECT_EQ(store.ReadInt("TotalMoney"), 6500);
    EXPECT_EQ(store.ReadString("Audio"), "OFF");
    EXPECT_EQ(store.ReadInt("SetCar"), 2);
}

// A profile that cannot be opened at start-up but appears later: its keys join the ones
// changed meanwhile (which win), unless an erase is pending, which then empties it first.
TEST_F(ProfileStoreTest, ProfileThatBecomesReachableLaterIsMergedOrErased) {
    for (const bool erase : {false, true}) {
        SCOPED_TRACE(erase ? "erase pending" : "merge");
        const fs::path folder = dir_ / (erase ? "erase" : "merge");
        fs::create_directories(folder);
        const std::string path = PathIn(folder);
        {
            ProfileStore store(log_);
            ASSERT_EQ(store.Open(path), Result::Ok);
            store.WriteInt("old", 1);
            store.WriteInt("shared", 1);
        }
        fs::rename(path, path + ".away");
        fs::create_directory(path);  // a folder in the file's place cannot be opened
        {
            ProfileStore store(log_);
            ASSERT_EQ(store.Open(path), Result::InMemoryOnly);
            if (erase) store.EraseAll();
            store.WriteInt("shared", 5);
            fs::remove(path);
            fs::rename(path + ".away", path);
            store.WriteInt("new", 7);
            EXPECT_TRUE(store.IsSaved());
            EXPECT_EQ(store.ReadInt("old", -1), erase ? -1 : 1);
        }
        ProfileStore store(log_);
        ASSERT_EQ(store.Open(path), Result::Ok);
        EXPECT_EQ(store.Contains("old"), !erase);
        EXPECT_EQ(store.ReadInt("shared"), 5);
        EXPECT_EQ(store.ReadInt("new"), 7);
    }
}

TEST_F(ProfileStoreTest, FullDiskKeepsValuesInMemoryAndLogsOnce) {
    const std::string big(1000, 'x');
    int firstUnsaved = -1;
    {
        ProfileStore store(log_);
        ASSERT_EQ(store.Open(Path(), {.maxPageCount = 8}), Result::Ok);
        for (int i = 0; i < 200 && firstUnsaved < 0; ++i) {
            store.WriteString("k" + std::to_string(i), big + std::to_string(i));
            if (!store.IsSaved()) firstUnsaved = i;
        }
        ASSERT_GT(firstUnsaved, 0) << "the page cap never filled the file";
        store.WriteInt("TotalMoney", 6000);
        store.WriteString("k" + std::to_string(firstUnsaved + 1), big);
        for (int i = 0; i <= firstUnsaved; ++i) {
            EXPECT_EQ(store.ReadString("k" + std::to_string(i)), big + std::to_string(i));
        }
        EXPECT_EQ(store.ReadInt("TotalMoney"), 6000);
        EXPECT_FALSE(store.IsSaved());
        ASSERT_EQ(log_.lines().size(), 1u);
        EXPECT_TRUE(Mentions(log_.lines()[0], "full")) << log_.lines()[0];
    }
    ProfileStore store(log_);
    ASSERT_EQ(store.Open(Path()), Result::Ok);
    for (int i = 0; i < firstUnsaved; ++i) EXPECT_TRUE(store.Contains("k" + std::to_string(i))) << i;
    EXPECT_FALSE(store.Contains("k" + std::to_string(firstUnsaved)));
}

TEST_F(ProfileStoreTest, SecondStoreOnTheSameProfileIsRefused) {
    ProfileStore first(log_);
    ASSERT_EQ(first.Open(Path()), Result::Ok);
    first.WriteInt("TotalMoney", 6000);
    StderrLog secondLog(false);
    {
        ProfileStore second(secondLog);
        EXPECT_EQ(second.Open(Path()), Result::Locked);
        second.WriteInt("TotalMoney", 1);  // must never reach the file the first game owns
        second.WriteInt("SetCar", 1);
    }
    ASSERT_EQ(secondLog.lines().size(), 1u);
    EXPECT_TRUE(Mentions(secondLog.lines()[0], "another running game")) << secondLog.lines()[0];

    first.WriteInt("TotalGold", 5);
    first.Close();
    ProfileStore third(log_);
    ASSERT_EQ(third.Open(Path()), Result::Ok);  // Close released the lock
    EXPECT_EQ(third.ReadInt("TotalMoney"), 6000);
    EXPECT_EQ(third.ReadInt("TotalGold"), 5);
    EXPECT_FALSE(third.Contains("SetCar"));
    EXPECT_TRUE(log_.lines().empty());
}

// Sets an environment variable for one scope and restores the old value afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(ProfileStoreTest, DefaultPathPrefersTheEnvironmentOverTheUserDataFolder) {
    {
        ScopedEnv profile("COUNTERSTEER_PROFILE", "/somewhere/else.db");
        EXPECT_EQ(ProfileStore::DefaultPath(), "/somewhere/else.db");
    }
    ScopedEnv profile("COUNTERSTEER_PROFILE", "");
    ScopedEnv data("XDG_DATA_HOME", dir_.string());
    EXPECT_EQ(ProfileStore::DefaultPath(), (dir_ / "Countersteer" / "countersteer" / "profile.db").string());
}

}  // namespace
}  // namespace cs
