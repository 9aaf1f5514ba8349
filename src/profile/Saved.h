#pragma once
// A saved property: reads its key from the store on every access and writes it at once.
// There is no cache; the store's working copy is the only copy.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/store/KeyValueStore.h"
#include "profile/ProfileKeys.h"

namespace edgeball {

// The double read from a saved text, or def when the key is absent or its text is not a
// number (logged the first time through `reported`).
double ReadSavedDouble(const KeyValueStore& store, std::string_view key, double def, bool& reported);
// Stores a double as its text.
void WriteSavedDouble(KeyValueStore& store, std::string_view key, double value);

template <typename T>
class Saved {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                      std::is_same_v<T, std::string>,
                  "a saved property holds an int, a float, a double or a string");

public:
    using Default = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;

    // The key must outlive the property (a literal); the store too. An int property reads
    // and writes only values of `valid`.
    Saved(KeyValueStore* kvStore, std::string_view keyName, Default defaultValue, IntRange valid = key_range::Free)
        : store(kvStore), key(keyName), def(defaultValue), range(valid) {}
    Saved(const Saved&) = delete;
    // Copies the other property's value into this one's key.
    Saved& operator=(const Saved& other) {
        Set(other.Get());
        return *this;
    }

    // The stored value, or the default when the key is absent.
    T Get() const {
        if constexpr (std::is_same_v<T, int>) return range.Clamp(store->GetInt(key, def));
        else if constexpr (std::is_same_v<T, float>) return store->GetFloat(key, def);
        else if constexpr (std::is_same_v<T, double>) return ReadSavedDouble(*store, key, def, badTextReported);
        else return store->GetString(key, def);
    }
    // Writes the value; an int is clamped to its range, the other kinds are written unchanged.
    void Set(const T& value) {
        if constexpr (std::is_same_v<T, int>) store->SetInt(key, range.Clamp(value));
        else if constexpr (std::is_same_v<T, float>) store->SetFloat(key, value);
        else if constexpr (std::is_same_v<T, double>) WriteSavedDouble(*store, key, value);
        else store->SetString(key, value);
    }
    operator T() const { return Get(); }
    Saved& operator=(const T& value) {
        Set(value);
        return *this;
    }

    std::string_view Key() const { return key; }
    Default DefaultValue() const { return def; }

    // Int arithmetic is done in 64 bits and clamped to the range: it never overflows. An int
    // divided by zero keeps its value.
    Saved& operator+=(T delta) requires std::is_arithmetic_v<T> { return Combine(delta, std::plus<>{}); }
    Saved& operator-=(T delta) requires std::is_arithmetic_v<T> { return Combine(delta, std::minus<>{}); }
    Saved& operator*=(T factor) requires std::is_arithmetic_v<T> { return Combine(factor, std::multiplies<>{}); }
    Saved& operator/=(T divisor) requires std::is_arithmetic_v<T> {
        if constexpr (std::is_same_v<T, int>) {
            if (divisor == 0) return *this;
        }
        return Combine(divisor, std::divides<>{});
    }
    Saved& operator++() requires std::is_arithmetic_v<T> { return *this += T(1); }
    Saved& operator--() requires std::is_arithmetic_v<T> { return *this -= T(1); }
    T operator++(int) requires std::is_arithmetic_v<T> {
        const T old = Get();
        *this += T(1);
        return old;
    }
    T operator--(int) requires std::is_arithmetic_v<T> {
        const T old = Get();
        *this -= T(1);
        return old;
    }

    friend bool operator==(const Saved& property, std::string_view text) requires std::is_same_v<T, std::string> {
        return property.Get() == text;
    }

private:
    template <typename Op>
    Saved& Combine(T operand, Op op) {
        if constexpr (std::is_same_v<T, int>) {
            store->SetInt(key, range.Clamp(op(static_cast<long long>(Get()), static_cast<long long>(operand))));
        } else {
            Set(op(Get(), operand));
        }
        return *this;
    }

    KeyValueStore* store;
    std::string_view key;
    Default def;
    IntRange range;
    mutable bool badTextReported = false;  // doubles only: a bad text is logged once
};

}  // namespace edgeball

// Declares the property `name` of the key table (use with the table's X-macros).
#define EDGEBALL_DECLARE_SAVED_PROPERTY(name, kind, def, range) \
    ::edgeball::Saved<::edgeball::ValueTypeOf<::edgeball::PropertyKind::kind>> name;
