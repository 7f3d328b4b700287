// countersteer_kill_trial: a game writing a stream of values to its profile is killed with
// SIGKILL at a random moment, again and again on the same file; after each kill the file
// must pass SQLite's integrity check, open as a profile (not be moved aside), and hold every
// write that had returned. Prints the trials, the failures and the writes acknowledged;
// exits 1 when any trial failed.
//
// With --purchases it runs the purchase trials instead (tools/purchase_trial.h): a game
// running a loop of every kind of sale, claim and run pay, killed right after each write, at
// N random moments, and on a disk that fills at each write; after each the profile must hold
// one of the loop's whole states.
//
//   countersteer_kill_trial [--purchases] [--trials N] [--seed S] [--max-delay-ms M] [--dir PATH]
//     --trials N        kills to make (default 1000)
//     --seed S          seed of the kill moments (default 1)
//     --max-delay-ms M  the kill comes 0..M ms after the game's first write returned, or
//                       after its start for one kill in five (default 30)
//     --dir PATH        folder of the profile (default a new one under /tmp, removed after)
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/log.h"
#include "store/profile_store.h"
#include "tools/purchase_trial.h"

namespace {

namespace fs = std::filesystem;
using cs::ProfileStore;

// Step i writes Counter<i % kCounters> = i, then Last = "<i>"; both returned means step i is
// acknowledged.
constexpr int kCounters = 64;

std::string CounterKey(int32_t slot) { return "Counter" + std::to_string(slot); }

// The game: continues the stream from what the profile holds and reports each step on `fd`.
[[noreturn]] void RunWriter(const std::string& path, int fd) {
    cs::StderrLog log(false);
    ProfileStore store(log);
    if (store.Open(path) != ProfileStore::OpenResult::Ok) ::_exit(2);
    for (int32_t i = store.ReadInt("Seq", 0) + 1; i < INT32_MAX; ++i) {
        store.WriteInt(CounterKey(i % kCounters), i);
        store.WriteString("Last", std::to_string(i));
        store.WriteInt("Seq", i);
        if (!store.IsSaved()) ::_exit(3);
        if (::write(fd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(4);
    }
    ::_exit(0);
}

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open";
    }
    std::string result;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            if (!result.empty()) result += "; ";
            result += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
    } else {
        result = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

struct Trial {
    int32_t acknowledged = 0;  // steps reported in this trial
    std::string failure;       // empty when the trial held
};

// The newest acknowledged step of each counter slot, kept across trials.
using Acknowledged = std::vector<int32_t>;

// `afterFirstStep`: the delay counts from the game's first returned step, else from its start
// (a kill while it opens the profile).
Trial RunTrial(const std::string& path, int delayMicros, bool afterFirstStep, Acknowledged& acked, int32_t& lastAcked) {
    Trial trial;
    int fds[2];
    if (::pipe(fds) != 0) return {0, "pipe failed"};
    const pid_t child = ::fork();
    if (child < 0) return {0, "fork failed"};
    if (child == 0) {
        ::close(fds[0]);
        RunWriter(path, fds[1]);
    }
    ::close(fds[1]);
    int32_t step = 0;
    auto acknowledge = [&] {
        if (::read(fds[0], &step, sizeof step) != static_cast<ssize_t>(sizeof step)) return false;
        acked[static_cast<size_t>(step % kCounters)] = step;
        lastAcked = step;
        ++trial.acknowledged;
        return true;
    };
    if (afterFirstStep) acknowledge();
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    while (acknowledge()) {}
    ::close(fds[0]);
    if (!WIFSIGNALED(status))
        return {trial.acknowledged, "the game ended on its own, code " + std::to_string(WEXITSTATUS(status))};
    if (!fs::exists(path)) return trial;  // killed before it created the file

    const std::string integrity = IntegrityCheck(path);
    if (integrity != "ok") return {trial.acknowledged, "integrity check: " + integrity};
    cs::StderrLog log(false);
    ProfileStore store(log);
    if (store.Open(path) != ProfileStore::OpenResult::Ok)
        return {trial.acknowledged, "the profile did not open as it was"};
    const int32_t seq = store.ReadInt("Seq", 0);
    if (seq < lastAcked)
        return {trial.acknowledged, "Seq " + std::to_string(seq) + " < acknowledged " + std::to_string(lastAcked)};
    const std::string last = store.ReadString("Last", "0");
    if (std::atoll(last.c_str()) < lastAcked)
        return {trial.acknowledged, "Last " + last + " < acknowledged " + std::to_string(lastAcked)};
    for (int slot = 0; slot < kCounters; ++slot) {
        const int32_t stored = store.ReadInt(CounterKey(slot), 0);
        if (stored < acked[static_cast<size_t>(slot)])
            return {trial.acknowledged, CounterKey(slot) + " " + std::to_string(stored) + " < acknowledged " +
                                            std::to_string(acked[static_cast<size_t>(slot)])};
    }
    return trial;
}

long Argument(int argc, char** argv, const char* name, long fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::strtol(argv[i + 1], nullptr, 10);
    return fallback;
}

int RunPurchaseTrials(const fs::path& dir, long trials, long seed, long maxDelayMs, bool removeDir) {
    namespace pl = cs::purchase_loop;
    const long steps = static_cast<long>(pl::Steps().size());
    const pl::Trials each = pl::KillAfterEachWrite(dir / "each");
    const pl::Trials random =
        pl::KillAtRandom(dir / "random", trials, static_cast<uint32_t>(seed), static_cast<int>(maxDelayMs * 1000));
    const pl::Trials full = pl::FillTheDiskAtEachWrite(dir / "full");
    std::printf("purchase kill trial: a loop of %ld sales, claims and run pays\n", steps);
    std::printf("  killed after each write: %ld trials, %ld failures\n", each.trials, each.failures);
    std::printf("  killed at random: %ld trials (%ld inside the loop), %ld failures\n", random.trials, random.midway,
                random.failures);
    std::printf("  disk full at each write: %ld trials, %ld failures\n", full.trials, full.failures);
    pl::Trials all;
    for (const pl::Trials* t : {&each, &random, &full}) all.Merge(*t);
    for (const std::string& f : all.failed) std::printf("  failed: %s\n", f.c_str());
    if (removeDir) fs::remove_all(dir);
    return all.failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const long trials = Argument(argc, argv, "--trials", 1000);
    const long seed = Argument(argc, argv, "--seed", 1);
    const long maxDelayMs = std::max(1L, Argument(argc, argv, "--max-delay-ms", 30));
    fs::path dir;
    bool removeDir = true;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--dir") == 0) dir = argv[i + 1], removeDir = false;
    if (dir.empty()) dir = fs::temp_directory_path() / ("countersteer-kill-trial-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "profile.db").string();

    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--purchases") == 0)
            return RunPurchaseTrials(dir, trials, seed, maxDelayMs, removeDir);

    std::mt19937 random(static_cast<uint32_t>(seed));
    std::uniform_int_distribution<int> delay(0, static_cast<int>(maxDelayMs * 1000));
    Acknowledged acked(kCounters, 0);
    int32_t lastAcked = 0;
    long failures = 0, quiet = 0;
    long long writes = 0;
    for (long t = 0; t < trials; ++t) {
        // One kill in five may land while the game opens its profile.
        const bool afterFirstStep = random() % 5 != 0;
        const Trial trial = RunTrial(path, delay(random), afterFirstStep, acked, lastAcked);
        writes += trial.acknowledged;
        if (trial.acknowledged == 0) ++quiet;
        if (!trial.failure.empty()) {
            ++failures;
            std::printf("trial %ld failed: %s\n", t + 1, trial.failure.c_str());
        }
    }
    std::printf(
        "kill trial: %ld trials, %ld failures, %lld steps acknowledged (3 writes each), "
        "%ld kills before the first step returned\n",
        trials, failures, writes, quiet);
    if (removeDir) fs::remove_all(dir);
    return failures == 0 ? 0 : 1;
}
