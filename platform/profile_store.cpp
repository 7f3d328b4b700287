#include "platform/profile_store.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>

#include "platform/saturating.h"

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

}  // namespace

ProfileStore::ProfileStore(Log& log) : log_(log) {}

ProfileStore::~ProfileStore() { Close(); }

ProfileStore::OpenResult ProfileStore::Open(const std::string& path, Options options) {
    Close();
    values_.clear();
    dirty_.clear();
    eraseDirty_ = false;
    failing_ = false;
    path_ = path;
    options_ = options;
    const OpenResult result = Attach();
    if (result == OpenResult::Locked) {
        // The other game owns the file: never retry it, not even on the next write.
        path_.clear();
        failing_ = false;
    }
    return result;
}

void ProfileStore::OpenInMemory() {
    Close();
    values_.clear();
    dirty_.clear();
    eraseDirty_ = false;
    failing_ = false;
}

void ProfileStore::Close() {
    if (!path_.empty() && !IsSaved()) FlushPending();  // the last chance on an orderly quit
    if (db_ != nullptr) sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    CloseDatabase();
    if (lockFd_ >= 0) ::close(lockFd_);  // closing the descriptor releases the flock
    lockFd_ = -1;
    path_.clear();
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

void ProfileStore::EraseAll() {
    values_.clear();
    dirty_.clear();
    if (path_.empty()) return;
    eraseDirty_ = true;
    FlushPending();
}

void ProfileStore::AddInt(const std::string& key, int32_t delta) {
    WriteInt(key, SaturatingAdd(ReadInt(key), delta));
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

void ProfileStore::Store(const std::string& key, Value value) {
    const auto it = values_.insert_or_assign(key, std::move(value)).first;
    if (path_.empty()) return;
    if (db_ != nullptr && IsSaved()) {
        // The common case: one autocommit statement, committed before we return.
        const int rc = Persist(it->first, it->second);
        if (rc == SQLITE_DONE) return;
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
    int rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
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
    if (failing_) {
        failing_ = false;
        log_.Write("profile: saving to " + path_ + " again; every change is stored");
    }
}

ProfileStore::OpenResult ProfileStore::Attach() {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    if (lockFd_ < 0) {
        const LockResult lock = AcquireLock();
        if (lock == LockResult::Busy) {
            ReportFailure(path_ + " is in use by another running game; quit that game first");
            return OpenResult::Locked;
        }
        if (lock == LockResult::Failed) {
            ReportFailure("cannot create " + path_ + ".lock (" + std::strerror(errno) + ")" + kUnsavedNote);
            return OpenResult::InMemoryOnly;
        }
    }
    std::string problem;
    FileCheck check = OpenDatabase(problem);
    bool recovered = false;
    if (check == FileCheck::NotOurs) {
        if (!MoveAside(problem)) return OpenResult::InMemoryOnly;
        recovered = true;
        check = OpenDatabase(problem);
    }
    if (check != FileCheck::Ready) {
        CloseDatabase();
        ReportFailure("cannot open " + path_ + " (" + problem + ")" + kUnsavedNote);
        return OpenResult::InMemoryOnly;
    }
    return recovered ? OpenResult::Recovered : OpenResult::Ok;
}

ProfileStore::LockResult ProfileStore::AcquireLock() {
    const std::string lockPath = path_ + ".lock";
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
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

ProfileStore::FileCheck ProfileStore::OpenDatabase(std::string& problem) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, problem);
    // Only read until the file is known to be ours, so a foreign file is kept byte for byte.
    int32_t applicationId = 0;
    int32_t version = 0;
    int32_t tables = 0;
    rc = QueryInt("PRAGMA application_id", applicationId);
    if (rc == SQLITE_OK) rc = QueryInt("PRAGMA user_version", version);
    if (rc == SQLITE_OK) rc = QueryInt("SELECT count(*) FROM sqlite_master", tables);
    if (rc != SQLITE_OK) return Fail(rc, problem);
    const bool fresh = applicationId == 0 && version == 0 && tables == 0;
    if (!fresh) {
        if (applicationId != kApplicationId) {
            problem = "a SQLite file of another program";
            return FileCheck::NotOurs;
        }
        if (version != kSchemaVersion) {
            problem = "profile format " + std::to_string(version) + ", this game reads " +
                      std::to_string(kSchemaVersion);
            return FileCheck::NotOurs;
        }
        const FileCheck loaded = LoadAll(problem);
        if (loaded != FileCheck::Ready) return loaded;
    }
    return Configure(fresh, problem);
}

// WAL: a commit is one append to the -wal file. synchronous=NORMAL skips the fsync per commit:
// a committed write is in the OS once sqlite3_step returns, so it survives the game being killed;
// only a power cut can drop the last commits, and never leaves a broken file.
ProfileStore::FileCheck ProfileStore::Configure(bool fresh, std::string& problem) {
    int rc = sqlite3_exec(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && options_.maxPageCount > 0) {
        const std::string cap = "PRAGMA max_page_count = " + std::to_string(options_.maxPageCount);
        rc = sqlite3_exec(db_, cap.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK && fresh) rc = ExecAtomically(db_, kCreateSchema);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, problem);
    return FileCheck::Ready;
}

// Merges the file into memory without overwriting: at Open memory is empty; on a retry after a
// failed Open the values changed since then are newer than the file's.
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
    if (!eraseDirty_) values_.merge(loaded);  // merge keeps the values already in memory
    return FileCheck::Ready;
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
    CloseDatabase();
    const std::string aside = AsideName(path_);
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        ReportFailure(path_ + " is not a profile (" + reason + ") and cannot be moved aside (" + ec.message() +
                      ")" + kUnsavedNote);
        return false;
    }
    // The -wal belongs to the old file: replayed into the fresh one it would bring old pages back.
    // Either may be missing, which is fine.
    std::error_code ignored;
    std::filesystem::rename(path_ + "-wal", aside + "-wal", ignored);
    std::filesystem::remove(path_ + "-shm", ignored);
    log_.Write("profile: " + path_ + " is not a profile (" + reason + "); kept it as " + aside +
               " and started a fresh profile");
    // The fresh file holds nothing yet, so everything in memory is unsaved.
    for (const auto& entry : values_) dirty_.insert(entry.first);
    eraseDirty_ = false;
    return true;
}

}  // namespace cs
