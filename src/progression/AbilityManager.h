#pragma once
// Movement, reach and ball-speed values of both sides of the table, the opponent's live HP
// and mental in a match, and the per-frame recovery of HP and mental.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/Contract.h"

namespace edgeball {

class AbilityManager : public Behaviour, public SingleInstance<AbilityManager> {
public:
    static constexpr float kLobbyRecoverPow = 0.009999999776482582f;  // 1 % per second
    static constexpr float kRallyRecoverPow = 0.0010000000474974513f; // 0.1 % per second

    explicit AbilityManager(World& world);
    ~AbilityManager() override;

    // Runs AbilitySetting.
    void Start() override;
    // Recovery: the player first, then the opponent (match only).
    void Update() override;
    void OnDestroy() override;

    // Recomputes every value below from the profile and the opponent ladder, then the ability sum.
    void AbilitySetting();
    // One frame of recovery with `dt` seconds (Update passes the frame time).
    void Recover(float dt);

    float playerMoveSpeed = 0.0f;     // costume grade x 0.2 + 1 (set by the ability sum)
    float playerReactRange = 0.0f;    // 1 - 0.01 x playerLv
    float playerHitRange = 0.0f;      // 4
    float playerBallSpeed = 0.0f;     // 1
    float opponentMoveSpeed = 0.0f;   // match: n x 0.1 + 1; lobby: package level x 0.5 + 2
    float opponentReactRange = 0.0f;  // match: 1 - 0.05 n, not below 0; lobby: 0
    float opponentHitRange = 0.0f;    // 4
    float opponentBallSpeed = 0.0f;   // 1
    double opponentMaxHp = 0.0;       // HP of the current opponent
    double opponentHp = 0.0;          // live HP, lowered by returns, restored by recovery
    float opponentMaxMental = 0.0f;   // mental of the current opponent
    float opponentMental = 0.0f;      // live mental
    float recoverPow = 0.0f;          // fraction of maximum HP recovered per second

private:
    void RecoverPlayer(float dt);
    void RecoverOpponent(float dt);

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(AbilityManager) {
        EDGEBALL_OPERATION(AbilitySetting);
        EDGEBALL_FIELD(playerMoveSpeed);
        EDGEBALL_FIELD(playerReactRange);
        EDGEBALL_FIELD(playerHitRange);
        EDGEBALL_FIELD(playerBallSpeed);
        EDGEBALL_FIELD(opponentMoveSpeed);
        EDGEBALL_FIELD(opponentReactRange);
        EDGEBALL_FIELD(opponentHitRange);
        EDGEBALL_FIELD(opponentBallSpeed);
        EDGEBALL_FIELD(opponentMaxHp);
        EDGEBALL_FIELD(opponentHp);
        EDGEBALL_FIELD(opponentMaxMental);
        EDGEBALL_FIELD(opponentMental);
        EDGEBALL_FIELD(recoverPow);
    }
};

}  // namespace edgeball
