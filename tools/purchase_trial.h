#pragma once
// The purchase kill trials (tools/purchase_loop.h): a game running the loop of sales is
// killed with SIGKILL right after each write reached its profile, and at random moments;
// and it runs on a disk that fills at each write in turn, then quits in order. After each,
// the profile must be one of the loop's whole states.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tools/purchase_loop.h"

namespace cs::purchase_loop {

struct Trials {
    long trials = 0;
    long failures = 0;
    long midway = 0;                  // kills that left the loop between its first and last step
    std::vector<std::string> failed;  // the first few, with what was wrong

    void Add(const std::string& what, const std::string& problem) {
        ++trials;
        if (problem.empty()) return;
        ++failures;
        if (failed.size() < 5) failed.push_back(what + ": " + problem);
    }
    void Merge(const Trials& other) {
        trials += other.trials;
        failures += other.failures;
        midway += other.midway;
        for (const std::string& f : other.failed)
            if (failed.size() < 5) failed.push_back(f);
    }
};

// A fresh profile holding the seed balances.
inline std::string FreshProfile(const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "profile.db").string();
    StderrLog log(false);
    ProfileStore store(log);
    if (store.Open(path) == ProfileStore::OpenResult::Ok) Seed(store);
    return path;
}

// The game: the loop, killed by itself right after its `killAfter`-th write (0: never).
[[noreturn]] inline void RunLoop(const std::string& path, int killAfter, int ready) {
    StderrLog log(false);
    ProfileStore store(log);
    if (store.Open(path) != ProfileStore::OpenResult::Ok) ::_exit(2);
    int commits = 0;
    store.SetOnCommit([&] {
        if (++commits == killAfter) ::raise(SIGKILL);
    });
    if (ready >= 0) {
        const char go = 1;
        if (::write(ready, &go, 1) != 1) ::_exit(4);
    }
    for (const ShopOffer& offer : Steps()) Buy(store, offer);
    ::_exit(0);
}

// Empty when the profile at `path` opens and holds one of the loop's whole states.
inline std::string Reopened(const std::string& path, const std::vector<Snapshot>& states, long* midway = nullptr) {
    StderrLog log(false);
    ProfileStore store(log);
    if (store.Open(path) != ProfileStore::OpenResult::Ok) return "the profile did not open as it was";
    size_t matched = 0;
    std::string problem = Check(store, Steps(), states, &matched);
    if (problem.empty() && midway && matched > 0 && matched + 1 < states.size()) ++*midway;
    return problem;
}

// A kill right after each write the loop makes: one trial a write.
inline Trials KillAfterEachWrite(const std::filesystem::path& dir) {
    const std::vector<Snapshot> states = States(Steps());
    Trials result;
    for (int k = 1;; ++k) {
        const std::string path = FreshProfile(dir);
        const pid_t child = ::fork();
        if (child == 0) RunLoop(path, k, -1);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) break;  // the loop made fewer writes
        const std::string what = "kill after write " + std::to_string(k);
        if (!WIFSIGNALED(status)) result.Add(what, "the game ended with code " + std::to_string(WEXITSTATUS(status)));
        else result.Add(what, Reopened(path, states));
    }
    return result;
}

// Kills at random moments of the loop.
inline Trials KillAtRandom(const std::filesystem::path& dir, long trials, uint32_t seed, int maxDelayMicros) {
    const std::vector<Snapshot> states = States(Steps());
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, maxDelayMicros);
    Trials result;
    for (long t = 0; t < trials; ++t) {
        const std::string path = FreshProfile(dir);
        int fds[2];
        if (::pipe(fds) != 0) return result;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            RunLoop(path, 0, fds[1]);
        }
        ::close(fds[1]);
        char go = 0;
        const bool started = ::read(fds[0], &go, 1) == 1;
        ::close(fds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!started) {
            result.Add("random kill " + std::to_string(t + 1), "the game did not start");
            continue;
        }
        // A loop that finished before the kill left its last state: a whole one too.
        result.Add("random kill " + std::to_string(t + 1), Reopened(path, states, &result.midway));
    }
    return result;
}

// The disk fills at each write in turn; the game goes on from memory and quits in order;
// its file must hold a whole state.
inline Trials FillTheDiskAtEachWrite(const std::filesystem::path& dir) {
    const std::vector<Snapshot> states = States(Steps());
    Trials result;
    for (int write = 1; write <= static_cast<int>(Steps().size()) + 1; ++write) {
        const std::string path = FreshProfile(dir);
        {
            StderrLog log(false);
            ProfileStore store(log);
            if (store.Open(path, {.maxPageCount = 0, .fullFromWrite = write}) != ProfileStore::OpenResult::Ok) {
                result.Add("disk full at write " + std::to_string(write), "the profile did not open");
                continue;
            }
            for (const ShopOffer& offer : Steps()) Buy(store, offer);
        }
        result.Add("disk full at write " + std::to_string(write), Reopened(path, states));
    }
    return result;
}

}  // namespace cs::purchase_loop
