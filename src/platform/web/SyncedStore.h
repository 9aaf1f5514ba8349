#pragma once
// A profile store whose successful flushes are followed by a sync: in a browser the SQLite
// file lives in memory and reaches IndexedDB only when the file system is synced.
#include <functional>
#include <memory>

#include "platform/store/KeyValueStore.h"

namespace edgeball {

class SyncedStore final : public KeyValueStore {
public:
    SyncedStore(std::unique_ptr<KeyValueStore> inner, std::function<void()> sync);

    std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const override;
    float GetFloat(std::string_view key, float def = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view def = {}) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteAll() override;
    // The inner flush, then the sync when it wrote something.
    bool Flush() override;
    bool HasPendingChanges() const override;
    bool CanSave() const override;

private:
    std::unique_ptr<KeyValueStore> store;
    std::function<void()> syncToDisk;
};

}  // namespace edgeball
