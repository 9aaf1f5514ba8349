// Rewards of the player's hits: gold and experience in the lobby, experience in a match.
#include <string>

#include "ads/AdsBuffManager.h"
#include "match/GameManager.h"
#include "match/GameReaders.h"
#include "progression/HitKindProperties.h"
#include "progression/RewardText.h"
#include "progression/TrainingManager.h"
#include "progression/TrainingMode.h"
#include "rally/BallControll.h"
#include "rally/RaketControll.h"
#include "ui/UIManager.h"

namespace edgeball {

namespace {

// Falls back to the neutral factor 1 while there is no ball object, so the product in GetExp is
// unchanged.
float CriticalBuff() { return BallControll::instance != nullptr ? BallControll::instance->criticalBuffTemp : 1.0f; }
int BallKind() { return RaketControll::instance != nullptr ? RaketControll::instance->currentBallKind : 0; }

// The ad boost's factor on lobby gold and experience.
int AdsGoldExpBuff() { return AdsBuffManager::instance != nullptr ? AdsBuffManager::instance->adsGoldExpBuff : 1; }

bool ShotFailed() {
    const BallControll* ball = BallControll::instance;
    return ball != nullptr && (ball->isOutBallHit || ball->isNetBallHit);
}

// Can be true only in serve training while the player serves: the serve just made must be the one
// set as the goal, or GetExp pays nothing.
bool WrongServe(int mode) {
    const BallControll* ball = BallControll::instance;
    return mode == kServeTraining && IsPlayerServe() && ball != nullptr && ball->serve != ball->serveTrainingGoal;
}

}  // namespace

// Works in two separate branches. A match hit only adds to matchExp and returns; a lobby hit pays
// gold into the profile at once and hands its experience to CreditExp.
void TrainingManager::GetExp() {
    if (DataCtrl::dataCtrl == nullptr) return;
    DataCtrl& d = *DataCtrl::dataCtrl;
    const int ballKind = BallKind();
    if (!hit_kind::Valid(ballKind) || ShotFailed()) return;

    if (IsMatch()) {
        const float factor = RacketExpFactor() * CriticalBuff() * FeverBuff() * static_cast<float>(d.packageItemBuff);
        matchExpTemp[ballKind] = hit_kind::Lv(d, ballKind);
        matchExpTemp[ballKind] *= static_cast<double>(factor);
        // The match bonus is its own literal 3, so changing manualControlRewardBuff affects lobby
        // rewards only. With level 10 and a combined factor of 2, such a hit collects 60.
        if (!IsAuto() && d.controlKind == 1) matchExpTemp[ballKind] *= 3.0;
        matchExp[ballKind] += matchExpTemp[ballKind];
        return;
    }

    const int mode = d.currentTraining;
    if (mode < 0 || mode > kFreeTraining) return;
    // Modes 1 to 5 pay only for a hit of their own kind. Serve training is left out of this test,
    // so a following stroke, say ball kind 3, also passes and is credited to Serve below.
    if (mode >= kBlockTraining && mode <= kSmashTraining && mode != ballKind) return;
    if (WrongServe(mode)) return;

    // Free training credits the kind that was hit; the other modes credit the kind being trained.
    const int kind = mode < kFreeTraining ? mode : ballKind;
    lvTemp = hit_kind::Lv(d, kind);
    const double boost = static_cast<double>(AdsGoldExpBuff());
    const double critical = static_cast<double>(CriticalBuff());
    const double fever = static_cast<double>(FeverBuff());
    const double package = static_cast<double>(static_cast<int>(d.packageItemBuff));
    exp = lvTemp * static_cast<double>(RacketExpFactor()) * boost * critical * fever * package;
    gold = lvTemp * static_cast<double>(CostumeGoldFactor()) * boost * critical * fever * package;
    // The manual-control bonus applies to gold and experience alike, but only once Serve has
    // reached TutorialMaxLv.
    if (!IsAuto() && d.controlKind == 1 && d.serveLv >= TutorialMaxLv()) {
        gold *= manualControlRewardBuff;
        exp *= manualControlRewardBuff;
    }
    d.gold += gold;
    // The factor 10 goes only into the credited amount; the field exp keeps the single amount.
    const bool tenfold = IsTest() && d.serveLv < TutorialMaxLv();
    CreditExp(kind, tenfold ? exp * 10.0 : exp);

    goldPopText = PlusRewardText(gold);
    if (UIManager::instance != nullptr) UIManager::ShowRewardNumber(UIManager::instance->TrainingGoldRewardText, goldPopText);
    ShowExpPop(kind, exp);
}

void TrainingManager::ShowExpPop(int kind, double amount) {
    if (DataCtrl::dataCtrl == nullptr || !hit_kind::Valid(kind)) return;
    const int mode = DataCtrl::dataCtrl->currentTraining;
    UIManager* ui = UIManager::instance;
    // Gold training can buy a kind other than the one in training. In that case neither branch
    // matches and no pop is shown, though the experience has been credited.
    if (mode == kind) {
        trainingExpPopText = PlusRewardText(amount);
        if (ui != nullptr) UIManager::ShowRewardNumber(ui->TrainingExpRewardText, trainingExpPopText);
    } else if (mode == kFreeTraining) {
        kindExpPopText[kind] = PlusRewardText(amount);
        if (ui != nullptr) UIManager::ShowRewardNumber(ui->ExpRewardText[static_cast<std::size_t>(kind)], kindExpPopText[kind]);
    }
}

void TrainingManager::Traning1GetExp(int kind) {
    if (DataCtrl::dataCtrl == nullptr || !hit_kind::Valid(kind)) return;
    DataCtrl& d = *DataCtrl::dataCtrl;
    const float factor = RacketExpFactor() * static_cast<float>(d.packageItemBuff);
    // Level times racket factor times package factor, without the ad, critical or fever factors of
    // a lobby hit. At level 10 with both factors 1, this gives 10 experience for the roughly 20
    // gold set by CostUpdate.
    traning1Exp = static_cast<double>(hit_kind::Lv(d, kind)) * static_cast<double>(factor);
    CreditExp(kind, traning1Exp);
    ShowExpPop(kind, traning1Exp);
}

}  // namespace edgeball
