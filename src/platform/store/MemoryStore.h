#pragma once
// A store that lives only in memory: for tests and runs that must not touch the disk.
#include "platform/store/KeyValueStore.h"
#include "platform/store/WorkingCopy.h"

namespace edgeball {

class MemoryStore final : public KeyValueStore {
public:
    std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const override;
    float GetFloat(std::string_view key, float def = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view def = {}) const override;
    void GetStringInto(std::string_view key, std::string_view def, std::string& out) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteAll() override;
    // Always succeeds: it only forgets the recorded changes.
    bool Flush() override;
    bool HasPendingChanges() const override;

private:
    WorkingCopy values;
};

}  // namespace edgeball
