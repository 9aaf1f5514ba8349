#pragma once
// The profile as a scene object of "Title": it registers `DataCtrl::dataCtrl` and survives
// scene loads; a title loaded again keeps it and repeats only its creation duties.
#include <memory>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Contract.h"
#include "profile/DataCtrl.h"

namespace edgeball {

class DataCtrlObject : public Behaviour {
public:
    explicit DataCtrlObject(World& world);
    DataCtrl& profile() { return *data; }
    // While the profile cannot be saved, tells the player once (again after saving worked).
    void Update() override;

    // The notice in the player's language.
    static const char* NotSavingText(int language);
    int notSavingNotices = 0;   // notices shown this session

private:
    std::unique_ptr<DataCtrl> data;
    bool notSavingShown = false;

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(DataCtrlObject) {
        EDGEBALL_FIELD_AS(registered, DataCtrl::dataCtrl == owner.data.get());
        EDGEBALL_FIELD(notSavingNotices);
    }
};

}  // namespace edgeball
