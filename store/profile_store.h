#pragma once
// ProfileStore: the persistent key-value profile, over one SQLite file in WAL mode.
//
// Contract:
// - Reads come from an in-memory copy loaded at Open (components read keys every frame).
// - Every write is committed to the file before WriteInt/WriteString returns, so a crash
//   of the game (even SIGKILL) loses no write that returned.
// - A batch (Commit) is one transaction: a purchase's charge and grant, or a run's pay, reach
//   memory and the file together or, on a fault, the file keeps none of them until all of
//   them can be saved. Readers see memory, which takes the whole batch at once.
// - A key holds one type; reading it as the other type returns the fallback. A key whose
//   type is declared (DeclareKinds) refuses a write of the other type, with a log line.
// - The WAL is folded back into the file every kWalCheckpointPages pages (about 1 MiB) and
//   whenever the engine asks (Checkpoint, after each scene load), and it is cut back to
//   that size when a large write grew it: a profile never needs much disk beyond its file.
// - Faults never crash and never lose the in-memory values:
//   * a corrupt or foreign file is renamed aside ("<file>.corrupt-<timestamp>", with its
//     -wal and -shm beside it, none of them folded into another) and a fresh profile starts;
//     so is a named pipe, socket or device at the path, and a file too short to be SQLite's
//     (SQLite would read it as blank and write over it);
//   * a folder that cannot be written, or a full disk, keeps the game on its in-memory
//     values; the unsaved keys are retried on the next write;
//   * a profile that exists but cannot be read at Open is never written over: the game runs
//     on in-memory values (a stand-in), and when the file can be read at last its values
//     replace the stand-in's, which were start-up seeds and changes made from them, not
//     the player's progress. A file that holds nothing takes the stand-in's values;
//   * a second process on the same file is refused at Open, whatever path it names the
//     file by (a symbolic or hard link too): two writers would lose each other's changes.
// Each fault writes exactly one clear line to the log.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "core/log.h"

struct sqlite3;
struct sqlite3_stmt;

namespace cs {

// Writes to commit together. An add applies to the value before the batch or to what an
// earlier write of the batch left, and saturates at the 32-bit limits.
class ProfileBatch {
public:
    ProfileBatch& SetInt(std::string key, int32_t value);
    ProfileBatch& AddInt(std::string key, int32_t delta);
    ProfileBatch& SetString(std::string key, std::string value);
    // Marks the batch as a sale for money (the shop's): see ProfileStore::SetOnPurchase.
    ProfileBatch& MarkPurchase() {
        purchase_ = true;
        return *this;
    }
    bool empty() const { return writes_.empty(); }

private:
    friend class ProfileStore;
    struct Write {
        enum class Kind { SetInt, AddInt, SetString } kind;
        std::string key;
        int32_t number = 0;
        std::string text;
    };
    std::vector<Write> writes_;
    bool purchase_ = false;
};

class ProfileStore {
public:
    enum class OpenResult { Ok, Recovered, InMemoryOnly, Locked };
    enum class ValueKind { Int, Text };
    // The declared type of a key; nullopt: any.
    using KindOf = std::function<std::optional<ValueKind>(std::string_view key)>;

    struct Options {
        // Test hook: caps the database at this many pages to simulate a full disk (0 = no cap).
        int maxPageCount = 0;
        // Test hook: from this write on (1 = the first after Open) the disk is full (0 = never).
        int fullFromWrite = 0;
    };

    explicit ProfileStore(Log& log);
    ~ProfileStore();
    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;

    // Opens the profile file, creating it and its folder when missing. Locked means another
    // running game holds this profile: the caller must not start; the store never touches the
    // file and keeps anything written to it in memory only.
    OpenResult Open(const std::string& path, Options options);
    // A separate overload: a default argument of a nested struct with member initializers
    // does not compile inside the class.
    OpenResult Open(const std::string& path) { return Open(path, Options{}); }
    // A store with no file at all (tests, benchmarks).
    void OpenInMemory();
    // Writes a WAL checkpoint into the main file and closes it (orderly quit). Unsaved keys get
    // one last try first. Afterwards the values stay readable, in memory only.
    void Close();
    // Folds the WAL into the main file now, so the writes after it start the WAL from its
    // beginning again; a few milliseconds at most (two fsyncs). Nothing without a file.
    void Checkpoint();

