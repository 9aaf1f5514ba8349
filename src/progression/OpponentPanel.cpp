// The opponent panel's screen: stage tabs, the ten slots with portraits, lock covers and
// the selected button.
#include "progression/OpponentManager.h"
#include "ui/PanelFaces.h"

namespace edgeball {

void OpponentManager::Update() {
    if (PanelRoot == nullptr || !PanelRoot->activeInHierarchy()) return;
    UpdatePanel();
    ShowPanel();
}

void OpponentManager::ShowPanel() {
    using namespace panel;
    for (int t = 0; t < kStageCount; ++t) {
        Show(TabBtn[t], tabShown[t]);
        SetText(TabBtnText[t], TabText[t]);
        SetFace(TabBtnImage[t], tabSelected[t] ? Yellow() : White());
    }
    const int stage = CurrentStage;
    for (int b = 0; b < kSlotsPerStage; ++b) {
        const SlotScreen& slot = Slots[b];
        SetImage(slot.OpponentImage, "OpponentSprite_" + std::to_string(slotPortrait[b]), Color::White());
        if (slot.OpponentBgImage != nullptr && slot.OpponentBgImage->image) {
            slot.OpponentBgImage->image->sprite = "OpponentBgSprite_" + std::to_string(stage);
        }
        SetText(slot.InfoText, InfoText[b]);
        SetText(slot.BtnText, BtnText[b]);
        SetFace(slot.BtnImage, slotSelected[b] ? Yellow() : White());
        Show(slot.LockImage, slotLocked[b]);
        Show(slot.ClearImage, false);
        // A locked slot's button never reaches the selection.
        if (slot.Btn != nullptr && slot.Btn->button) slot.Btn->button->interactable = !slotLocked[b];
    }
    SetText(OpponentSubInfoTextObj, OpponentSubInfoText);
}

}  // namespace edgeball
