#pragma once
// The in-memory values of a store with the record of what changed since the last save.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace edgeball {

// One stored value; the alternative is its kind (int, float or string).
using StoredValue = std::variant<std::int32_t, float, std::string>;

class WorkingCopy {
public:
    WorkingCopy() = default;
    // Moving keeps the map's nodes, so the record of changes stays valid; copying would not.
    WorkingCopy(WorkingCopy&&) = default;
    WorkingCopy& operator=(WorkingCopy&&) = default;
    WorkingCopy(const WorkingCopy&) = delete;
    WorkingCopy& operator=(const WorkingCopy&) = delete;

    // The value under key, or nullptr when absent.
    const StoredValue* Find(std::string_view key) const;
    // Typed reads: an absent key or one of another kind gives def.
    std::int32_t GetInt(std::string_view key, std::int32_t def) const;
    float GetFloat(std::string_view key, float def) const;
    std::string GetString(std::string_view key, std::string_view def) const;
    void GetStringInto(std::string_view key, std::string_view def, std::string& out) const;
    // Writes a value; a write that changes nothing (same kind, same bits) is not recorded.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // Puts a value read from permanent storage (before any write), without recording a change.
    void Load(std::string key, StoredValue value);
    // Removes every value and records that the saved copy must be emptied too.
    void Clear();
    // Becomes `saved` with this copy's recorded changes made again on top of it: the changes of
    // a session that could not reach its file, replayed over the file once it can be read.
    void RebaseOnto(WorkingCopy&& saved);

    // True while changes wait to be saved.
    bool HasPending() const { return clearPending || !changed.empty(); }
    // True when the saved copy must be emptied before the changed keys are written.
    bool ClearPending() const { return clearPending; }
    // Calls fn(key, value) for every changed key.
    template <typename Fn>
    void ForEachChanged(Fn&& fn) const {
        for (const Entry* entry : changed) fn(std::string_view(entry->first), entry->second.value);
    }
    // Forgets the recorded changes once they are saved.
    void MarkSaved();
    std::size_t Size() const { return values.size(); }

private:
    struct Slot {
        StoredValue value;
        bool changed = false;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Map = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;
    using Entry = Map::value_type;

    template <typename T, typename Same>
    void Put(std::string_view key, T&& value, Same same);
    void Record(Entry& entry);

    Map values;
    std::vector<Entry*> changed;  // map nodes are stable: only Clear erases them
    bool clearPending = false;
};

}  // namespace edgeball
