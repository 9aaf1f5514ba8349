/*
 * Binds the rows of the DataCtrl key table to properties over one shared store, and sets up the
 * device and the first-run values. Construction only wires the properties; becoming the current
 * instance and running the creation duties are separate calls left to the owner.
 */
#include "profile/DataCtrl.h"

namespace edgeball {

namespace {

constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;
constexpr int kUserCodeFirst = 100000;
constexpr int kUserCodeEnd = 1000000;  // excluded
constexpr int kEnglish = 1;

// The result is saved in `Language` and also picks the notice text in DataCtrlObject, so the
// numbers must keep their order: Japanese gives 2, the third text there.
int LanguageIndexOf(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Korean: return 0;
        case SystemLanguage::English: return 1;
        case SystemLanguage::Japanese: return 2;
        case SystemLanguage::Chinese: return 3;
        case SystemLanguage::Russian: return 4;
        case SystemLanguage::Spanish: return 5;
        case SystemLanguage::French: return 6;
        case SystemLanguage::Ukrainian: return 7;
        case SystemLanguage::Vietnamese: return 8;
        case SystemLanguage::Portuguese: return 9;
        default: return kEnglish;  // simplified and traditional Chinese included
    }
}

}  // namespace

// `#name` makes the member's name its store key, so renaming a property cuts it off from its saved
// value. Each row ends in a comma, which is why `store` follows the list directly.
#define EDGEBALL_INIT_PROPERTY(name, kind, def, range) name(&profileStore, #name, def, key_range::range),

DataCtrl::DataCtrl(KeyValueStore& profileStore)
    : EDGEBALL_DATACTRL_KEYS(EDGEBALL_INIT_PROPERTY) store(&profileStore) {}

#undef EDGEBALL_INIT_PROPERTY

DataCtrl::~DataCtrl() = default;

void DataCtrl::Register() { BecomeInstance(this); }

void DataCtrl::CreationDuties(Device& device, Random& random) {
    device.SetScreen(kScreenWidth, kScreenHeight, true);
    device.SetNeverSleep(true);
    if (Language == -1) SystemLanguageSetting(device.GetSystemLanguage());
    // A drawn code is at least 100000, so it never looks undrawn and later calls keep it.
    if (userCode == 0) userCode = random.Range(kUserCodeFirst, kUserCodeEnd);
}

void DataCtrl::SystemLanguageSetting(SystemLanguage language) { Language = LanguageIndexOf(language); }

void DataCtrl::ClearProfile() { store->DeleteAll(); }

}  // namespace edgeball
