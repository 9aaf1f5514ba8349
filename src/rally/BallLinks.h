#pragma once
// Short, null-safe reads of the managers the ball works with. A manager that is missing
// (a bare test scene) reads as the lobby default: no match, no fever, no auto play.
#include <algorithm>
#include <string>

#include "equipment/ItemManager.h"
#include "match/GameManager.h"
#include "profile/DataCtrl.h"
#include "progression/AbilityManager.h"
#include "progression/OpponentManager.h"
#include "progression/TrainingManager.h"
#include "rally/OpponentAniController.h"
#include "rally/OpponentControll.h"
#include "rally/PlayerAniController.h"
#include "rally/RaketControll.h"
#include "ui/AudioManager.h"
#include "ui/BgManager.h"
#include "ui/UIManager.h"

namespace edgeball::ball {

inline bool IsMatch() { return GameManager::instance != nullptr && GameManager::instance->isMatch; }
inline bool IsAuto() { return GameManager::instance != nullptr && GameManager::instance->isAuto; }
inline bool IsPlayerServe() { return GameManager::instance == nullptr || GameManager::instance->isPlayerServe; }
inline bool IsFever() { return UIManager::instance != nullptr && UIManager::instance->isFever; }
inline float FeverBuff() { return UIManager::instance != nullptr ? UIManager::instance->feverBuff : 1.0f; }

inline int CurrentOpponent() { return DataCtrl::dataCtrl != nullptr ? static_cast<int>(DataCtrl::dataCtrl->currentOpponent) : 1; }
inline int CurrentTraining() { return DataCtrl::dataCtrl != nullptr ? static_cast<int>(DataCtrl::dataCtrl->currentTraining) : 3; }
inline int ControlKind() { return DataCtrl::dataCtrl != nullptr ? static_cast<int>(DataCtrl::dataCtrl->controlKind) : 1; }
inline int ServeLv() { return DataCtrl::dataCtrl != nullptr ? static_cast<int>(DataCtrl::dataCtrl->serveLv) : 1; }

// Index into a six-slot hit-kind array, kept inside it.
inline int KindIndex(int kind) { return std::clamp(kind, 0, 5); }
// Index of opponent number n into a ladder array.
inline int OpponentIndex(int n) { return std::clamp(n - 1, 0, OpponentManager::kOpponentCount - 1); }

inline int IncomingKind() { return RaketControll::instance != nullptr ? RaketControll::instance->currentBallKind : 0; }
inline int NewestShotKind() { return RaketControll::instance != nullptr ? RaketControll::instance->ballKind[0] : 0; }
inline int ChosenHitKind() { return RaketControll::instance != nullptr ? RaketControll::instance->hitKind : 0; }

inline bool PlayerSwinging() { return PlayerAniController::instance != nullptr && PlayerAniController::instance->isSwingRaket; }
inline bool OpponentSwinging() { return OpponentAniController::instance != nullptr && OpponentAniController::instance->isSwingRaket; }

inline void SetResultKind(int code) {
    if (PlayerAniController::instance != nullptr) PlayerAniController::instance->resultKind = code;
}
inline int ResultKind() { return PlayerAniController::instance != nullptr ? PlayerAniController::instance->resultKind : 0; }

inline void PlayerTrigger(const std::string& name) {
    if (PlayerAniController::instance != nullptr && PlayerAniController::instance->PlayerAni != nullptr)
        PlayerAniController::instance->PlayerAni->SetTrigger(name);
}
inline void OpponentTrigger(const std::string& name) {
    if (OpponentAniController::instance != nullptr && OpponentAniController::instance->PlayerAni != nullptr)
        OpponentAniController::instance->PlayerAni->SetTrigger(name);
}

inline bool ResultTextEmpty() {
    return UIManager::instance == nullptr || UIManager::instance->ResultText == nullptr ||
           UIManager::instance->ResultText->text.empty();
}
inline void SetResultText(const std::string& text) {
    if (UIManager::instance != nullptr && UIManager::instance->ResultText != nullptr)
        UIManager::instance->ResultText->text = text;
}

inline void ShowNode(Node* node, bool shown) {
    if (node != nullptr) node->SetActive(shown);
}

}  // namespace edgeball::ball
