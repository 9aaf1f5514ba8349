/*
 * Turns the saved profile into two on/off icons. Start launches a repeating routine, each pass
 * runs IconStep, and IconStep compares levels and totals in DataCtrl before switching the nodes.
 * No result is kept between passes, so a change in the profile shows up at the next one.
 */
#include "ads/CallIconManager.h"

#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"

namespace edgeball {

CallIconManager::CallIconManager(World& w) : Behaviour(w, "CallIconManager"), SingleInstance(this) {
}

CallIconManager::~CallIconManager() = default;

void CallIconManager::OnDestroy() {
    LeaveInstance();
}

void CallIconManager::Start() {
    StartCoroutine("CallIcon", 0.0f, [this] {
        IconStep();
        return kStepSeconds;
    });
}

bool CallIconManager::AnyAchievementReady() {
    const DataCtrl* d = DataCtrl::dataCtrl;
    if (d == nullptr) return false;
    // The opponent test needs maxOpponent above its target, while the other ten pass on reaching
    // theirs: 5 against 5 fails for the opponent but passes for playerLv.
    return d->playerLv >= d->achieveLv || d->serveLv >= d->achieveServeLv || d->blockLv >= d->achieveBlockLv ||
           d->cutLv >= d->achieveCutLv || d->strokeLv >= d->achieveStrokeLv || d->driveLv >= d->achieveDriveLv ||
           d->smashLv >= d->achieveSmashLv || d->maxOpponent > d->achieveOpponentLv ||
           d->gachaSum >= d->achieveGachaSum || d->adsSum >= d->achieveAdsSum || d->playTime >= d->achievePlayTime;
}

void CallIconManager::IconStep() {
    const DataCtrl* d = DataCtrl::dataCtrl;
    if (d == nullptr) return;
    if (CallIconOpponent != nullptr) CallIconOpponent->SetActive(d->currentOpponent < d->maxOpponent);
    if (CallIconAchieve != nullptr) CallIconAchieve->SetActive(AnyAchievementReady());
}

}  // namespace edgeball
