/*
 * Looks up rows of the profile key table by name and checks the table while compiling. A wrong
 * number of keys per owner, a repeated key or an int default outside its range stops the build.
 */
#include "profile/ProfileKeys.h"

namespace edgeball {

namespace {

constexpr std::size_t CountOwnedBy(PropertyOwner owner) {
    std::size_t count = 0;
    for (const ProfileKey& key : kProfileKeys) count += key.owner == owner ? 1 : 0;
    return count;
}

// Two rows with one name would make two properties overwrite each other's saved value.
constexpr bool KeysAreUnique() {
    for (std::size_t i = 0; i < std::size(kProfileKeys); ++i) {
        for (std::size_t j = i + 1; j < std::size(kProfileKeys); ++j) {
            if (kProfileKeys[i].name == kProfileKeys[j].name) return false;
        }
    }
    return true;
}

constexpr bool DefaultsAreInRange() {
    for (const ProfileKey& key : kProfileKeys) {
        // A default is in range exactly when clamping leaves it unchanged. Other kinds are
        // skipped, as their defaults may be fractions such as 0.3.
        if (key.kind == PropertyKind::Int && key.range.Clamp(static_cast<long long>(key.number)) != key.number) {
            return false;
        }
    }
    return true;
}

static_assert(CountOwnedBy(PropertyOwner::DataCtrl) == kDataCtrlKeyCount);
static_assert(DefaultsAreInRange(), "an int property's default lies outside its range");
static_assert(CountOwnedBy(PropertyOwner::ItemManager) == kItemKeyCount);
static_assert(KeysAreUnique(), "two profile properties share a key");

}  // namespace

// Names must match exactly, including case. The returned row belongs to a constant table, so the
// pointer stays valid for the whole run.
const ProfileKey* FindProfileKey(std::string_view name) {
    for (const ProfileKey& key : kProfileKeys) {
        if (key.name == name) return &key;
    }
    return nullptr;
}

}  // namespace edgeball
