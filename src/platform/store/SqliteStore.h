#pragma once
// The profile on disk: a SQLite file read whole into a working copy when opened. Reads
// and writes touch only the copy; Flush writes the changed keys in one transaction.
// While the session runs it holds the lock beside the file ("<path>.lock"): a second game
// on the same profile reads and writes nothing.
#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"
#include "platform/store/ProfileLock.h"
#include "platform/store/WorkingCopy.h"

struct sqlite3;
struct sqlite3_stmt;

namespace edgeball {

class SqliteStore final : public KeyValueStore {
public:
    // Opens or creates the profile at path; never throws, never returns null. A file that is
    // damaged or not a profile is moved to "<path>.damaged-<local time>" (with its -wal and
    // -shm) and a fresh profile starts; a row that cannot be read costs only its own value.
    // When the file cannot be used now (no access, locked, disk full) the store keeps the
    // session in memory and every Flush tries to open it again, then writes the changes.
    // When another game holds the profile, the store is refused: it never touches the file.
    static std::unique_ptr<SqliteStore> Open(const std::string& path);
    // Flushes what is pending, then closes the file.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const override;
    float GetFloat(std::string_view key, float def = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view def = {}) const override;
    void GetStringInto(std::string_view key, std::string_view def, std::string& out) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteAll() override;
    // One transaction: the pending delete-all, then every changed key. A failure is logged
    // once until a flush succeeds again; the changes stay pending.
    bool Flush() override;
    bool HasPendingChanges() const override;

    // False while the values live only in memory because no file could be used.
    bool IsPersistent() const { return db != nullptr; }
    bool CanSave() const override { return db != nullptr; }
    // True when another running game holds this profile: nothing is read or written.
    bool InUseElsewhere() const { return refused; }
    const std::string& Path() const { return path; }

private:
    enum class OpenOutcome { Ready, Damaged, Unavailable };
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    explicit SqliteStore(std::string filePath) : path(std::move(filePath)) {}
    // Takes the lock and opens the file; false leaves the values in memory (logged once).
    bool OpenFile();
    OpenOutcome TryOpen(WorkingCopy& loaded);
    OpenOutcome Connect(int flags);
    OpenOutcome Failure(const char* step) const;
    OpenOutcome CheckIntegrity();
    OpenOutcome CheckSchema(bool& fresh);
    OpenOutcome CreateSchema();
    OpenOutcome LoadRows(WorkingCopy& into);
    OpenOutcome UseWriteAheadLog();
    OpenOutcome PrepareStatements();
    void Close();
    bool WriteChanges();
    bool StepAndReset(sqlite3_stmt* statement);
    void ReportFlushFailure(const std::string& reason);

    std::string path;
    WorkingCopy values;
    ProfileLock lock;
    sqlite3* db = nullptr;
    Statement begin, commit, rollback, upsert, deleteAll;
    int busyTimeoutMs = 100;   // at start; later attempts never wait, so frames never stall
    bool opened = false;       // the file was opened once this session
    bool refused = false;
    bool openFailureReported = false;   // logged once until the file can be used
    bool flushFailureReported = false;
};

}  // namespace edgeball
