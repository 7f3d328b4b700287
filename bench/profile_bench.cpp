// ProfileStore hot paths with their baseline in the same run: a cached read, and a durable
// write against the same upsert done with SQLite directly on an identically configured file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/log.h"
#include "store/profile_store.h"

namespace cs {
namespace {

namespace fs = std::filesystem;

// A folder for this run's files, removed when the process ends.
const fs::path& BenchFolder() {
    struct Folder {
        fs::path path = fs::temp_directory_path() / ("countersteer-bench-" + std::to_string(::getpid()));
        Folder() { fs::create_directories(path); }
        ~Folder() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

// Each benchmark run starts from a new file so runs do not inherit each other's WAL.
std::string FreshFile(const std::string& name) {
    const fs::path file = BenchFolder() / name;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
    return file.string();
}

// The keys a run cycles through: a profile-sized working set.
const std::array<std::string, 64>& Keys() {
    static const std::array<std::string, 64> keys = [] {
        std::array<std::string, 64> made;
        for (size_t i = 0; i < made.size(); ++i) made[i] = "Speed" + std::to_string(i);
        return made;
    }();
    return keys;
}

// The baseline: the same table, journal mode, synchronous setting and statement as ProfileStore,
// and nothing else. It keeps SQLite's own checkpoint interval (1000 pages); the store folds its
// WAL every ProfileStore::kWalCheckpointPages pages, and the ratio includes what that costs.
class RawProfile {
public:
    explicit RawProfile(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(db_,
                     "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                     "CREATE TABLE profile(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID;",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO profile(key, value) VALUES(?1, ?2)", -1,
                           SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    }
    ~RawProfile() {
        sqlite3_finalize(upsert_);
        sqlite3_close_v2(db_);
    }
    RawProfile(const RawProfile&) = delete;
    RawProfile& operator=(const RawProfile&) = delete;

    bool Upsert(const std::string& key, int32_t value) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        const int rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        return rc == SQLITE_DONE;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

void BM_ReadIntCached(benchmark::State& state) {
    StderrLog log(false);
    ProfileStore store(log);
    store.OpenInMemory();
    for (const std::string& key : Keys()) store.WriteInt(key, 1);
    store.WriteInt("TotalMoney", 6000);
    const std::string key = "TotalMoney";
    for (auto _ : state) benchmark::DoNotOptimize(store.ReadInt(key));
}
BENCHMARK(BM_ReadIntCached);

void BM_WriteIntDurable(benchmark::State& state) {
    StderrLog log(false);
    ProfileStore store(log);
    if (store.Open(FreshFile("store.db")) != ProfileStore::OpenResult::Ok) state.SkipWithError("cannot open");
    int32_t i = 0;
    for (auto _ : state) {
        store.WriteInt(Keys()[static_cast<size_t>(i) % Keys().size()], i);
        ++i;
    }
    if (!store.IsSaved()) state.SkipWithError("a write failed");
}
BENCHMARK(BM_WriteIntDurable);

void BM_RawSqliteUpsert(benchmark::State& state) {
    RawProfile raw(FreshFile("raw.db"));
    int32_t i = 0;
    bool ok = true;
    for (auto _ : state) {
        ok &= raw.Upsert(Keys()[static_cast<size_t>(i) % Keys().size()], i);
        ++i;
    }
    if (!ok) state.SkipWithError("a write failed");
}
BENCHMARK(BM_RawSqliteUpsert);

// Both writers in one loop, alternating which goes first, so the ratio compares them under the
// same disk and cache conditions; the goal is ratio_to_raw <= 1.2.
void BM_WriteIntDurableVsRaw(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    StderrLog log(false);
    ProfileStore store(log);
    if (store.Open(FreshFile("paired_store.db")) != ProfileStore::OpenResult::Ok) state.SkipWithError("cannot open");
    RawProfile raw(FreshFile("paired_raw.db"));
    Clock::duration storeTime{};
    Clock::duration rawTime{};
    int32_t i = 0;
    for (auto _ : state) {
        const std::string& key = Keys()[static_cast<size_t>(i) % Keys().size()];
        for (int turn = 0; turn < 2; ++turn) {
            const bool storeTurn = (turn == 0) == (i % 2 == 0);
            const auto start = Clock::now();
            if (storeTurn) store.WriteInt(key, i);
            else raw.Upsert(key, i);
            (storeTurn ? storeTime : rawTime) += Clock::now() - start;
        }
        ++i;
    }
    const double iterations = static_cast<double>(state.iterations());
    const double storeNs = std::chrono::duration<double, std::nano>(storeTime).count() / iterations;
    const double rawNs = std::chrono::duration<double, std::nano>(rawTime).count() / iterations;
    state.counters["store_ns"] = storeNs;
    state.counters["raw_ns"] = rawNs;
    state.counters["ratio_to_raw"] = storeNs / rawNs;
}
BENCHMARK(BM_WriteIntDurableVsRaw);

}  // namespace
}  // namespace cs
