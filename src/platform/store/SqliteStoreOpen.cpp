// Opening a profile file: checks that it is sound and really a profile, loads its rows,
// and moves a bad file aside so that a fresh profile can start in its place.
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include "platform/store/SqliteProfileSchema.h"
#include "platform/store/SqliteStore.h"

namespace edgeball {

using namespace profile_file;
namespace fs = std::filesystem;

namespace {

// Suffixes SQLite adds to the database name for its log, shared memory and rollback journal. They
// move with the file, so that a fresh database does not meet leftovers of the old one.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

// Year first and seconds last, so the names sort by time.
std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Reports an error instead of throwing. A path without a directory part needs no folder and gives
// no error.
std::error_code CreateParent(const std::string& path) {
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    return ec;
}

bool Exists(const std::string& file) {
    std::error_code ec;
    // With an error code this overload does not throw; a file that cannot be checked counts as
    // absent.
    return fs::exists(file, ec);
}

// A name beside path that no file uses yet: "<path>.damaged-<time>[-n]".
std::string DamagedName(const std::string& path) {
    const std::string base = path + ".damaged-" + LocalTimestamp();
    std::string name = base;
    // A second bad file within the same second gets "-2". The log's name is tested too, because a
    // rename would replace an older log.
    for (int n = 2; Exists(name) || Exists(name + "-wal"); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Renames the file and its side files; false (logged) if the file itself cannot be moved.
bool MoveAside(const std::string& path) {
    const std::string target = DamagedName(path);
    std::error_code ec;
    // The main file goes first: if it cannot move, its side files are still beside it.
    fs::rename(path, target, ec);
    if (ec) {
        spdlog::error("profile: cannot move the bad file {} aside ({})", path, ec.message());
        return false;
    }
    for (const char* side : kSideFiles) {
        if (Exists(path + side)) fs::rename(path + side, target + side, ec);
    }
    spdlog::warn("profile: {} is damaged or not a profile; kept as {}, starting a fresh profile", path, target);
    return true;
}

// Runs a query for one number. No row gives 0 with rc SQLITE_OK, and a failure also gives 0, so
// the caller has to test rc before using the value.
std::int64_t QueryInt(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::int64_t value = 0;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return value;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The length is asked for after the text, since reading the text may convert the value. Using
    // it keeps zero bytes inside a string; NULL becomes an empty string.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// The value of one row, or nullopt when the row is not one this store writes (a kind of a
// later version, a value of another storage type).
std::optional<StoredValue> DecodeValue(sqlite3_stmt* row) {
    // Types are tested first because SQLite converts on reading: a kind stored as the text '1'
    // would otherwise pass for a float.
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    // Taken before the value is read, because SQLite leaves the reported type undefined after a
    // conversion.
    const int type = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int64(row, 1)) {
        case kIntKind: {
            // Read as 64 bits, so that 3000000000 is rejected rather than cut down to 32 bits.
            const std::int64_t i = sqlite3_column_int64(row, 2);
            if (type != SQLITE_INTEGER || i < std::numeric_limits<std::int32_t>::min() ||
                i > std::numeric_limits<std::int32_t>::max()) {
                return std::nullopt;
            }
            return StoredValue(static_cast<std::int32_t>(i));
        }
        case kFloatKind: {
            if (type == SQLITE_NULL) return StoredValue(std::numeric_limits<float>::quiet_NaN());
            const double d = sqlite3_column_double(row, 2);
            const auto f = static_cast<float>(d);
            // Accepts only what a float can hold exactly: 0.5 passes, while the double 0.1 changes
            // on the way through float and is rejected.
            if (type != SQLITE_FLOAT || static_cast<double>(f) != d) return std::nullopt;
            return StoredValue(f);
        }
        case kStringKind:
            if (type != SQLITE_TEXT) return std::nullopt;
            return StoredValue(ColumnText(row, 2));
        default:
            return std::nullopt;
    }
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<SqliteStore> store(new SqliteStore(path));
    store->OpenFile();
    // Takes effect at the next Connect; a connection that is already open keeps its timeout.
    store->busyTimeoutMs = 0;
    return store;
}

bool SqliteStore::OpenFile() {
    if (refused) return false;
    // Once taken, the lock outlives a failed open, so a retry goes straight to the file.
    if (!lock.Held()) {
        const std::error_code ec = CreateParent(path);
        const ProfileLock::State state = lock.Acquire(path + ".lock");
        if (state == ProfileLock::State::InUse) {
            // Final for this object: OpenFile and Flush return early from now on, even after the
            // other game has ended.
            refused = true;
            values = WorkingCopy();
            spdlog::error("profile: {} is in use by another running game; this one reads and saves nothing", path);
            return false;
        }
        if (state == ProfileLock::State::Unavailable) {
            if (!openFailureReported) {
                spdlog::error("profile: cannot lock {} ({}); progress stays in memory and saving is retried", path,
                              ec ? ec.message() : std::string("no access or no space"));
            }
            openFailureReported = true;
            return false;
        }
    }
    WorkingCopy loaded;
    OpenOutcome outcome = TryOpen(loaded);
    if (outcome == OpenOutcome::Damaged) {
        // The connection must be gone before the file is renamed, and loaded may hold rows read
        // before the damage showed.
        Close();
        loaded = WorkingCopy();
        // One more try, now with the bad file out of the way; if that is Damaged again, it is
        // handled below like Unavailable.
        outcome = MoveAside(path) ? TryOpen(loaded) : OpenOutcome::Unavailable;
    }
    if (outcome != OpenOutcome::Ready) {
        // A failed TryOpen can leave a connection behind. Flush and CanSave take a non-null db as
        // ready for use, so it has to be null again.
        Close();
        // A file that could be read still shows its values; nothing of it is lost.
        if (!opened && values.Size() == 0 && !values.HasPending()) values = std::move(loaded);
        if (!openFailureReported) {
            spdlog::error("profile: {} cannot be used now; progress stays in memory and saving is retried", path);
        }
        openFailureReported = true;
        return false;
    }
    // At a late open the session may already hold pending changes, which Flush writes right after
    // this.
    values.RebaseOnto(std::move(loaded));
    opened = true;
    openFailureReported = false;
    return true;
}

SqliteStore::OpenOutcome SqliteStore::TryOpen(WorkingCopy& loaded) {
    // An existing file is first checked and read through a read-only connection, so that a
    // bad one is moved aside exactly as it was: closing a writable connection would fold its
    // log into it and delete the log.
    std::error_code ec;
    bool fresh = true;
    OpenOutcome outcome = OpenOutcome::Ready;
    // A missing file sets ec and an empty one gives 0; both skip the check, and the writable
    // connection below creates the database.
    const auto size = fs::file_size(path, ec);
    if (!ec && size > 0) {
        outcome = Connect(SQLITE_OPEN_READONLY);
        if (outcome == OpenOutcome::Ready) outcome = CheckIntegrity();
        if (outcome == OpenOutcome::Ready) outcome = CheckSchema(fresh);
        if (outcome == OpenOutcome::Ready && !fresh) outcome = LoadRows(loaded);
        // Both connections use the same db field, so this one closes before the next opens.
        Close();
        if (outcome != OpenOutcome::Ready) return outcome;
    }
    outcome = Connect(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (outcome == OpenOutcome::Ready) outcome = UseWriteAheadLog();
    // Decided anew from what this connection sees, so the table is created only in an unused
    // database.
    if (outcome == OpenOutcome::Ready) outcome = CheckSchema(fresh);
    if (outcome == OpenOutcome::Ready && fresh) outcome = CreateSchema();
    if (outcome == OpenOutcome::Ready) outcome = PrepareStatements();
    return outcome;
}

SqliteStore::OpenOutcome SqliteStore::Connect(int flags) {
    // SQLite usually leaves a handle in db even when opening fails; Failure reads the error from
    // it and Close releases it. NOMUTEX means that two threads must not use the connection at the
    // same time.
    if (sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) return Failure("open");
    sqlite3_busy_timeout(db, busyTimeoutMs);
    return OpenOutcome::Ready;
}

SqliteStore::OpenOutcome SqliteStore::Failure(const char* step) const {
    const int rc = db ? sqlite3_errcode(db) : SQLITE_CANTOPEN;
    const char* message = db ? sqlite3_errmsg(db) : "no connection";
    // Only these two codes speak of the file's content, so only they let it be moved aside. A busy
    // file or a full disk leaves it in place.
    if (rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB) {
        spdlog::warn("profile: {}: {} failed: {}", path, step, message);
        return OpenOutcome::Damaged;
    }
    // Said once: the file is tried again at every flush until it can be used.
    if (!openFailureReported) spdlog::error("profile: {}: {} failed: {}", path, step, message);
    return OpenOutcome::Unavailable;
}

SqliteStore::OpenOutcome SqliteStore::CheckIntegrity() {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &raw, nullptr) != SQLITE_OK) {
        return Failure("integrity check");
    }
    Statement check(raw);
    int rows = 0;
    bool ok = false;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        // A sound file gives the single row "ok". Problems come as rows of their own, and a second
        // row turns ok false again.
        ok = ++rows == 1 && ColumnText(check.get(), 0) == "ok";
    }
    if (rc != SQLITE_DONE) return Failure("integrity check");
    if (!ok || rows != 1) {
        spdlog::warn("profile: {}: integrity check failed", path);
        return OpenOutcome::Damaged;
    }
    return OpenOutcome::Ready;
}

SqliteStore::OpenOutcome SqliteStore::CheckSchema(bool& fresh) {
    int rc = SQLITE_OK;
    const std::int64_t objects = QueryInt(db, "SELECT count(*) FROM sqlite_schema", rc);
    // Each query runs only if the one before it worked, so the connection still holds the first
    // error when Failure asks for it.
    const std::int64_t application = rc == SQLITE_OK ? QueryInt(db, "PRAGMA application_id", rc) : 0;
    const std::int64_t version = rc == SQLITE_OK ? QueryInt(db, "PRAGMA user_version", rc) : 0;
    if (rc != SQLITE_OK) return Failure("schema check");
    // A database without tables but with a foreign id is not fresh; it goes on to the checks below
    // and fails them.
    fresh = objects == 0 && application == 0 && version == 0;
    if (fresh) return OpenOutcome::Ready;

    sqlite3_stmt* raw = nullptr;
    const char* sql = "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'kv'";
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return Failure("schema check");
    Statement table(raw);
    // The stored SQL is compared character by character. A change to kCreateTable, even in its
    // spacing, would make existing profiles count as damaged and be moved aside.
    const bool hasTable = sqlite3_step(table.get()) == SQLITE_ROW && ColumnText(table.get(), 0) == kCreateTable;
    if (application != kApplicationId || version != kSchemaVersion || !hasTable) {
        spdlog::warn("profile: {} does not hold a profile of this game", path);
        return OpenOutcome::Damaged;
    }
    return OpenOutcome::Ready;
}

SqliteStore::OpenOutcome SqliteStore::CreateSchema() {
    // One transaction, so the table and both ids appear together; if it breaks off, the database
    // still counts as fresh next time.
    const std::string create = std::string("BEGIN; ") + kCreateTable + "; PRAGMA application_id = " +
                               std::to_string(kApplicationId) + "; PRAGMA user_version = " +
                               std::to_string(kSchemaVersion) + "; COMMIT;";
    if (sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return Failure("create");
    return OpenOutcome::Ready;
}

SqliteStore::OpenOutcome SqliteStore::LoadRows(WorkingCopy& into) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM kv", -1, &raw, nullptr) != SQLITE_OK) {
        return Failure("load");
    }
    Statement rows(raw);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        auto value = DecodeValue(rows.get());
        if (!value) {
            // Left in the file as it is: only a write of the same key replaces it.
            spdlog::warn("profile: {}: the row of key '{}' cannot be read; its default is used", path,
                         ColumnText(rows.get(), 0).substr(0, 60));
            continue;
        }
        into.Load(ColumnText(rows.get(), 0), std::move(*value));
    }
    // The loop also ends on an error; only SQLITE_DONE means that the last row was reached.
    return rc == SQLITE_DONE ? OpenOutcome::Ready : Failure("load");
}