    int32_t ReadInt(const std::string& key, int32_t fallback = 0) const;
    void WriteInt(const std::string& key, int32_t value);
    std::string ReadString(const std::string& key, const std::string& fallback = "") const;
    void WriteString(const std::string& key, const std::string& value);
    bool Contains(const std::string& key) const;
    // Every key the profile holds, sorted.
    std::vector<std::string> Keys() const;
    void EraseAll();

    // Counter update that saturates at the 32-bit limits instead of wrapping.
    void AddInt(const std::string& key, int32_t delta);
    // Every write of the batch in one transaction (see the contract above); a batch with a
    // write of the wrong type is refused whole.
    void Commit(const ProfileBatch& batch);
    // Declares the keys' types: from now on a write of the other type is refused and logged.
    void DeclareKinds(KindOf kindOf) { kindOf_ = std::move(kindOf); }
    // Whether a write of this kind to the key would be refused.
    bool Refuses(std::string_view key, ValueKind kind) const;

    // Called after each write that reached the file (in the browser the page then copies the
    // profile's folder to IndexedDB), and after Close folds the WAL in; never for a write kept
    // in memory only.
    void SetOnCommit(std::function<void()> listener) { onCommit_ = std::move(listener); }
    // Called after a batch marked as a purchase reached the file (in the browser the page
    // then asks, once, for storage the browser will not evict).
    void SetOnPurchase(std::function<void()> listener) { onPurchase_ = std::move(listener); }

    // Whether every value in memory is also in the file.
    bool IsSaved() const { return dirty_.empty() && !eraseDirty_; }
    const std::string& path() const { return path_; }

    // Default location: $COUNTERSTEER_PROFILE when set, else the per-user data folder.
    static std::string DefaultPath();

    // WAL pages written between automatic checkpoints (SQLite's default is 1000, 4 MiB).
    static constexpr int kWalCheckpointPages = 256;

private:
    using Value = std::variant<int32_t, std::string>;
    enum class LockResult { Held, Busy, Failed };
    // Ready: open and loaded. NotOurs: corrupt or foreign, to be moved aside. Failed: cannot
    // be opened or written now (folder, disk), to be retried on the next write.
    enum class FileCheck { Ready, NotOurs, Failed };

    void Store(const std::string& key, Value value);
    int Persist(const std::string& key, const Value& value);
    void FlushPending();
    OpenResult Attach();
    OpenResult Lock();
    LockResult AcquireLock();
    void ReleaseLock();
    FileCheck OpenDatabase(std::string& problem);
    FileCheck Configure(bool fresh, std::string& problem);
    FileCheck LoadAll(std::string& problem);
    void Adopt(std::unordered_map<std::string, Value> loaded);
    FileCheck Fail(int rc, std::string& problem);
    int QueryInt(const char* sql, int32_t& out);
    std::string Describe(int rc) const;
    void CloseDatabase();
    void HandleWriteFailure(int rc);
    void ReportFailure(const std::string& what);
    bool MoveAside(const std::string& reason);

    void Committed() {
        if (onCommit_) onCommit_();
    }

    Log& log_;
    std::function<void()> onCommit_;
    std::function<void()> onPurchase_;
    KindOf kindOf_;
    std::string path_;
    Options options_;
    // Hashed: components read keys every frame, and a hash beats a tree walk of string compares.
    std::unordered_map<std::string, Value> values_;
    std::set<std::string, std::less<>> dirty_;
    bool eraseDirty_ = false;
    bool failing_ = false;
    // Whether memory started from the file (or the file held nothing): until then memory is
    // a stand-in that must not reach a file holding values.
    bool fileRead_ = false;
    bool replacedStandIn_ = false;  // the file's values replaced a stand-in, not yet logged
    int writes_ = 0;                // writes asked for since Open (the full-disk hook counts them)
    bool DiskFullNow() const { return options_.fullFromWrite > 0 && writes_ >= options_.fullFromWrite; }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    int lockFd_ = -1;
};

}  // namespace cs
