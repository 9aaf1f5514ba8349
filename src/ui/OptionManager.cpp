#include "ui/OptionManager.h"

#include "platform/runtime/Node.h"
#include "profile/DataCtrl.h"

namespace edgeball {

OptionManager* OptionManager::instance = nullptr;

OptionManager::OptionManager(World& w) : Behaviour(w, "OptionManager") {
    instance = this;
    Bind("ChangeControlKind", [this](int num) { ChangeControlKind(num); });
    Bind("ChangeTouchKind", [this](int num) { ChangeTouchKind(num); });
}

OptionManager::~OptionManager() {
    if (instance == this) instance = nullptr;
}

void OptionManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void OptionManager::Start() {
    if (ClickScreen != nullptr) Expose("ClickScreen", ClickScreen);
    ClickScreenOnOff();
}

void OptionManager::ClickScreenOnOff() {
    if (DataCtrl::dataCtrl == nullptr || ClickScreen == nullptr) return;
    const int kind = DataCtrl::dataCtrl->controlKind;
    if (kind == 0) ClickScreen->SetActive(true);
    else if (kind == 1) ClickScreen->SetActive(false);
}

void OptionManager::ChangeControlKind(int num) {
    if (DataCtrl::dataCtrl == nullptr) return;
    DataCtrl::dataCtrl->controlKind = num;
    ClickScreenOnOff();
}

void OptionManager::ChangeTouchKind(int num) {
    if (DataCtrl::dataCtrl == nullptr) return;
    DataCtrl::dataCtrl->touchKind = num;
}

}  // namespace edgeball
