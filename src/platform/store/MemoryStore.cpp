/*
 * Implements the store by handing each read and write to a WorkingCopy, which also records the
 * changes; Flush only marks them as saved.
 */
#include "platform/store/MemoryStore.h"

namespace edgeball {

std::int32_t MemoryStore::GetInt(std::string_view key, std::int32_t def) const { return values.GetInt(key, def); }

float MemoryStore::GetFloat(std::string_view key, float def) const { return values.GetFloat(key, def); }

std::string MemoryStore::GetString(std::string_view key, std::string_view def) const {
    return values.GetString(key, def);
}

void MemoryStore::GetStringInto(std::string_view key, std::string_view def, std::string& out) const {
    values.GetStringInto(key, def, out);
}

void MemoryStore::SetInt(std::string_view key, std::int32_t value) { values.SetInt(key, value); }

void MemoryStore::SetFloat(std::string_view key, float value) { values.SetFloat(key, value); }

void MemoryStore::SetString(std::string_view key, std::string_view value) { values.SetString(key, value); }

// Looks for the key whatever its kind, so this can be true where a typed getter gives its default
// because the value has another kind.
bool MemoryStore::HasKey(std::string_view key) const { return values.Find(key) != nullptr; }

void MemoryStore::DeleteAll() { values.Clear(); }

bool MemoryStore::Flush() {
    values.MarkSaved();
    return true;
}

bool MemoryStore::HasPendingChanges() const { return values.HasPending(); }

}  // namespace edgeball
