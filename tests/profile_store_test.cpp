/*
 * Checks a key-value profile store kept in an SQLite file, both by what it answers while running
 * and by what the file holds afterwards. Many tests write through one store in an inner scope, let
 * its destructor close the file, and open a second store on the same path to see what was really
 * saved. The fixture supplies a fresh folder and a log, and the number of log lines is part of
 * what is checked. Sudden death and missing permissions are played out in forked children that
 * report through a pipe, and a page cap stands in for a full disk.
 */
#include "store/profile_store.h"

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

#include "core/display_options.h"
#include "core/input.h"
#include "core/log.h"
#include "core/quality.h"
#include "core/run_report.h"
#include "core/time.h"
#include "engine/advertising_service.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/font_measurer.h"
#include "engine/scene_manager.h"
#include "engine/ui_pointer.h"
#include "net/url_opener.h"
#include "net/web_client.h"
#include "profile_files.h"

namespace cs {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::RunSql;
using testing::WriteBytes;
using Result = ProfileStore::OpenResult;

bool Mentions(const std::string& line, const std::string& text) { return line.find(text) != std::string::npos; }

// "profile.db.corrupt-YYYYMMDD-HHMMSS"
bool IsAsideName(const std::string& name) {
    const std::string prefix = "profile.db.corrupt-";
    // substr throws when its start lies past the end, so the start is held to the name's length. A
    // name shorter than the 19-character prefix gives an empty stamp and fails the length check
    // below.
    const std::string stamp = name.substr(std::min(name.size(), prefix.size()));
    // The dash passes here so that the separator does not fail the digit test; its place is
    // checked separately. The cast is needed because isdigit is undefined for negative char
    // values.
    const bool digits = std::all_of(stamp.begin(), stamp.end(), [](char c) {
        return c == '-' || std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    // rfind with position 0 is a starts-with test. The length 15 is 8 date digits, a dash and 6
    // time digits, and it is checked before stamp[8] is read.
    return name.rfind(prefix, 0) == 0 && stamp.size() == 15 && stamp[8] == '-' && digits;
}

// Every test gets its own folder, removed afterwards.
class ProfileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is shared by the tests of one process and the process id separates processes
        // running at the same time, so no two tests meet in one folder.
        static int serial = 0;
        dir_ = fs::temp_directory_path() /
               ("countersteer-profile-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        // An earlier process with the same id may have died before its TearDown, so leftovers are
        // cleared before the folder is made.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // Stores that are locals of a test body are already destroyed when this runs, so their files
    // are closed before the folder goes.
    void TearDown() override { fs::remove_all(dir_); }

    std::string PathIn(const fs::path& folder) const { return (folder / "profile.db").string(); }
    std::string Path() const { return PathIn(dir_); }

    // The files that a recovery kept aside in a folder, without their -wal and -shm companions.
    static std::vector<fs::path> AsideFiles(const fs::path& folder) {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            // The companions carry the same stamp as the file they belong to, so counting them
            // would make one recovery look like several.
            if (name.rfind("profile.db.corrupt-", 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm"))
                found.push_back(entry.path());
        }
        return found;
    }

    fs::path dir_;
    // Shared by the stores of one test, so its line count adds up across them. Tests that need a
    // separate count make a StderrLog of their own.
    StderrLog log_{false};
};

TEST_F(ProfileStoreTest, MissingKeysReadAsTheirFallbacksAndReadingCreatesNothing) {
    ProfileStore store(log_);
    ASSERT_EQ(store.Open(Path()), Result::Ok);
    EXPECT_EQ(store.ReadInt("TotalMoney"), 0);
    EXPECT_EQ(store.ReadInt("TrackLevel", 1), 1);
    EXPECT_EQ(store.ReadString("Control"), "");
    EXPECT_EQ(store.ReadString("Audio", "ON"), "ON");
    // The reads above passed fallbacks for these keys; a store that saved a fallback while reading
    // would fail here.
    EXPECT_FALSE(store.Contains("TotalMoney"));
    EXPECT_FALSE(store.Contains("Audio"));
    EXPECT_TRUE(store.IsSaved());
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(ProfileStoreTest, ValuesOfBothTypesSurviveAReopenAndKeepTheirType) {
    using Value = std::variant<int32_t, std::string>;
    // Each entry guards one way a value could change on its trip through SQL: the int limits, text
    // made of digits that must not turn into a number, keys that differ only in case, and quotes
    // that must be stored as data. The "nul" entry passes its length, 3, because a string built
    // from the bare literal would end at the zero byte.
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
        {"unicode", std::string("Gr\xC3\xB6\xC3\x9F"
                                "e")},
        {"nul", std::string("a\0b", 3)},
        {"retyped", std::string("was an int first")},
    };
    {
        ProfileStore store(log_);
        ASSERT_EQ(store.Open(Path()), Result::Ok);
        // The loop then writes text under this same key, so after the reopen the key must read as
        // text and give no trace of the 7.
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
        // Reading a key as the wrong type must give the caller's fallback, not a conversion.
        // Neither 42 nor "fallback" occurs among the stored values, so a fallback cannot be taken
        // for a stored one.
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
        // The erase has to reach the file too: the reopened store below would otherwise find
        // TotalMoney and Audio again.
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
    // SetCar was saved as 0, which is also what ReadInt gives for a missing key, so only Contains
    // can tell that it was saved.
    EXPECT_TRUE(store.Contains("SetCar"));
}

// AddInt clamps the sum instead of wrapping. For example, INT32_MAX - 5 plus 10 would be
// 2147483652 and stays at 2147483647, while -1 plus INT32_MIN would be one below the lowest value
// and stays at INT32_MIN.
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
    // A missing key counts as 0, so adding 5 creates it with 5. The text value below is treated
    // the same way: "abc" plus 3 leaves the int 3 in its place.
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
        // The child leaves by _exit, which skips destructors and exit handlers, so it cannot run
        // the parent's test clean-up. The codes 2, 3 and 4 tell a failed open, an unsaved write
        // and a failed confirmation apart in the parent's message.
        if (store.Open(path) != Result::Ok) ::_exit(2);
        // The count is far beyond the 200 confirmations the parent waits for, so that the kill
        // finds the child still writing.
        for (int32_t i = 0; i < 10'000'000; ++i) {
            const std::string key = "k" + std::to_string(i);
            if (i % 2 == 0) store.WriteInt(key, i * 3 - 7);
            else store.WriteString(key, "v" + std::to_string(i));
            if (!store.IsSaved()) ::_exit(3);
            // The index goes out only after the write returned and was reported saved, so each
            // index the parent reads stands for a write the file must hold.
            if (::write(pipeFds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(4);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    int32_t confirmed = 0;  // writes 0..confirmed-1 returned in the child
    auto readConfirmation = [&] {
        int32_t index = -1;
        // Once the child is dead and the pipe is drained, read returns 0 and this gives false.
        // That works only because the parent closed its own copy of the write end; with it open,
        // the last loop would wait for ever.
        if (::read(pipeFds[0], &index, sizeof index) != static_cast<ssize_t>(sizeof index)) return false;
        EXPECT_EQ(index, confirmed);
        confirmed = index + 1;
        return true;
    };
    while (confirmed < 200 && readConfirmation()) {}
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Confirmations still in the pipe when the child died belong to writes that had returned, so
    // they are counted too.
    while (readConfirmation()) {}
    ::close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended on its own, exit code " << WEXITSTATUS(status);
    ASSERT_GE(confirmed, 200);

    ProfileStore store(log_);
    ASSERT_EQ(store.Open(path), Result::Ok);  // the dead game's lock is gone with it
    // Only confirmed writes are checked. One more may have reached the file before its
    // confirmation was sent, and that is allowed.
    for (int32_t i = 0; i < confirmed; ++i) {
        const std::string key = "k" + std::to_string(i);
        // The fallback INT32_MIN cannot equal i * 3 - 7 for these indexes, so a missing key fails
        // instead of passing by chance.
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
             // The fixed seed gives the same bytes on every run, so a failure can be repeated.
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
                 // The inner scope closes the store before the bytes are read, so the damage is
                 // done to a complete file that no store holds open.
                 StderrLog log(false);
                 ProfileStore store(log);
                 store.Open(file.string());
                 store.WriteInt("TotalMoney", 6000);
             }
             std::string bytes = ReadBytes(file);
             ASSERT_GE(bytes.size(), 8192u);
             // Overwrites bytes 4096 to 8191 and leaves the start of the file alone. The database
             // header stays intact, so the file still looks like a profile and the damage has to
             // be found further in.
             std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xA5');
             WriteBytes(file, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a folder to itself, so the search for kept files below can expect exactly
        // one.
        const fs::path folder = dir_ / c.name;
        fs::create_directories(folder);
        const std::string path = PathIn(folder);
        c.make(path);
        // Taken before the store opens the path, as the measure for the copy that is kept aside.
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

        // The fresh profile must itself be valid: it opens normally with the value just written,
        // and the log still holds the single line from the recovery.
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
    // The profile's parent is now a plain file, so no path below it can be created.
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
        // Three changes were made while saving was impossible, and they must not add to the line
        // that Open logged.
        ASSERT_EQ(log_.lines().size(), 1u) << "one line when failing starts, none per failing write";
        EXPECT_TRUE(Mentions(log_.lines()[0], path)) << log_.lines()[0];

        fs::remove(folder);
        fs::create_directory(folder);
        // Nothing reopens the store by hand: this write finds the folder usable and saves
        // everything held so far, including the 6000 + 500 = 6500 and the Audio value from before
        // the repair. There was no earlier profile at this path, so the values in memory are the
        // ones to keep.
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

// Runs `body` in a child process and returns the text it reports. When the tests run as root,
// which no permission stops, the child first becomes the unprivileged user "nobody", owner of
// `folder`, so that a folder it makes read-only is read-only to it; "no child" when it cannot.
std::string ReportFromChildWithoutRoot(const fs::path& folder, const std::function<std::string()>& body) {
    constexpr uid_t kNobody = 65534;
    // Only root can give files away, so the owner is changed here in the parent, before the child
    // drops its rights. Without it the child could not write to the profile it is meant to work
    // on.
    if (::geteuid() == 0) {
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            ::chown(entry.path().c_str(), kNobody, kNobody);
        ::chown(folder.c_str(), kNobody, kNobody);
    }
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "no child";
    const pid_t child = ::fork();
    if (child < 0) return "no child";
    if (child == 0) {
        ::close(pipeFds[0]);
        // The group is changed first, because a process that has given up the root user may no
        // longer change its group.
        const bool dropped = ::geteuid() != 0 || (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0);
        const std::string report = dropped ? body() : "no child";
        const bool sent = ::write(pipeFds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string report;
    char buffer[256];
    // Collects the report in pieces of up to 256 bytes until the child's end of the pipe closes.
    // Reading comes before waitpid because a report larger than the pipe's buffer would block the
    // child while the parent waited for it to exit.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    ::waitpid(child, nullptr, 0);
    // A child that died before writing gives an empty text, which the caller must treat as a
    // failure.
    return report;
}

// A profile that exists but cannot be read at start-up: the game runs on a stand-in and seeds
// it as on a first start (the garage's money, the default language). When the folder turns
// writable (or the file comes back), the saved values stay and replace the stand-in's, which
// never reach the file, nor does an erase made on the stand-in.
TEST_F(ProfileStoreTest, ProfileUnreadableAtStartIsNeverWrittenOverWhenItComesBack) {
    // begin breaks access to an existing profile and end restores it. Both run inside the child,
    // around the life of one store.
    struct Outage {
        const char* name;
        std::function<void(const fs::path&file)> begin, end;
    };
    const Outage outages[] = {
        {"a read-only folder",
         [](const fs::path& file) {
             // The file itself keeps its permissions; what fails is creating anything beside it in
             // the folder.
             fs::permissions(file.parent_path(), fs::perms::owner_write, fs::perm_options::remove);
         },
         [](const fs::path& file) {
             fs::permissions(file.parent_path(), fs::perms::owner_write, fs::perm_options::add);
         }},
        // As on a full disk, where the -shm SQLite needs beside the file cannot be made.
        {"no -shm can be made",
         [](const fs::path& file) { fs::create_symlink("/nonexistent/shm", file.string() + "-shm"); },
         [](const fs::path& file) { fs::remove(file.string() + "-shm"); }},
        {"a folder in the file's place",
         [](const fs::path& file) {
             fs::rename(file, file.string() + ".away");
             fs::create_directory(file);
         },
         [](const fs::path& file) {
             fs::remove(file);
             fs::rename(file.string() + ".away", file);
         }},
    };
    for (const Outage& outage : outages) {
        for (const bool erase : {false, true}) {
            SCOPED_TRACE(std::string(outage.name) + (erase ? ", an erase on the stand-in" : ""));
            const fs::path folder = dir_ / (std::string(outage.name) + (erase ? " erase" : ""));
            fs::create_directories(folder);
            const std::string path = PathIn(folder);
            {
                ProfileStore store(log_);
                ASSERT_EQ(store.Open(path), Result::Ok);
                // The saved 123456 and 0 differ from the 6000 and 1 that the child seeds, so the
                // report shows which side won.
                store.WriteInt("TotalMoney", 123456);
                store.WriteInt("Language", 0);
            }
            const std::string report = ReportFromChildWithoutRoot(folder, [&] {
                StderrLog log(false);
                ProfileStore store(log);
                outage.begin(path);
                std::string seen = store.Open(path) == Result::InMemoryOnly ? "stand-in" : "opened";
                if (erase) store.EraseAll();
                if (!store.Contains("TotalMoney")) store.WriteInt("TotalMoney", 6000);
                if (!store.Contains("Language")) store.WriteInt("Language", 1);
                store.AddInt("TotalMoney", -3000);  // a car bought with the stand-in's money
                outage.end(path);
                store.WriteInt("SetCar", 2);  // made from the stand-in too: the file wins
                seen += " saved=" + std::to_string(store.IsSaved()) +
                        " TotalMoney=" + std::to_string(store.ReadInt("TotalMoney")) +
                        " Language=" + std::to_string(store.ReadInt("Language", -1)) +
                        " SetCar=" + std::to_string(store.ReadInt("SetCar", -1));
                store.WriteInt("SetCar", 3);  // from here on, writes are saved as always
                for (const std::string& line : log.lines()) seen += "\n" + line;
                return seen;
            });
            if (report == "no child") GTEST_SKIP() << "cannot run a child without root's privileges";
            // to_string turns the bool into 1. The saved money and language are back in memory,
            // and SetCar shows its fallback because the file never held it.
            EXPECT_TRUE(report.starts_with("stand-in saved=1 TotalMoney=123456 Language=0 SetCar=-1\n")) << report;
            EXPECT_TRUE(Mentions(report, "cannot open " + path)) << report;
            EXPECT_TRUE(Mentions(report, "saved values replace the ones this run set without them")) << report;
            // Each log line was added with a newline in front, so two newlines mean exactly two
            // lines.
            EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 2) << "one line when failing, one when back";

            // Opens the file again from the parent: the original values remain, and the only
            // change from the child is the SetCar 3 written after the return.
            ProfileStore store(log_);
            ASSERT_EQ(store.Open(path), Result::Ok);
            EXPECT_EQ(store.ReadInt("TotalMoney"), 123456);
            EXPECT_EQ(store.ReadInt("Language", -1), 0);
            EXPECT_EQ(store.ReadInt("SetCar"), 3);
        }
    }
}

TEST_F(ProfileStoreTest, FullDiskKeepsValuesInMemoryAndLogsOnce) {
    const std::string big(1000, 'x');
    int firstUnsaved = -1;
    {
        ProfileStore store(log_);
        // Eight pages of SQLite's usual 4096 bytes are 32 KiB, while 200 values of about 1000
        // bytes need some 200 KB, so the cap is reached long before the loop runs out.
        ASSERT_EQ(store.Open(Path(), {.maxPageCount = 8}), Result::Ok);
        for (int i = 0; i < 200 && firstUnsaved < 0; ++i) {
            store.WriteString("k" + std::to_string(i), big + std::to_string(i));
            if (!store.IsSaved()) firstUnsaved = i;
        }
        // Still -1 means the cap was never met, and 0 would mean that not even one value fitted,
        // leaving nothing to look for in the file later.
        ASSERT_GT(firstUnsaved, 0) << "the page cap never filled the file";
        store.WriteInt("TotalMoney", 6000);
        store.WriteString("k" + std::to_string(firstUnsaved + 1), big);
        // The range includes firstUnsaved itself: the value that did not fit must still be
        // readable from memory.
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
    // The value that did not fit lived only in the first store's memory and is gone with it.
    EXPECT_FALSE(store.Contains("k" + std::to_string(firstUnsaved)));
}

// A purchase is a batch: the charge and the grant reach the file together, and a disk that
// fills keeps both out of it (and both in memory) rather than one.
TEST_F(ProfileStoreTest, ABatchReachesTheFileWholeOrNotAtAll) {
    {
        ProfileStore store(log_);
        ASSERT_EQ(store.Open(Path()), Result::Ok);
        store.WriteInt("TotalMoney", 6000);
        // Both charges on the same key count: 6000 - 3000 - 500 = 2500, saved together with the
        // car and the text.
        store.Commit(ProfileBatch()
                         .AddInt("TotalMoney", -3000)
                         .SetInt("Car1", 1)
                         .AddInt("TotalMoney", -500)
                         .SetString("Last", "car 1"));
        EXPECT_EQ(store.ReadInt("TotalMoney"), 2500);
        EXPECT_TRUE(store.IsSaved());
    }
    {
        ProfileStore store(log_);
        ASSERT_EQ(store.Open(Path(), {.maxPageCount = 8}), Result::Ok);
        EXPECT_EQ(store.ReadInt("TotalMoney"), 2500);
        EXPECT_EQ(store.ReadInt("Car1"), 1);
        EXPECT_EQ(store.ReadString("Last"), "car 1");
        const std::string big(1000, 'x');
        for (int i = 0; i < 200 && store.IsSaved(); ++i) store.WriteString("k" + std::to_string(i), big);
        ASSERT_FALSE(store.IsSaved()) << "the page cap never filled the file";
        // Memory takes the whole batch, 2500 - 2000 = 500 and the car, though the file can take
        // neither. The reopened file below must show 2500 and no Car2, not a charge without its
        // car.
        store.Commit(ProfileBatch().AddInt("TotalMoney", -2000).SetInt("Car2", 1));
        EXPECT_EQ(store.ReadInt("TotalMoney"), 500);
        EXPECT_EQ(store.ReadInt("Car2"), 1);
        EXPECT_FALSE(store.IsSaved());
    }
    ProfileStore store(log_);
    ASSERT_EQ(store.Open(Path()), Result::Ok);
    EXPECT_EQ(store.ReadInt("TotalMoney"), 2500);
    EXPECT_FALSE(store.Contains("Car2"));
}

// The browser copies the profile to IndexedDB on this call: a write that reached the file
// without it would be lost with the tab, and one kept in memory has nothing to copy.
TEST_F(ProfileStoreTest, OnCommitFollowsEveryWriteThatReachedTheFileAndNoOther) {
    int commits = 0;
    ProfileStore store(log_);
    store.SetOnCommit([&] { ++commits; });
    ASSERT_EQ(store.Open(Path(), {.maxPageCount = 8}), Result::Ok);
    // Opening may call the callback as well, so the counts below are taken from here and do not
    // depend on how often it does.
    const int atOpen = commits;
    store.WriteInt("TotalMoney", 6000);
    store.WriteString("Name", "Hatch");
    store.AddInt("TotalMoney", 5);
    EXPECT_EQ(commits - atOpen, 3);
    store.EraseAll();
    // The erase counts as a single commit, however many keys it removes.
    EXPECT_EQ(commits - atOpen, 4);

    const std::string big(1000, 'x');
    int saved = commits;
    for (int i = 0; i < 200 && store.IsSaved(); ++i) {
        // Noted before each write, so when the loop ends on the write that failed, saved is the
        // count just before it. Neither that write nor the one to TotalGold may raise it.
        saved = commits;
        store.WriteString("k" + std::to_string(i), big);
    }
    ASSERT_FALSE(store.IsSaved()) << "the page cap never filled the file";
    store.WriteInt("TotalGold", 1);  // the disk is still full: memory only
    EXPECT_EQ(commits, saved) << "a write kept in memory asked for a copy";

    store.Close();
    EXPECT_EQ(commits, saved + 1) << "closing folds the WAL into the file: one more copy";

    ProfileStore memory(log_);
    memory.SetOnCommit([&] { ++commits; });
    // A store in memory has no file, so its write must leave the shared counter alone.
    memory.OpenInMemory();
    memory.WriteInt("TotalMoney", 1);
    EXPECT_EQ(commits, saved + 1);
}

TEST_F(ProfileStoreTest, SecondStoreOnTheSameProfileIsRefused) {
    ProfileStore first(log_);
    ASSERT_EQ(first.Open(Path()), Result::Ok);
    first.WriteInt("TotalMoney", 6000);
    // The refusal is logged apart from the first store, whose log must still be empty at the end.
    StderrLog secondLog(false);
    {
        ProfileStore second(secondLog);
        EXPECT_EQ(second.Open(Path()), Result::Locked);
        // A refused store still accepts writes, but keeps them to itself.
        second.WriteInt("TotalMoney", 1);  // must never reach the file the first game owns
        second.WriteInt("SetCar", 1);
    }
    ASSERT_EQ(secondLog.lines().size(), 1u);
    EXPECT_TRUE(Mentions(secondLog.lines()[0], "another running game")) << secondLog.lines()[0];

    // The refused store has been destroyed by now, and its clean-up must not have taken the lock
    // or the files from under the first one.
    first.WriteInt("TotalGold", 5);
    first.Close();
    ProfileStore third(log_);
    ASSERT_EQ(third.Open(Path()), Result::Ok);  // Close released the lock
    EXPECT_EQ(third.ReadInt("TotalMoney"), 6000);
    EXPECT_EQ(third.ReadInt("TotalGold"), 5);
    EXPECT_FALSE(third.Contains("SetCar"));
    EXPECT_TRUE(log_.lines().empty());
}

// Another game reaching the same file by another path must meet the same lock: two writers
// would each keep their own -wal beside their own name and lose each other's changes.
TEST_F(ProfileStoreTest, SecondStoreIsRefusedByWhateverPathItReachesTheFile) {
    ProfileStore first(log_);
    ASSERT_EQ(first.Open(Path()), Result::Ok);
    first.WriteInt("TotalMoney", 6000);
    const fs::path links = dir_ / "links";
    fs::create_directories(links);
    fs::create_symlink(Path(), links / "symlink.db");
    fs::create_hard_link(Path(), links / "hardlink.db");
    fs::create_directory_symlink(dir_, links / "folder");
    // The hard link is the hardest of these: it is a full name of the file in another folder, so
    // resolving paths would not show that it is the same file. The last entry keeps its "." part
    // and so differs from the first store's path only as text.
    const std::pair<const char*, fs::path> names[] = {
        {"a symbolic link to the file", links / "symlink.db"},
        {"a hard link to the file", links / "hardlink.db"},
        {"a symbolic link to its folder", links / "folder" / "profile.db"},
        {"another spelling", dir_ / "." / "profile.db"},
    };
    for (const auto& [how, name] : names) {
        SCOPED_TRACE(how);
        StderrLog secondLog(false);
        {
            ProfileStore second(secondLog);
            EXPECT_EQ(second.Open(name.string()), Result::Locked);
            second.WriteInt("TotalMoney", 1);
        }
        ASSERT_EQ(secondLog.lines().size(), 1u);
        EXPECT_TRUE(Mentions(secondLog.lines()[0], "another running game")) << secondLog.lines()[0];
    }
    // Written after the four refusals, to show that the first store can still save once the others
    // have come and gone.
    first.WriteInt("car3_buy", 1);  // a purchase the other games must not lose
    first.Close();
    ProfileStore store(log_);
    // Opened by the hard link, which works now that the lock is free, and which must lead to the
    // same values.
    ASSERT_EQ(store.Open((links / "hardlink.db").string()), Result::Ok);
    EXPECT_EQ(store.ReadInt("TotalMoney"), 6000);
    EXPECT_EQ(store.ReadInt("car3_buy"), 1);
    EXPECT_TRUE(log_.lines().empty());
}

// Another program's database of the same name left its -wal beside a valid profile. Read with
// it, the profile looks foreign; the three files go aside together, as they were, and the
// profile file kept aside still holds the player's values.
TEST_F(ProfileStoreTest, StrayWalOfAnotherDatabaseGoesAsideWithTheFileUnfolded) {
    {
        ProfileStore store(log_);
        ASSERT_EQ(store.Open(Path()), Result::Ok);
        store.WriteInt("TotalMoney", 123456);
    }
    // The copy below also depends on this, because fs::copy_file fails when its target already
    // exists.
    ASSERT_FALSE(fs::exists(Path() + "-wal")) << "a clean close leaves no -wal of its own";
    const fs::path other = dir_ / "other" / "profile.db";
    fs::create_directories(other.parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
    // Closing the last connection normally folds the -wal into the database and deletes it. This
    // setting leaves the file behind so that it can be copied.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    EXPECT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode = WAL; CREATE TABLE scores(name, points);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)"
                           "INSERT INTO scores SELECT 'player' || i, i FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    fs::copy_file(other.string() + "-wal", Path() + "-wal");
    // Both files are read before the store opens them, since SQLite could otherwise change them by
    // folding one into the other.
    const std::string profileBytes = ReadBytes(Path());
    const std::string walBytes = ReadBytes(Path() + "-wal");

    {
        ProfileStore store(log_);
        ASSERT_EQ(store.Open(Path()), Result::Recovered);
        EXPECT_FALSE(store.Contains("TotalMoney"));
    }
    const std::vector<fs::path> aside = AsideFiles(dir_);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(aside[0]) == profileBytes) << "the profile kept aside must be the bytes that were there";
    EXPECT_TRUE(ReadBytes(aside[0].string() + "-wal") == walBytes);
    // No -shm was copied here; one appears when the database is opened with its -wal, and it has
    // to move aside with the other two.
    EXPECT_TRUE(fs::exists(aside[0].string() + "-shm"));

    const fs::path alone = dir_ / "alone" / "profile.db";
    fs::create_directories(alone.parent_path());
    // The kept file is copied without its -wal, and read alone it is a valid profile again, so the
    // player's money can still be recovered.
    fs::copy_file(aside[0], alone);
    ProfileStore kept(log_);
    ASSERT_EQ(kept.Open(alone.string()), Result::Ok);
    EXPECT_EQ(kept.ReadInt("TotalMoney"), 123456);
}

// The -wal file of a long run stays near kWalCheckpointPages pages instead of SQLite's 4 MiB,
// and a scene load folds it into the main file: a copy of that file alone holds every value.
TEST_F(ProfileStoreTest, WalStaysSmallAndASceneLoadFoldsItIntoTheFile) {
    ProfileStore store(log_);
    ASSERT_EQ(store.Open(Path()), Result::Ok);
    uintmax_t largest = 0;
    for (int32_t i = 0; i < 3000; ++i) {
        // Only 64 keys are written again and again, so the data stays small while the 3000 commits
        // would make an unchecked -wal grow.
        store.WriteInt("Speed" + std::to_string(i % 64), i);
        // Measured while the store is open, on every 50th write, because the file is gone after a
        // clean close.
        if (i % 50 == 0) largest = std::max(largest, fs::file_size(Path() + "-wal"));
    }
    EXPECT_TRUE(store.IsSaved());
    // The limit is 1.25 MiB, 1310720 bytes, well under the 4 MiB named above.
    EXPECT_LE(largest, 1280u * 1024) << "the largest -wal seen, in bytes";

    Engine engine(store, log_);
    engine.scenes().SetBuildList({{"A", [](SceneBuilder&) {}}, {"B", [](SceneBuilder&) {}}});
    engine.scenes().LoadScene(0);
    // Written between two scene loads, so it is the second load that must bring it into the main
    // file.
    store.WriteInt("TotalMoney", 42);
    engine.scenes().LoadScene(1);
    const fs::path alone = dir_ / "alone" / "profile.db";
    fs::create_directories(alone.parent_path());
    // The store is still open and the copy leaves its -wal behind, so a value that had not been
    // folded in would be missing from the copy.
    fs::copy_file(Path(), alone);
    ProfileStore copy(log_);
    ASSERT_EQ(copy.Open(alone.string()), Result::Ok);
    EXPECT_EQ(copy.ReadInt("TotalMoney"), 42);
    // 45 * 64 + 63 = 2943, and the next such index, 3007, is past the loop's end.
    EXPECT_EQ(copy.ReadInt("Speed63"), 2943);  // the last i with i % 64 == 63
}

// Sets an environment variable for one scope and restores the old value afterwards.
class ScopedEnv {
public:
    // The name is kept as a pointer, not copied, so it must outlive this object; the callers here
    // pass literals.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be valid after the variable changes.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    // Holds no value when the variable was not set, so the destructor removes it then instead of
    // leaving it set but empty.
    std::optional<std::string> old_;
};

TEST_F(ProfileStoreTest, DefaultPathPrefersTheEnvironmentOverTheUserDataFolder) {
    {
        // The inner scope restores the variable before the second half of the test sets it again.
        ScopedEnv profile("COUNTERSTEER_PROFILE", "/somewhere/else.db");
        EXPECT_EQ(ProfileStore::DefaultPath(), "/somewhere/else.db");
    }
    ScopedEnv profile("COUNTERSTEER_PROFILE", "");
    ScopedEnv data("XDG_DATA_HOME", dir_.string());
    EXPECT_EQ(ProfileStore::DefaultPath(), (dir_ / "Countersteer" / "countersteer" / "profile.db").string());
}

}  // namespace
}  // namespace cs
