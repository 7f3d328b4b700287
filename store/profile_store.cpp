#include "store/profile_store.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>

#include "core/saturating.h"

namespace cs {
namespace {

// Marks the file as a Countersteer profile ("CSPF") so a foreign SQLite file is recognised.
constexpr int32_t kApplicationId = 0x43535046;
constexpr int32_t kSchemaVersion = 1;

// STRICT with an ANY column keeps each value's own storage class (INTEGER or TEXT), so the
// column type is the key's type and the text "123" never turns into a number.
constexpr const char* kCreateSchema =
    "CREATE TABLE profile(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID;"
    "PRAGMA application_id = 1129533510;"
    "PRAGMA user_version = 1;";
static_assert(kApplicationId == 1129533510, "kCreateSchema spells the application id out");

constexpr const char* kUpsert = "INSERT OR REPLACE INTO profile(key, value) VALUES(?1, ?2)";
constexpr const char* kSelectAll = "SELECT key, value FROM profile";

// A WAL is cut back to this after a checkpoint when one large write grew it past the usual
// kWalCheckpointPages pages of 4 KiB and their frame headers.
constexpr int kWalSizeLimitBytes = 1280 * 1024;
static_assert(ProfileStore::kWalCheckpointPages * (4096 + 24) < kWalSizeLimitBytes,
              "the limit must not cut the WAL at every checkpoint");

constexpr const char* kUnsavedNote = "; the game keeps its values in memory and saves them on the next change";

// The primary result code; the extended codes carry the same low byte.
int Primary(int rc) { return rc & 0xff; }

bool IsNotOurFormat(int rc) { return Primary(rc) == SQLITE_NOTADB || Primary(rc) == SQLITE_CORRUPT; }

bool IsUsable(ProfileStore::OpenResult result) {
    return result == ProfileStore::OpenResult::Ok || result == ProfileStore::OpenResult::Recovered;
}

// Runs statements as one transaction, undoing all of them when one fails.
int ExecAtomically(sqlite3* db, const std::string& statements) {
    const std::string sql = "BEGIN;" + statements + "COMMIT;";
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

// "<path>.corrupt-YYYYMMDD-HHMMSS", with "-2", "-3"... only when that name is already taken.
std::string AsideName(const std::string& path) {
    const std::string base = path + ".corrupt-" + LocalTimestamp();
    std::string name = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// What stands at the path when it is a special file ("" for a file, a folder or nothing):
// opening a named pipe waits for a writer forever. A folder is an outage like a read-only
// one, which the stand-in rides out: the profile may come back in its place.
std::string NotAFile(const std::string& path) {
    std::error_code ec;
    switch (std::filesystem::status(path, ec).type()) {
        case std::filesystem::file_type::fifo: return "a named pipe";
        case std::filesystem::file_type::socket: return "a socket";
        case std::filesystem::file_type::block:
        case std::filesystem::file_type::character: return "a device";
        default: return "";
    }
}

// Whether a file SQLite reads as a blank database is one: empty, or starting with SQLite's
// header. SQLite reads a file shorter than its header as blank and would write over it.
bool IsBlankOrSqlite(const std::string& path) {
    static constexpr char kMagic[] = "SQLite format 3";  // and its terminating zero: 16 bytes
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size == 0) return true;
    char head[sizeof kMagic] = {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return true;  // unreadable: the open that follows reports it
    const ssize_t got = ::read(fd, head, sizeof head);
    ::close(fd);
    return got == static_cast<ssize_t>(sizeof head) && std::memcmp(head, kMagic, sizeof head) == 0;
}

}  // namespace

ProfileStore::ProfileStore(Log& log) : log_(log) {}

ProfileStore::~ProfileStore() { Close(); }

ProfileStore::OpenResult ProfileStore::Open(const std::string& path, Options options) {
    Close();
    values_.clear();
    dirty_.clear();
    eraseDirty_ = false;
    failing_ = false;
    fileRead_ = false;
    replacedStandIn_ = false;
    writes_ = 0;
    path_ = path;
    options_ = options;
    return Attach();
}

void ProfileStore::OpenInMemory() {
    Close();
    values_.clear();
    dirty_.clear();
    eraseDirty_ = false;
    failing_ = false;
    fileRead_ = false;
    replacedStandIn_ = false;
}

void ProfileStore::Close() {
    if (!path_.empty() && !IsSaved()) FlushPending();  // the last chance on an orderly quit
    const bool open = db_ != nullptr;
    if (open) sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    CloseDatabase();
    if (open) Committed();
    ReleaseLock();
    path_.clear();
}

void ProfileStore::Checkpoint() {
    if (db_ != nullptr) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

int32_t ProfileStore::ReadInt(const std::string& key, int32_t fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int32_t* value = std::get_if<int32_t>(&it->second);
    return value != nullptr ? *value : fallback;
}

void ProfileStore::WriteInt(const std::string& key, int32_t value) { Store(key, Value(value)); }

std::string ProfileStore::ReadString(const std::string& key, const std::string& fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : fallback;
}

void ProfileStore::WriteString(const std::string& key, const std::string& value) { Store(key, Value(value)); }

bool ProfileStore::Contains(const std::string& key) const { return values_.find(key) != values_.end(); }

std::vector<std::string> ProfileStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

void ProfileStore::EraseAll() {
    values_.clear();
    dirty_.clear();
    if (path_.empty()) return;
    eraseDirty_ = true;
    FlushPending();
}

void ProfileStore::AddInt(const std::string& key, int32_t delta) { WriteInt(key, SaturatingAdd(ReadInt(key), delta)); }

ProfileBatch& ProfileBatch::SetInt(std::string key, int32_t value) {
    writes_.push_back({Write::Kind::SetInt, std::move(key), value, {}});
    return *this;
}

ProfileBatch& ProfileBatch::AddInt(std::string key, int32_t delta) {
    writes_.push_back({Write::Kind::AddInt, std::move(key), delta, {}});
    return *this;
}

ProfileBatch& ProfileBatch::SetString(std::string key, std::string value) {
    writes_.push_back({Write::Kind::SetString, std::move(key), 0, std::move(value)});
    return *this;
}

void ProfileStore::Commit(const ProfileBatch& batch) {
    if (batch.empty()) return;
    using Kind = ProfileBatch::Write::Kind;
    for (const ProfileBatch::Write& w : batch.writes_)
        if (Refuses(w.key, w.kind == Kind::SetString ? ValueKind::Text : ValueKind::Int)) {
            log_.Write("profile: refused a batch: \"" + w.key + "\" holds the other type");
            return;
        }
    for (const ProfileBatch::Write& w : batch.writes_) {
        Value value = w.kind == Kind::SetString ? Value(w.text)
                      : w.kind == Kind::SetInt  ? Value(w.number)
                                                : Value(SaturatingAdd(ReadInt(w.key), w.number));
        values_.insert_or_assign(w.key, std::move(value));
        if (!path_.empty()) dirty_.insert(w.key);
    }
    // The unsaved keys, this batch's among them, go in one transaction.
    if (path_.empty()) return;
    ++writes_;
    FlushPending();
    if (batch.purchase_ && IsSaved() && onPurchase_) onPurchase_();
}

std::string ProfileStore::DefaultPath() {
    const char* env = std::getenv("COUNTERSTEER_PROFILE");
    if (env != nullptr && *env != '\0') return env;
    char* folder = SDL_GetPrefPath("Countersteer", "countersteer");
    if (folder == nullptr) return "./profile.db";
    std::string path = std::string(folder) + "profile.db";
    SDL_free(folder);
    return path;
}

bool ProfileStore::Refuses(std::string_view key, ValueKind kind) const {
    if (!kindOf_) return false;
    const std::optional<ValueKind> declared = kindOf_(key);
    return declared && *declared != kind;
}

void ProfileStore::Store(const std::string& key, Value value) {
    const ValueKind kind = std::holds_alternative<int32_t>(value) ? ValueKind::Int : ValueKind::Text;
    if (Refuses(key, kind)) {
        log_.Write("profile: refused " + std::string(kind == ValueKind::Int ? "a number" : "a text") + " for \"" + key +
                   "\", which holds " + (kind == ValueKind::Int ? "text" : "a number"));
        return;
    }
    const auto it = values_.insert_or_assign(key, std::move(value)).first;
    if (path_.empty()) return;
    ++writes_;
    if (db_ != nullptr && IsSaved()) {
        // The common case: one autocommit statement, committed before we return.
        const int rc = DiskFullNow() ? SQLITE_FULL : Persist(it->first, it->second);
        if (rc == SQLITE_DONE) {
            Committed();
            return;
        }
        dirty_.insert(it->first);
        HandleWriteFailure(rc);
        return;
    }
    dirty_.insert(it->first);
    FlushPending();
}

int ProfileStore::Persist(const std::string& key, const Value& value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 2, *number);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    return rc;
}

void ProfileStore::FlushPending() {
    if (db_ == nullptr && !IsUsable(Attach())) return;
    // One transaction: a pending erase and the unsaved keys land together or not at all.
    int rc = DiskFullNow() ? SQLITE_FULL : sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && eraseDirty_) rc = sqlite3_exec(db_, "DELETE FROM profile", nullptr, nullptr, nullptr);
    for (auto it = dirty_.begin(); rc == SQLITE_OK && it != dirty_.end(); ++it) {
        const auto value = values_.find(*it);
        if (value == values_.end()) continue;
        rc = Persist(value->first, value->second);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        HandleWriteFailure(rc);
        return;
    }
    dirty_.clear();
    eraseDirty_ = false;
    Committed();
    if (failing_) {
        failing_ = false;
        log_.Write("profile: saving to " + path_ + " again; " +
                   (replacedStandIn_ ? "it could not be read until now, so its saved values replace the ones this run "
                                       "set without them"
                                     : "every change is stored"));
    }
    replacedStandIn_ = false;
}

ProfileStore::OpenResult ProfileStore::Attach() {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    bool recovered = false;
    if (const std::string kind = NotAFile(path_); !kind.empty()) {
        // A device is the machine's (/dev/null asked for no profile): never renamed or written
        // over; the game plays from memory, as for a folder, and says so once.
        if (kind == "a device") {
            ReportFailure(path_ + " is a device, not a profile: the game plays from memory and saves nothing");
            return OpenResult::InMemoryOnly;
        }
        // Not lockable yet: the lock opens the path, and opening a named pipe waits for a writer.
        if (!MoveAside(kind)) return OpenResult::InMemoryOnly;
        recovered = true;
    }
    if (lockFd_ < 0) {
        if (const OpenResult lock = Lock(); lock != OpenResult::Ok) return lock;
    }
    std::string problem;
    FileCheck check = OpenDatabase(problem);
    if (check == FileCheck::NotOurs) {
        if (!MoveAside(problem)) return OpenResult::InMemoryOnly;
        recovered = true;
        // The lock went aside with the old file; the fresh one needs its own.
        ReleaseLock();
        if (const OpenResult lock = Lock(); lock != OpenResult::Ok) return lock;
        check = OpenDatabase(problem);
    }
    if (check != FileCheck::Ready) {
        CloseDatabase();
        ReportFailure("cannot open " + path_ + " (" + problem + ")" + kUnsavedNote);
        return OpenResult::InMemoryOnly;
    }
    return recovered ? OpenResult::Recovered : OpenResult::Ok;
}

ProfileStore::OpenResult ProfileStore::Lock() {
    const LockResult result = AcquireLock();
    const int error = errno;
    switch (result) {
        case LockResult::Held: return OpenResult::Ok;
        case LockResult::Busy:
            // The other game owns the file: never retry it, not even on the next write.
            log_.Write("profile: " + path_ + " is in use by another running game; quit that game first");
            path_.clear();
            failing_ = false;
            return OpenResult::Locked;
        case LockResult::Failed: break;
    }
    ReportFailure("cannot open " + path_ + " (" + std::strerror(error) + ")" + kUnsavedNote);
    return OpenResult::InMemoryOnly;
}

// The lock is a flock on the database file itself, so every path that reaches the file (a
// symbolic link, a hard link, another spelling) meets the same lock; SQLite's own POSIX
// locks never meet a flock. Opening creates a missing file empty, which SQLite reads as a
// fresh database.
ProfileStore::LockResult ProfileStore::AcquireLock() {
    // O_NONBLOCK: a named pipe put there after the check must not hang the game.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) return LockResult::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return error == EWOULDBLOCK ? LockResult::Busy : LockResult::Failed;
    }
    lockFd_ = fd;
    return LockResult::Held;
}

// Closing a descriptor of a file drops every POSIX lock this process holds on it, SQLite's
// included, so the lock is released only once SQLite has let go of the file.
void ProfileStore::ReleaseLock() {
    if (lockFd_ >= 0) ::close(lockFd_);  // closing the descriptor releases the flock
    lockFd_ = -1;
}

// Why a SQLite file was cut short ("" when it is whole): SQLite reads a short last page as
// zeros and its integrity check passes, so a value would silently change. Its size must be a
// whole number of pages, and no smaller than the page count its header vouches for.
static std::string CutShort(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size < 100) return "";  // empty, or too short for a header: checked elsewhere
    unsigned char header[100] = {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return "";
    const ssize_t got = ::read(fd, header, sizeof header);
    ::close(fd);
    if (got != static_cast<ssize_t>(sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0) return "";
    auto be32 = [&](int at) {
        return (uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) | (uint32_t{header[at + 2]} << 8) |
               uint32_t{header[at + 3]};
    };
    const uint32_t raw = (uint32_t{header[16]} << 8) | header[17];
    const uint64_t pageSize = raw == 1 ? 65536 : raw;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return "";  // not SQLite's: the open says so
    if (size % pageSize != 0)
        return "cut short: " + std::to_string(size) + " bytes, not a whole number of " + std::to_string(pageSize) +
               "-byte pages";
    // The header's page count holds while its change counter matches the one it was written with.
    const uint64_t pages = be32(28);
    if (be32(24) == be32(92) && pages * pageSize > size)
        return "cut short: " + std::to_string(size) + " bytes of the " + std::to_string(pages * pageSize) +
               " its header counts";
    return "";
}

ProfileStore::FileCheck ProfileStore::OpenDatabase(std::string& problem) {
    if (std::string cut = CutShort(path_); !cut.empty()) {
        problem = std::move(cut);
        return FileCheck::NotOurs;
    }
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, problem);
    // Only read until the file is known to be ours, so a foreign file is kept byte for byte;
    // and closing it must not fold its -wal in: a stray -wal of another program's database
    // would overwrite the profile's own pages.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    int32_t applicationId = 0;
    int32_t version = 0;
    int32_t tables = 0;
    rc = QueryInt("PRAGMA application_id", applicationId);
    if (rc == SQLITE_OK) rc = QueryInt("PRAGMA user_version", version);
    if (rc == SQLITE_OK) rc = QueryInt("SELECT count(*) FROM sqlite_master", tables);
    if (rc != SQLITE_OK) return Fail(rc, problem);
    const bool fresh = applicationId == 0 && version == 0 && tables == 0;
    if (fresh && !IsBlankOrSqlite(path_)) {
        problem = "neither empty nor a SQLite file";
        return FileCheck::NotOurs;
    }
    if (!fresh) {
        if (applicationId != kApplicationId) {
            problem = "a SQLite file of another program";
            return FileCheck::NotOurs;
        }
        if (version != kSchemaVersion) {
            problem =
                "profile format " + std::to_string(version) + ", this game reads " + std::to_string(kSchemaVersion);
            return FileCheck::NotOurs;
        }
        const FileCheck loaded = LoadAll(problem);
        if (loaded != FileCheck::Ready) return loaded;
    }
    fileRead_ = true;  // a fresh file holds nothing a stand-in could overwrite
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Configure(fresh, problem);
}

// WAL: a commit is one append to the -wal file. synchronous=NORMAL skips the fsync per commit:
// a committed write is in the OS once sqlite3_step returns, so it survives the game being killed;
// only a power cut can drop the last commits, and never leaves a broken file. A checkpoint costs
// two fsyncs and the WAL's pages reaching the disk: folding every kWalCheckpointPages pages
// instead of SQLite's 1000 adds about a tenth to a write (bench/profile_bench.cpp).
ProfileStore::FileCheck ProfileStore::Configure(bool fresh, std::string& problem) {
    const std::string pragmas = "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = " +
                                std::to_string(kWalCheckpointPages) +
                                "; PRAGMA journal_size_limit = " + std::to_string(kWalSizeLimitBytes);
    int rc = sqlite3_exec(db_, pragmas.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && options_.maxPageCount > 0) {
        const std::string cap = "PRAGMA max_page_count = " + std::to_string(options_.maxPageCount);
        rc = sqlite3_exec(db_, cap.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK && fresh) rc = ExecAtomically(db_, kCreateSchema);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, problem);
    return FileCheck::Ready;
}

ProfileStore::FileCheck ProfileStore::LoadAll(std::string& problem) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr);
    if (Primary(rc) == SQLITE_ERROR) {
        problem = "no profile table";
        return FileCheck::NotOurs;
    }
    if (rc != SQLITE_OK) return Fail(rc, problem);
    decltype(values_) loaded;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const int type = sqlite3_column_type(select, 1);
        const sqlite3_int64 number = sqlite3_column_int64(select, 1);
        const bool isInt = type == SQLITE_INTEGER && number >= std::numeric_limits<int32_t>::min() &&
                           number <= std::numeric_limits<int32_t>::max();
        if (key == nullptr || (!isInt && type != SQLITE_TEXT)) break;
        if (isInt) {
            loaded.emplace(key, static_cast<int32_t>(number));
        } else {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
            loaded.emplace(key, std::string(text, static_cast<size_t>(sqlite3_column_bytes(select, 1))));
        }
    }
    sqlite3_finalize(select);
    if (rc == SQLITE_ROW) {
        problem = "a value that is neither a 32-bit integer nor a text";
        return FileCheck::NotOurs;
    }
    if (rc != SQLITE_DONE) return Fail(rc, problem);
    Adopt(std::move(loaded));
    return FileCheck::Ready;
}

