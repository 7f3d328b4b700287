// The game started on whatever may lie where its profile should be: it always starts, keeps
// anything that is not a profile aside as it was, and starts a fresh profile in its place.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "profile_files.h"
#include "test_paths.h"

namespace cs {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::RunSql;
using testing::WriteBytes;

// Runs the game headless on `profile` with `script` on its standard input; returns its exit
// code, its output in `output`.
int RunGame(const fs::path& profile, const std::string& script, std::string& output) {
    const std::string command = "printf '" + script + "' | timeout 300 " + testing::GameBinary() +
                                " --headless --profile '" + profile.string() + "' --script - 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    output.clear();
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    return WEXITSTATUS(pclose(pipe));
}

// Leaves out the -wal and -shm companions, so one recovery counts as one entry however many files
// moved with it.
std::vector<fs::path> AsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("profile.db.corrupt-", 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm"))
            found.push_back(entry.path());
    }
    return found;
}

// What the bad file held, to compare with what was kept aside ("" for what is not a file).
std::string Contents(const fs::path& path) {
    // symlink_status does not follow links, so a dangling link gives "" instead of an error. The
    // type check also keeps ReadBytes away from a named pipe, where opening for reading would
    // block until a writer came.
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(path, ec)) ? ReadBytes(path) : std::string();
}

// Gives a database the id, version and table of a profile, so a case built on it differs from a
// good one just by the row it adds. A column of type ANY in a STRICT table keeps the type
// inserted: 1.5 stays a real and x'00ff' a blob.
constexpr const char* kOurs =
    "PRAGMA application_id = 1129533510; PRAGMA user_version = 1;"
    "CREATE TABLE profile(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, "
    "WITHOUT ROWID;";

class ProfileBadFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("countersteer-bad-file-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // A real profile, folded into one file by an orderly quit, to cut short.
        std::string output;
        const fs::path played = dir_ / "played" / "profile.db";
        ASSERT_EQ(RunGame(played, "scene 0\\nframes 2\\nclick setting_btn\\nframes 2\\n", output), 0) << output;
        profile_ = ReadBytes(played);
        // With at least 8192 bytes the fixed cuts, up to 4096, really shorten the profile; substr
        // would hand back a smaller one whole.
        ASSERT_GE(profile_.size(), 8192u);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    std::string profile_;
};

