/*
 * Keeps a store's values in a hash map and, beside it, a list of pointers to the entries written
 * since the last save. The setters compare before they write and pass real changes to Record,
 * which lists an entry once and marks its slot. Loaded values bypass the list. RebaseOnto replays
 * the list through another copy's setters, so the same comparison decides what is still unsaved
 * there.
 */
#include "platform/store/WorkingCopy.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace edgeball {

namespace {

// Room every text value gets, so that a number saved as text (a double's shortest form takes
// at most 24 characters) never outgrows its buffer while the game runs.
constexpr std::size_t kTextRoom = 32;

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

const StoredValue* WorkingCopy::Find(std::string_view key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second.value;
}

std::int32_t WorkingCopy::GetInt(std::string_view key, std::int32_t def) const {
    const auto* value = Find(key);
    const auto* i = value ? std::get_if<std::int32_t>(value) : nullptr;
    return i ? *i : def;
}

float WorkingCopy::GetFloat(std::string_view key, float def) const {
    const auto* value = Find(key);
    const auto* f = value ? std::get_if<float>(value) : nullptr;
    return f ? *f : def;
}

std::string WorkingCopy::GetString(std::string_view key, std::string_view def) const {
    const auto* value = Find(key);
    const auto* s = value ? std::get_if<std::string>(value) : nullptr;
    return s ? *s : std::string(def);
}

void WorkingCopy::GetStringInto(std::string_view key, std::string_view def, std::string& out) const {
    const auto* value = Find(key);
    const auto* s = value ? std::get_if<std::string>(value) : nullptr;
    out.assign(s ? std::string_view(*s) : def);
}

template <typename T, typename Same>
void WorkingCopy::Put(std::string_view key, T&& value, Same same) {
    // A new key and a differing value both go on to Record; an equal one returns early. With 5
    // stored, SetInt of 5 stops here, while SetFloat of 5.0f replaces it, as the kind differs.
    auto it = values.find(key);
    if (it == values.end()) {
        it = values.emplace(std::string(key), Slot{StoredValue(std::forward<T>(value))}).first;
    } else if (!same(it->second.value)) {
        it->second.value = StoredValue(std::forward<T>(value));
    } else {
        return;
    }
    Record(*it);
}

void WorkingCopy::SetInt(std::string_view key, std::int32_t value) {
    Put(key, value, [value](const StoredValue& old) {
        const auto* i = std::get_if<std::int32_t>(&old);
        return i && *i == value;
    });
}

void WorkingCopy::SetFloat(std::string_view key, float value) {
    Put(key, value, [value](const StoredValue& old) {
        const auto* f = std::get_if<float>(&old);
        return f && SameBits(*f, value);
    });
}

void WorkingCopy::SetString(std::string_view key, std::string_view value) {
    auto it = values.find(key);
    if (it != values.end()) {
        if (auto* s = std::get_if<std::string>(&it->second.value)) {
            if (*s == value) return;
            s->assign(value);  // reuses the string's buffer
            Record(*it);
            return;
        }
    }
    std::string text;
    text.reserve(std::max(value.size(), kTextRoom));
    text.assign(value);
    Put(key, std::move(text), [](const StoredValue&) { return false; });
}

void WorkingCopy::Load(std::string key, StoredValue value) {
    if (auto* text = std::get_if<std::string>(&value); text && text->capacity() < kTextRoom) text->reserve(kTextRoom);
    // The fresh slot is unmarked. Over an entry already listed it would drop the mark but leave
    // the pointer, and the next write would list it twice.
    values.insert_or_assign(std::move(key), Slot{std::move(value)});
}

void WorkingCopy::Clear() {
    values.clear();
    // The pointers lead into the nodes just erased, so the list has to go with them.
    changed.clear();
    clearPending = true;
}

void WorkingCopy::RebaseOnto(WorkingCopy&& saved) {
    // Must come before the replay, or it would wipe the replayed values too.
    if (clearPending) saved.Clear();
    for (const Entry* entry : changed) {
        const std::string_view key = entry->first;
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::int32_t>) saved.SetInt(key, value);
                else if constexpr (std::is_same_v<T, float>) saved.SetFloat(key, value);
                else saved.SetString(key, value);
            },
            entry->second.value);
    }
    *this = std::move(saved);
}

void WorkingCopy::MarkSaved() {
    // Without this reset Record would take the next write to the entry for one already listed, and
    // that write would miss the next save.
    for (Entry* entry : changed) entry->second.changed = false;
    changed.clear();
    clearPending = false;
}

void WorkingCopy::Record(Entry& entry) {
    if (entry.second.changed) return;
    entry.second.changed = true;
    changed.push_back(&entry);
}

}  // namespace edgeball
