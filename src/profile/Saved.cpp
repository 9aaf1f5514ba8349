#include "profile/Saved.h"

#include <spdlog/spdlog.h>

#include "profile/DoubleText.h"

namespace edgeball {

double ReadSavedDouble(const KeyValueStore& store, std::string_view key, double def, bool& reported) {
    const std::string text = store.GetString(key);
    if (text.empty() && !store.HasKey(key)) return def;
    if (const auto value = ParseDouble(text)) return *value;
    if (!reported) {
        reported = true;
        spdlog::warn("profile: key '{}' holds '{}', which is not a number; reading the default", key, text.substr(0, 40));
    }
    return def;
}

void WriteSavedDouble(KeyValueStore& store, std::string_view key, double value) {
    store.SetString(key, FormatDouble(value));
}

}  // namespace edgeball
