#pragma once
// Short, null-safe reads of the managers the ball works with (the game-wide ones come from
// match/GameReaders.h). A missing manager reads as the lobby default.
#include <algorithm>
#include <string>

#include "equipment/ItemManager.h"
#include "match/GameManager.h"
#include "match/GameReaders.h"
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

// The game-wide readers, under the names the ball code has always used.
using edgeball::ControlKind;
using edgeball::CurrentOpponent;
using edgeball::CurrentTraining;
using edgeball::FeverBuff;
using edgeball::IsAuto;
using edgeball::IsFever;
using edgeball::IsMatch;
using edgeball::IsPlayerServe;
using edgeball::ServeLv;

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
