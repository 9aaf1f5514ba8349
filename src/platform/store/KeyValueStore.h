#pragma once
// The persistent key-value store of the profile: typed values by key, read from an
// in-memory working copy; implementations decide when the copy reaches disk.
#include <cstdint>
#include <string>
#include <string_view>

namespace edgeball {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // Typed reads; an absent key (or one stored with another kind) gives the default.
    virtual std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const = 0;
    virtual float GetFloat(std::string_view key, float def = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view def = {}) const = 0;
    // GetString written over `out`, whose buffer is reused.
    virtual void GetStringInto(std::string_view key, std::string_view def, std::string& out) const {
        out = GetString(key, def);
    }

    // Typed writes into the working copy; they reach disk at the next Flush.
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    // Removes every key; after the next Flush the file holds no values either.
    virtual void DeleteAll() = 0;

    // Writes every changed key in one transaction. Returns false if the write failed
    // (the changes stay pending and are tried again at the next flush).
    virtual bool Flush() = 0;
    // True while changes are waiting for a flush.
    virtual bool HasPendingChanges() const = 0;
    // False while nothing can reach permanent storage (the game tells the player).
    virtual bool CanSave() const { return true; }
};

}  // namespace edgeball
