/*
 * Serves reads and writes from the working copy and sends the changes to SQLite in Flush. Flush
 * first opens the file if there is no connection, then WriteChanges runs one transaction over the
 * prepared statements. The changes are marked saved only after the commit; a failure before that
 * leaves them pending for the next Flush.
 */
#include "platform/store/SqliteStore.h"

#include <cmath>

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include "platform/store/SqliteProfileSchema.h"

namespace edgeball {

using namespace profile_file;

namespace {

// Binds a value to parameters 2 (kind) and 3 (value) of the upsert.
void BindValue(sqlite3_stmt* statement, const StoredValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(statement, 2, kIntKind);
        sqlite3_bind_int(statement, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(statement, 2, kFloatKind);
        if (std::isnan(*f)) {
            sqlite3_bind_null(statement, 3);
        } else {
            // A double holds each float exactly, so the value comes back unchanged on loading.
            sqlite3_bind_double(statement, 3, static_cast<double>(*f));
        }
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_int(statement, 2, kStringKind);
        // SQLITE_STATIC makes no copy: the string must stay in place until the upsert has been
        // stepped.
        sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
}

}  // namespace

void SqliteStore::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteStore::~SqliteStore() {
    // Must run before Close, which drops the statements and the connection.
    Flush();
    Close();
}

std::int32_t SqliteStore::GetInt(std::string_view key, std::int32_t def) const { return values.GetInt(key, def); }

float SqliteStore::GetFloat(std::string_view key, float def) const { return values.GetFloat(key, def); }

std::string SqliteStore::GetString(std::string_view key, std::string_view def) const {
    return values.GetString(key, def);
}

void SqliteStore::GetStringInto(std::string_view key, std::string_view def, std::string& out) const {
    values.GetStringInto(key, def, out);
}

void SqliteStore::SetInt(std::string_view key, std::int32_t value) { values.SetInt(key, value); }

void SqliteStore::SetFloat(std::string_view key, float value) { values.SetFloat(key, value); }

void SqliteStore::SetString(std::string_view key, std::string_view value) { values.SetString(key, value); }

bool SqliteStore::HasKey(std::string_view key) const { return values.Find(key) != nullptr; }

void SqliteStore::DeleteAll() { values.Clear(); }

bool SqliteStore::HasPendingChanges() const { return values.HasPending(); }

bool SqliteStore::Flush() {
    // Succeeds even without a file, so a failed open is not tried again until something has
    // changed.
    if (!values.HasPending()) return true;
    if (refused) return false;
    if (!db) {
        if (!OpenFile()) {
            ReportFlushFailure("the file cannot be opened");
            return false;
        }
        spdlog::info("profile: {} can be used now; this session's changes are written to it", path);
    }
    if (!WriteChanges()) {
        // Copied before the rollback, which would replace the connection's message.
        const std::string reason = sqlite3_errmsg(db);
        // Autocommit is off only inside a transaction. A failed BEGIN opens none, and SQLite ends
        // one by itself after some errors.
        if (!sqlite3_get_autocommit(db)) StepAndReset(rollback.get());
        ReportFlushFailure(reason);
        return false;
    }
    values.MarkSaved();
    if (flushFailureReported) spdlog::info("profile: saving to {} works again", path);
    flushFailureReported = false;
    return true;
}

bool SqliteStore::WriteChanges() {
    if (!StepAndReset(begin.get())) return false;
    // Comes before the upserts; in the other order it would remove the rows just written.
    if (values.ClearPending() && !StepAndReset(deleteAll.get())) return false;
    bool ok = true;
    values.ForEachChanged([&](std::string_view key, const StoredValue& value) {
        // After the first failure the remaining changes are skipped and COMMIT does not run.
        if (!ok) return;
        sqlite3_bind_text(upsert.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        BindValue(upsert.get(), value);
        ok = StepAndReset(upsert.get());
    });
    return ok && StepAndReset(commit.get());
}

bool SqliteStore::StepAndReset(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    // Reset after a failure too, since SQLite takes no new bindings on a statement that is still
    // running.
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

void SqliteStore::ReportFlushFailure(const std::string& reason) {
    if (flushFailureReported) return;
    flushFailureReported = true;
    spdlog::error("profile: saving to {} failed ({}); the changes are kept in memory and saving is retried", path,
                  reason);
}

}  // namespace edgeball