SqliteStore::OpenOutcome SqliteStore::UseWriteAheadLog() {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &raw, nullptr) != SQLITE_OK) {
        return Failure("journal mode");
    }
    Statement mode(raw);
    if (sqlite3_step(mode.get()) != SQLITE_ROW) return Failure("journal mode");
    if (ColumnText(mode.get(), 0) != "wal") spdlog::warn("profile: {}: write-ahead log not available", path);
    // With a write-ahead log, NORMAL does not sync at each commit: a power cut may cost the latest
    // commits but leaves the database consistent.
    if (sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return Failure("synchronous mode");
    }
    return OpenOutcome::Ready;
}

SqliteStore::OpenOutcome SqliteStore::PrepareStatements() {
    // BEGIN IMMEDIATE asks for the write lock at once, so a busy file fails at the first step and
    // not midway through the changes.
    const std::pair<Statement*, const char*> statements[] = {
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        {&upsert, "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3) "
                  "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&deleteAll, "DELETE FROM kv"},
    };
    for (const auto& [statement, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
            // Statements prepared so far stay set until OpenFile calls Close.
            return Failure("prepare");
        }
        statement->reset(raw);
    }
    return OpenOutcome::Ready;
}

void SqliteStore::Close() {
    // Statements go first, since sqlite3_close_v2 keeps the connection alive until the last one is
    // finalized. Resetting an empty one does nothing, so Close can be called repeatedly.
    for (Statement* statement : {&begin, &commit, &rollback, &upsert, &deleteAll}) statement->reset();
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

}  // namespace edgeball
