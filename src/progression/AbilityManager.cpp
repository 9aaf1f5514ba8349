/*
 * Derives both sides' play values from the profile and the opponent ladder, then refills HP and
 * mental frame by frame. AbilitySetting also puts the opponent back to full, so running it during
 * a match undoes the damage done so far. The player's HP and mental live in the profile, the
 * opponent's in this object. RecoverPlayer picks recoverPow and RecoverOpponent reuses it, so
 * their order matters.
 */
#include "progression/AbilityManager.h"

#include <algorithm>

#include "equipment/ItemManager.h"
#include "match/GameManager.h"
#include "match/GameReaders.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "progression/OpponentManager.h"
#include "rally/BallControll.h"

namespace edgeball {

namespace {

bool RallyLive() {
    const BallControll* ball = BallControll::instance;
    return ball != nullptr && ball->isStart && !ball->isFinish;
}

}  // namespace

AbilityManager::AbilityManager(World& w) : Behaviour(w, "AbilityManager"), SingleInstance(this) {
    RegisterContract(*this);
}

AbilityManager::~AbilityManager() = default;

void AbilityManager::OnDestroy() {
    LeaveInstance();
}

void AbilityManager::Start() { AbilitySetting(); }

void AbilityManager::Update() { Recover(world.time.deltaTime); }

void AbilityManager::AbilitySetting() {
    if (DataCtrl::dataCtrl == nullptr) return;
    DataCtrl& d = *DataCtrl::dataCtrl;
    // Opponents are numbered from 1; the clamp keeps n - 1 between 0 and kOpponentCount - 1 for
    // the ladder lookups below.
    const int n = std::clamp(static_cast<int>(d.currentOpponent), 1, OpponentManager::kOpponentCount);
    const int package = d.packageItemLv;

    d.maxMental = package * 20 + 100;
    playerHitRange = 4.0f;
    playerBallSpeed = 1.0f;
    // Level 10 gives about 1 - 0.1 = 0.9.
    playerReactRange = 1.0f + static_cast<float>(static_cast<int>(d.playerLv)) * -0.009999999776482582f;

    if (const OpponentManager* ladder = OpponentManager::instance) {
        opponentMaxHp = ladder->opponentMaxHp[n - 1];
        opponentMaxMental = static_cast<float>(ladder->opponentMaxMental[n - 1]);
    }
    opponentHp = opponentMaxHp;
    opponentMental = opponentMaxMental;

    if (IsMatch()) {
        opponentMoveSpeed = static_cast<float>(n) * 0.10000000149011612f + 1.0f;
        // n = 5 gives 0.75; from n = 20 on the floor of 0 holds.
        opponentReactRange = std::max(0.0f, 1.0f - 0.05000000074505806f * static_cast<float>(n));
    } else {
        opponentMoveSpeed = static_cast<float>(package) * 0.5f + 2.0f;
        opponentReactRange = 0.0f;
    }
    opponentHitRange = 4.0f;
    opponentBallSpeed = 1.0f;

    if (ItemManager::instance != nullptr) ItemManager::instance->AbilitySum();
}

void AbilityManager::Recover(float dt) {
    RecoverPlayer(dt);
    if (IsMatch()) RecoverOpponent(dt);
}

void AbilityManager::RecoverPlayer(float dt) {
    const bool match = IsMatch();
    // Set before the profile check, so the opponent's recovery has a current rate even without a
    // profile. Between rallies a match recovers at the lobby rate.
    recoverPow = match && RallyLive() ? kRallyRecoverPow : kLobbyRecoverPow;
    if (DataCtrl::dataCtrl == nullptr) return;
    DataCtrl& d = *DataCtrl::dataCtrl;

    if (ItemManager::instance != nullptr) {
        const double maxHp = ItemManager::instance->playerMaxHpSum;
        const double hp = d.currentHp;
        if (hp < maxHp) {
            // In the lobby, 200 maximum HP at package level 1 gains 200 x 0.01 x 2 = 4 HP per
            // second.
            double gain = maxHp * static_cast<double>(recoverPow) * static_cast<double>(dt);
            if (!match) gain *= static_cast<double>(d.packageItemLv + 1);
            d.currentHp = std::min(hp + gain, maxHp);
        }
    }
    const double mental = d.currentMental;
    const double maxMental = d.maxMental;
    // Mental returns one point per second, whatever recoverPow is; a value already above the
    // maximum is left alone.
    if (mental < maxMental) d.currentMental = std::min(mental + static_cast<double>(dt), maxMental);
}

void AbilityManager::RecoverOpponent(float dt) {
    if (opponentHp < opponentMaxHp) {
        opponentHp = std::min(opponentMaxHp, opponentHp + opponentMaxHp * static_cast<double>(recoverPow) * static_cast<double>(dt));
    }
    if (opponentMental < opponentMaxMental) opponentMental = std::min(opponentMaxMental, opponentMental + dt);
}

}  // namespace edgeball
