/*
 * Passes every call on to the wrapped store and adds one step to Flush: a callback that carries
 * the flushed data further. Reads, writes and deletions go straight through and start no sync by
 * themselves.
 */
#include "platform/web/SyncedStore.h"

namespace edgeball {

SyncedStore::SyncedStore(std::unique_ptr<KeyValueStore> inner, std::function<void()> sync)
    : store(std::move(inner)), syncToDisk(std::move(sync)) {}

std::int32_t SyncedStore::GetInt(std::string_view key, std::int32_t def) const { return store->GetInt(key, def); }
float SyncedStore::GetFloat(std::string_view key, float def) const { return store->GetFloat(key, def); }
std::string SyncedStore::GetString(std::string_view key, std::string_view def) const {
    return store->GetString(key, def);
}
void SyncedStore::SetInt(std::string_view key, std::int32_t value) { store->SetInt(key, value); }
void SyncedStore::SetFloat(std::string_view key, float value) { store->SetFloat(key, value); }
void SyncedStore::SetString(std::string_view key, std::string_view value) { store->SetString(key, value); }
bool SyncedStore::HasKey(std::string_view key) const { return store->HasKey(key); }
void SyncedStore::DeleteAll() { store->DeleteAll(); }
bool SyncedStore::HasPendingChanges() const { return store->HasPendingChanges(); }
bool SyncedStore::CanSave() const { return store->CanSave(); }

bool SyncedStore::Flush() {
    // Asked before flushing, since a successful flush may leave nothing pending to tell by. A
    // flush that had no changes or that fails skips the sync, and so does an empty syncToDisk.
    const bool hadChanges = store->HasPendingChanges();
    const bool ok = store->Flush();
    if (ok && hadChanges && syncToDisk) syncToDisk();
    return ok;
}

}  // namespace edgeball