// The file's values join memory. Once memory started from the file (a reopen after a failed
// write), memory holds the file plus newer changes, which win. Before that, memory is a
// stand-in the game ran on because the file could not be read at Open: its values are start-up
// seeds on a blank profile and changes made from them, so the file's values replace them all.
void ProfileStore::Adopt(std::unordered_map<std::string, Value> loaded) {
    if (fileRead_) {
        if (!eraseDirty_) values_.merge(loaded);  // merge keeps the values already in memory
    } else if (!loaded.empty()) {
        replacedStandIn_ = !values_.empty() || eraseDirty_;
        values_ = std::move(loaded);
        dirty_.clear();
        eraseDirty_ = false;
    }
    fileRead_ = true;
}

int ProfileStore::QueryInt(const char* sql, int32_t& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            out = sqlite3_column_int(statement, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

ProfileStore::FileCheck ProfileStore::Fail(int rc, std::string& problem) {
    problem = Describe(rc);
    return IsNotOurFormat(rc) ? FileCheck::NotOurs : FileCheck::Failed;
}

std::string ProfileStore::Describe(int rc) const {
    std::string text = sqlite3_errstr(rc);
    const int error = db_ != nullptr ? sqlite3_system_errno(db_) : 0;
    if (error != 0) text += std::string(": ") + std::strerror(error);
    return text;
}

void ProfileStore::CloseDatabase() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void ProfileStore::HandleWriteFailure(int rc) {
    ReportFailure("cannot save to " + path_ + " (" + Describe(rc) + ")" + kUnsavedNote);
    // A full disk or a busy file may clear up with the same connection; anything else reopens
    // the file on the next write, which also moves aside a file that turned out corrupt.
    const int primary = Primary(rc);
    if (primary != SQLITE_FULL && primary != SQLITE_BUSY && primary != SQLITE_LOCKED) CloseDatabase();
}

void ProfileStore::ReportFailure(const std::string& what) {
    if (failing_) return;  // one line when failing starts, not one per failing write
    failing_ = true;
    log_.Write("profile: " + what);
}

bool ProfileStore::MoveAside(const std::string& reason) {
    CloseDatabase();  // folds nothing: checkpoints on close stay off until a file is ours
    const std::string aside = AsideName(path_);
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        ReportFailure(path_ + " is not a profile (" + reason + ") and cannot be moved aside (" + ec.message() + ")" +
                      kUnsavedNote);
        return false;
    }
    // Its -wal and -shm go with it, as they were: replayed into the fresh file they would bring
    // old pages back, and the copy kept aside is only whole with them. Either may be missing.
    std::error_code ignored;
    for (const char* companion : {"-wal", "-shm"})
        std::filesystem::rename(path_ + companion, aside + companion, ignored);
    log_.Write("profile: " + path_ + " is not a profile (" + reason + "); kept it as " + aside +
               " and started a fresh profile");
    // The fresh file holds nothing yet, so everything in memory is unsaved.
    for (const auto& entry : values_) dirty_.insert(entry.first);
    eraseDirty_ = false;
    return true;
}

}  // namespace cs
