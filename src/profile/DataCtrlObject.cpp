#include "profile/DataCtrlObject.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/World.h"

namespace edgeball {

DataCtrlObject::DataCtrlObject(World& w) : Behaviour(w, "DataCtrl"), data(std::make_unique<DataCtrl>(w.store())) {
    const bool first = data->Register();
    if (first) DontDestroyOnLoad();
    // Every creation, duplicates too: after a profile clear the reloaded title restores a
    // language and a player code before anything reads them.
    data->CreationDuties(w.device(), w.random);
    if (!first) Destroy();
}

void DataCtrlObject::DumpFields(nlohmann::json& fields) const {
    fields["DataCtrl.registered"] = DataCtrl::dataCtrl == data.get();
}

}  // namespace edgeball
