#pragma once
// The layout of a profile file, shared by the code that opens it and the code that writes it.
#include <cstdint>

namespace edgeball::profile_file {

// One row per key; `kind` keeps ints, floats and strings apart. A float is stored as a
// REAL holding exactly the float's value (NULL for NaN, which SQLite cannot store).
inline constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
inline constexpr std::int32_t kApplicationId = 0x45646762;  // marks the file as a profile
inline constexpr std::int32_t kSchemaVersion = 1;

enum Kind : int { kIntKind = 0, kFloatKind = 1, kStringKind = 2 };

}  // namespace edgeball::profile_file
