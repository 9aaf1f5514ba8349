/*
 * Converts doubles to and from the text kept in the key-value store, with the caller's default as
 * the fallback.
 */
#include "profile/Saved.h"

#include <spdlog/spdlog.h>

#include "profile/DoubleText.h"

namespace edgeball {

double ReadSavedDouble(const KeyValueStore& store, std::string_view key, double def, bool& reported) {
    thread_local std::string text;   // kept from read to read: a frame's reads allocate nothing
    store.GetStringInto(key, {}, text);
    // Empty text may be a stored value, so HasKey decides: an absent key takes the default here,
    // without a warning.
    if (text.empty() && !store.HasKey(key)) return def;
    if (const auto value = ParseDouble(text)) return *value;
    if (!reported) {
        reported = true;
        spdlog::warn("profile: key '{}' holds '{}', which is not a number; reading the default", key, text.substr(0, 40));
    }
    return def;
}

void WriteSavedDouble(KeyValueStore& store, std::string_view key, double value) {
    store.SetString(key, FormatDoubleChars(value).view());
}

}  // namespace edgeball