TEST_F(ProfileBadFileTest, EveryBadFileStartsTheGameAndWhatIsNotAProfileIsKeptAside) {
    enum class Expect { Aside, Profile, Either, InMemory };
    struct Case {
        std::string name;
        Expect expect;
        std::function<void(const fs::path&)> make;
    };
    auto truncated = [this](size_t size) {
        return [this, size](const fs::path& file) { WriteBytes(file, profile_.substr(0, size)); };
    };
    std::vector<Case> cases = {
        {"an empty file", Expect::Profile, [](const fs::path& file) { WriteBytes(file, ""); }},
        {"one byte", Expect::Aside, [](const fs::path& file) { WriteBytes(file, "S"); }},
        {"random bytes", Expect::Aside,
         [](const fs::path& file) {
             std::mt19937 random(11);
             std::string bytes(10000, '\0');
             for (char& byte : bytes) byte = static_cast<char>(random());
             WriteBytes(file, bytes);
         }},
        {"a text file", Expect::Aside, [](const fs::path& file) { WriteBytes(file, "TotalMoney=999999\n"); }},
        {"another program's database", Expect::Aside,
         [](const fs::path& file) {
             RunSql(file, "CREATE TABLE scores(name, points); INSERT INTO scores VALUES('a', 1);");
         }},
        // A folder, like a read-only one, is an outage: the game runs on in-memory values.
        {"a folder", Expect::InMemory, [](const fs::path& file) { fs::create_directories(file / "inside"); }},
        {"a named pipe", Expect::Aside, [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
        // A device (--profile /dev/null asks for no profile) is the machine's: never renamed or
        // replaced, the game runs on in-memory values. Made with mknod, so only as root.
        // The target may sit on a drive that is not mounted: never written over, the game runs
        // on in-memory values.
        {"a dangling link", Expect::InMemory,
         [](const fs::path& file) { fs::create_symlink(file.parent_path() / "gone" / "profile.db", file); }},
        {"a stray -wal of another database", Expect::Aside,
         [this](const fs::path& file) {
             WriteBytes(file, profile_);
             const fs::path other = file.parent_path() / "other.db";
             RunSql(other, "PRAGMA journal_mode = WAL; CREATE TABLE t(x); INSERT INTO t VALUES(1);");
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
             sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
             sqlite3_exec(db, "PRAGMA journal_mode = WAL; INSERT INTO t VALUES(2);", nullptr, nullptr, nullptr);
             fs::copy_file(other.string() + "-wal", file.string() + "-wal");
             sqlite3_close(db);
         }},
        {"a real number for a value", Expect::Aside,
         [](const fs::path& file) {
             RunSql(file, std::string(kOurs) + "INSERT INTO profile VALUES('TotalMoney', 1.5);");
         }},
        {"a blob for a value", Expect::Aside,
         [](const fs::path& file) {
             RunSql(file, std::string(kOurs) + "INSERT INTO profile VALUES('TotalMoney', x'00ff');");
         }},
        {"a number past 32 bits", Expect::Aside,
         [](const fs::path& file) {
             RunSql(file, std::string(kOurs) + "INSERT INTO profile VALUES('TotalMoney', 9000000000);");
         }},
        // A key of the other type is a profile: its reader gets the fallback.
        {"a text where a number belongs", Expect::Profile,
         [](const fs::path& file) {
             RunSql(file, std::string(kOurs) + "INSERT INTO profile VALUES('Energy', 'lots');");
         }},
    };
    if (::geteuid() == 0)
        cases.push_back({"a character device", Expect::InMemory, [](const fs::path& file) {
                             ASSERT_EQ(::mknod(file.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
                         }});
    // A profile cut anywhere is kept aside: one that lost only its last byte used to open whole
    // with TotalMoney changed (SQLite reads a short last page as zeros).
    for (size_t size : {size_t{1}, size_t{50}, size_t{100}, size_t{4095}, size_t{4096}, profile_.size() / 2 + 7,
                        profile_.size() - 4096, profile_.size() - 1})
        cases.push_back({"the profile cut at " + std::to_string(size) + " bytes", Expect::Aside, truncated(size)});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / ("case" + std::to_string(&c - cases.data()));
        fs::create_directories(folder);
        const fs::path path = folder / "profile.db";
        c.make(path);
        const std::string original = Contents(path);
        const fs::file_type kept = fs::symlink_status(path).type();

        std::string output;
        ASSERT_EQ(RunGame(path, "scene 0\\nframes 2\\n", output), 0) << output;
        const std::vector<fs::path> aside = AsideFiles(folder);
        switch (c.expect) {
            case Expect::Aside:
                ASSERT_EQ(aside.size(), 1u) << output;
                EXPECT_NE(output.find("kept it as"), std::string::npos) << output;
                EXPECT_TRUE(Contents(aside[0]) == original) << "the bad bytes must be kept as they were";
                break;
            case Expect::Profile: EXPECT_TRUE(aside.empty()) << output; break;
            case Expect::Either:
                if (!aside.empty()) {
                    EXPECT_TRUE(Contents(aside[0]) == original);
                }
                break;
            case Expect::InMemory:
                EXPECT_TRUE(aside.empty()) << output;
                EXPECT_EQ(fs::symlink_status(path).type(), kept) << "what stands there is left as it was";
                break;
        }
        // The next start opens what the first left, quietly, and the garage's seed is there.
        ASSERT_EQ(RunGame(path, "scene 0\\nframes 1\\nexpect key:TotalMoney 6000\\n", output), 0) << output;
        EXPECT_EQ(AsideFiles(folder).size(), aside.size()) << output;
        if (c.expect != Expect::InMemory) {
            EXPECT_EQ(output.find("profile:"), std::string::npos) << output;
        }
    }
}

}  // namespace
}  // namespace cs
