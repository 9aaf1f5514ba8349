// Gold training with hold-to-repeat, attack levels, the training mode and the panel data.
#include <algorithm>

#include "equipment/ItemManager.h"
#include "match/GameManager.h"
#include "profile/DataCtrl.h"
#include "progression/Feedback.h"
#include "progression/HitKindProperties.h"
#include "progression/TrainingManager.h"
#include "rally/BallControll.h"
#include "text/LanguageManager.h"
#include "text/TextEntry.h"
#include "ui/MessageId.h"

namespace edgeball {

namespace {

// Widened from the float on purpose: the factor is 1.3f, slightly below 1.3, so a price of 100
// becomes about 129.999995. Writing a plain 1.3 would shift the prices that are saved and
// compounded from it.
constexpr double kAttackCostGrowth = static_cast<double>(1.3f);
constexpr double kTrainingCostSlope = static_cast<double>(0.1f);
const char* const kHoldTimer = "IsTrainBtnDownTrue";

}  // namespace

// Takes levels from the profile, not from currentLv. The price is level * racket factor * (level *
// 0.1 + 1), so it grows with the square of the level: at factor 1, level 10 costs about 20 and
// level 20 about 60.
void TrainingManager::CostUpdate() {
    if (DataCtrl::dataCtrl == nullptr) return;
    DataCtrl& d = *DataCtrl::dataCtrl;
    const double factor = static_cast<double>(RacketExpFactor());
    for (int k = 0; k < kHitKindCount; ++k) {
        playerLv[k] = hit_kind::Lv(d, k);
        traning1Cost[k] = playerLv[k] * factor * (playerLv[k] * kTrainingCostSlope + 1.0);
    }
}

void TrainingManager::PurchaseTraning1Btn(int num) {
    if (DataCtrl::dataCtrl == nullptr || !hit_kind::Valid(num)) return;
    DataCtrl& d = *DataCtrl::dataCtrl;
    const int level = std::clamp(static_cast<int>(hit_kind::Lv(d, num)), 0, kMaxLv);
    // Refuses before any gold is taken when the saved experience already fills the level. The
    // clamp keeps the index inside lvExp, which must have been filled by LvExpSetting before this
    // runs.
    if (hit_kind::Exp(d, num) >= lvExp[level]) {
        feedback::Message(kMessageExpBarFull);
        return;
    }
    // Prices depend on level and racket, so they are worked out again right before the comparison;
    // an older price could charge the wrong amount.
    CostUpdate();
    if (d.gold >= traning1Cost[num]) {
        d.gold -= traning1Cost[num];
        Traning1GetExp(num);
        feedback::Efx("UpgradeEfx");
    } else {
        feedback::Message(kMessageNotEnoughGold);
    }
}

void TrainingManager::GetAttackLvCost() {
    if (DataCtrl::dataCtrl == nullptr) return;
    DataCtrl& d = *DataCtrl::dataCtrl;
    for (int k = 0; k < kHitKindCount; ++k) {
        attackLv[k] = hit_kind::AttackLv(d, k);
        attackCost[k] = hit_kind::AttackCost(d, k);
    }
}

void TrainingManager::SetAttackLvCost() {
    if (DataCtrl::dataCtrl == nullptr) return;
    DataCtrl& d = *DataCtrl::dataCtrl;
    for (int k = 0; k < kHitKindCount; ++k) {
        hit_kind::AttackLv(d, k) = attackLv[k];
        hit_kind::AttackCost(d, k) = attackCost[k];
    }
}

void TrainingManager::PurchaseTraning1BtnX(int num) {
    if (DataCtrl::dataCtrl == nullptr || !hit_kind::Valid(num)) return;
    DataCtrl& d = *DataCtrl::dataCtrl;
    // Reload all six first: SetAttackLvCost writes the whole working copy back, so stale entries
    // would overwrite the other kinds.
    GetAttackLvCost();
    if (d.gold >= attackCost[num]) {
        d.gold -= attackCost[num];
        attackLv[num] += 1;
        attackCost[num] *= kAttackCostGrowth;
        SetAttackLvCost();
        // Called after the save, so a sum that reads the profile finds the new attack level.
        if (ItemManager::instance != nullptr) ItemManager::instance->AbilitySum();
    } else {
        feedback::Message(kMessageNotEnoughGold);
    }
}

void TrainingManager::SelectTraining(int num) {
    if (DataCtrl::dataCtrl == nullptr || num < 0 || num > kFreeTraining) return;
    DataCtrl& d = *DataCtrl::dataCtrl;
    // Choosing the mode that is already active only plays the effect; a real change restarts play
    // with the player serving and the game number at 1.
    if (num != d.currentTraining) {
        d.currentTraining = num;
        if (GameManager::instance != nullptr) {
            GameManager::instance->isPlayerServe = true;
            GameManager::instance->currentGameNumber = 1;
        }
        if (BallControll::instance != nullptr) BallControll::instance->InvokeReset();
    }
    feedback::Efx("SelectEfx");
}

void TrainingManager::IsTrainBtnDownBtn(int num) {
    if (!hit_kind::Valid(num)) return;
    // A press buys nothing by itself. It drops any earlier hold and restarts the timer, so
    // repeating begins only after kHoldDelay.
    isTrainBtnDown.fill(false);
    trainBtnNum = num;
    CancelInvoke(kHoldTimer);
    Invoke(kHoldTimer, kHoldDelay, [this] { IsTrainBtnDownTrue(); });
}

void TrainingManager::IsTrainBtnDownTrue() { isTrainBtnDown[trainBtnNum] = true; }

void TrainingManager::IsTrainBtnUp() {
    isTrainBtnDown.fill(false);
    // Without this, a timer still pending from a short press would set the flag after release and
    // purchases would start with no button held.
    CancelInvoke(kHoldTimer);
}

void TrainingManager::UpdateTrainContinue() {
    // One purchase per call, so the repeat rate follows how often this is called.
    if (isTrainBtnDown[trainBtnNum]) PurchaseTraning1Btn(trainBtnNum);
}

void TrainingManager::HitKindNameSetting() {
    for (int k = 0; k < kHitKindCount; ++k) HitKindName[k] = LocalText(12 + k);
    LobingString = LocalText(entry::kLob);
}

void TrainingManager::SliderSetting() {
    if (DataCtrl::dataCtrl == nullptr) return;
    DataCtrl& d = *DataCtrl::dataCtrl;
    for (int k = 0; k < kHitKindCount; ++k) {
        const int level = std::clamp(static_cast<int>(hit_kind::Lv(d, k)), 0, kMaxLv);
        expSliderMax[k] = static_cast<float>(lvExp[level]);
    }
}

}  // namespace edgeball
