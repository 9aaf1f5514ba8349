#pragma once
// The profile object: every saved value of the player as a property read from and
// written to the store on each access (keys, kinds and defaults in ProfileKeys.h).
#include <string_view>

#include "platform/Device.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/store/KeyValueStore.h"
#include "profile/ProfileKeys.h"
#include "profile/Saved.h"

namespace edgeball {

class FieldVisitor;

class DataCtrl : public SingleInstance<DataCtrl> {
public:
    // The live profile object: the newest registered one; null until one registers.
    static inline DataCtrl*& dataCtrl = instance;

    // The properties use `store`, which must outlive this object.
    explicit DataCtrl(KeyValueStore& profileStore);
    // Clears `dataCtrl` if it is this object.
    ~DataCtrl();
    DataCtrl(const DataCtrl&) = delete;
    DataCtrl& operator=(const DataCtrl&) = delete;

    // Becomes `dataCtrl`.
    void Register();
    // The duties of every creation, duplicates included: a 1080 x 1920 full screen that
    // never sleeps, the system language while `Language` is -1, and a player code drawn
    // from [100000, 1000000) while `userCode` is 0.
    void CreationDuties(Device& device, Random& random);
    // Writes `Language` from the system language (English for any language not played).
    void SystemLanguageSetting(SystemLanguage language);
    // Deletes every key of the store: every property, ItemManager's too, reads its default.
    void ClearProfile();
    // Every profile key, DataCtrl's and ItemManager's, with its current value.
    void DumpProfile(FieldVisitor& out) const;
    // Writes one profile key from text (a number for Int, Float and Double keys); false for
    // an unknown key or a text that is not a value of the key's kind.
    bool SetPropertyFromText(std::string_view name, std::string_view text);
    // The store behind the properties.
    KeyValueStore& Store() const { return *store; }

    EDGEBALL_DATACTRL_KEYS(EDGEBALL_DECLARE_SAVED_PROPERTY)

private:
    KeyValueStore* store;
};

}  // namespace edgeball
