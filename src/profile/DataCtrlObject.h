#pragma once
// The profile as a scene object of "Title": the first one registers `DataCtrl::dataCtrl`
// and survives scene loads; a later copy does the creation duties and removes itself.
#include <memory>

#include "platform/runtime/Behaviour.h"
#include "profile/DataCtrl.h"

namespace edgeball {

class DataCtrlObject : public Behaviour {
public:
    explicit DataCtrlObject(World& world);
    DataCtrl& profile() { return *data; }
    void DumpFields(nlohmann::json& fields) const override;

private:
    std::unique_ptr<DataCtrl> data;
};

}  // namespace edgeball
