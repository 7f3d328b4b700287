// The profile store over a SQLite VFS that fails on purpose: a full disk, an I/O error on the
// Nth write, a short write, a failing fsync. The game must keep running on its values, every
// value it took is in the file or still waiting to be retried, and once the disk works again
// memory and file hold the same values.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "core/log.h"
#include "store/profile_store.h"

namespace cs {
namespace {

namespace fs = std::filesystem;

enum class Fault { IoError, DiskFull, ShortWrite, FailingSync };

// What the VFS does: from the `after`-th write (or sync) on, fail `times` of them.
struct FaultPlan {
    Fault fault = Fault::IoError;
    int after = 0;
    int times = 0;
    int seen = 0;      // writes (or syncs) counted since the plan was set
    int injected = 0;  // faults made
};

// A shim over the default VFS: every file it opens forwards to the real one, except the
// writes and syncs the plan picks. Registered as the default VFS for one test.
class FaultVfs {
public:
    FaultVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.zName = "countersteer-fault";
        vfs_.pAppData = this;
        vfs_.xOpen = &FaultVfs::Open;
        vfs_.pNext = nullptr;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultVfs() { sqlite3_vfs_unregister(&vfs_); }
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    void Plan(Fault fault, int after, int times) { plan_ = {fault, after, times, 0, 0}; }
    void Heal() { plan_.times = 0; }
    int injected() const { return plan_.injected; }

private:
    struct File {
        sqlite3_file base;
        FaultVfs* owner;
        sqlite3_file* real;  // the real file's storage follows this struct
    };

    static File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }

    // Whether this write or sync is one the plan fails.
    bool Strike(bool isSync) {
        const bool counts = (plan_.fault == Fault::FailingSync) == isSync;
        if (!counts || plan_.times == 0) return false;
        if (++plan_.seen < plan_.after) return false;
        --plan_.times;
        ++plan_.injected;
        return true;
    }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FaultVfs*>(vfs->pAppData);
        File* shim = Of(file);
        shim->owner = self;
        shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
        const int rc = self->real_->xOpen(self->real_, name, shim->real, flags, outFlags);
        // SQLite calls xClose only when methods are set, so a failed open leaves them null.
        shim->base.pMethods = shim->real->pMethods != nullptr ? &kMethods : nullptr;
        return rc;
    }

    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        File* shim = Of(file);
        FaultVfs& vfs = *shim->owner;
        if (vfs.Strike(false)) {
            switch (vfs.plan_.fault) {
                case Fault::DiskFull: return SQLITE_FULL;
                case Fault::ShortWrite:
                    // Half the bytes reach the file, then the disk is full: what a real short write does.
                    shim->real->pMethods->xWrite(shim->real, data, amount / 2, offset);
                    return SQLITE_FULL;
                case Fault::IoError:
                case Fault::FailingSync: return SQLITE_IOERR_WRITE;
            }
        }
        return shim->real->pMethods->xWrite(shim->real, data, amount, offset);
    }

    static int Sync(sqlite3_file* file, int flags) {
        File* shim = Of(file);
        if (shim->owner->Strike(true)) return SQLITE_IOERR_FSYNC;
        return shim->real->pMethods->xSync(shim->real, flags);
    }

    static sqlite3_file* Real(sqlite3_file* file) { return Of(file)->real; }

    static const sqlite3_io_methods kMethods;

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    FaultPlan plan_;
};

const sqlite3_io_methods FaultVfs::kMethods = {
    3,
    [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
    [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
    },
    &FaultVfs::Write,
    [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); },
    &FaultVfs::Sync,
    [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
    [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
    [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
    [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
    [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
    [](sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); },
    [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
        return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
    },
    [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
        return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
    },
};

using Values = std::map<std::string, std::variant<int32_t, std::string>>;

// Every key and value in the file, read past the store by plain SQLite on the real VFS.
Values FileValues(const std::string& path) {
    Values values;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, "unix"), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM profile", -1, &select, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    while (select != nullptr && sqlite3_step(select) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (sqlite3_column_type(select, 1) == SQLITE_INTEGER) values[key] = sqlite3_column_int(select, 1);
        else values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return values;
}

Values MemoryValues(const ProfileStore& store) {
    Values values;
    for (const std::string& key : store.Keys()) {
        if (key.starts_with("Name")) values[key] = store.ReadString(key);
        else values[key] = store.ReadInt(key);
    }
    return values;
}

// Step i of the game's stream: a counter and a name, on a few keys that keep changing.
void WriteStep(ProfileStore& store, int i) {
    store.WriteInt("Counter" + std::to_string(i % 7), i);
    store.WriteString("Name" + std::to_string(i % 3), "step " + std::to_string(i));
}

class ProfileFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int serial = 0;
        dir_ = fs::temp_directory_path() /
               ("countersteer-fault-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_F(ProfileFaultTest, EveryTakenValueIsStoredOrRetriedAndMemoryMatchesTheFileAfterRecovery) {
    struct Case {
        const char* name;
        Fault fault;
        int after;  // the fault starts at this write (or sync) from the moment it is planned
        int times;  // and lasts this many of them
    };
    const Case cases[] = {
        {"an I/O error on the first write", Fault::IoError, 1, 1},
        {"an I/O error on the 5th write", Fault::IoError, 5, 1},
        {"I/O errors on ten writes in a row", Fault::IoError, 3, 10},
        {"a disk full from the 2nd write on", Fault::DiskFull, 2, 1000},
        {"a short write", Fault::ShortWrite, 4, 1},
        {"short writes until the disk is freed", Fault::ShortWrite, 1, 1000},
        {"a failing fsync at a checkpoint", Fault::FailingSync, 1, 1},
        {"every fsync failing", Fault::FailingSync, 1, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / std::to_string(&c - cases);
        const std::string path = (folder / "profile.db").string();
        StderrLog log(false);
        FaultVfs vfs;
        ProfileStore store(log);
        ASSERT_EQ(store.Open(path), ProfileStore::OpenResult::Ok);
        int step = 0;
        for (; step < 20; ++step) WriteStep(store, step);

        vfs.Plan(c.fault, c.after, c.times);
        for (; step < 400; ++step) {
            WriteStep(store, step);
            // The game goes on reading what it wrote, saved or not.
            ASSERT_EQ(store.ReadInt("Counter" + std::to_string(step % 7)), step);
            // A fsync only comes with a checkpoint: make one now and then.
            if (step % 50 == 0) store.Checkpoint();
            if (store.IsSaved()) {
                const Values file = FileValues(path);
                ASSERT_EQ(file, MemoryValues(store))
                    << "a value the store calls saved is not in the file, step " << step;
            }
        }
        EXPECT_GT(vfs.injected(), 0);
        if (c.fault != Fault::FailingSync) {
            EXPECT_FALSE(log.lines().empty()) << "a failed save is logged";
        }

        vfs.Heal();
        WriteStep(store, step++);  // the next change retries everything unsaved
        EXPECT_TRUE(store.IsSaved());
        EXPECT_EQ(FileValues(path), MemoryValues(store));
        const Values before = MemoryValues(store);
        store.Close();

        ProfileStore reopened(log);
        ASSERT_EQ(reopened.Open(path), ProfileStore::OpenResult::Ok);
        EXPECT_EQ(MemoryValues(reopened), before);
    }
}

}  // namespace
}  // namespace cs
