#pragma once
// The player's body animation driver: owns the state machine and the swing flag, and runs
// the operations that the clips call at marked frames (impact, swing end, point end, poses).
// The state machine (PlayerAni), isSwingRaket, rig, controller and the operations both
// characters share come from CharacterAniDriver.
#include "platform/runtime/SingleInstance.h"
#include "rally/CharacterAniDriver.h"

namespace edgeball {

class PlayerAniController : public CharacterAniDriver, public SingleInstance<PlayerAniController> {
public:
    // Drives the figure's animator with the clips of assets/anim/player.json.
    PlayerAniController(World& world, const CharacterRig& rig);
    ~PlayerAniController() override;

    int resultKind = 0;                 // reason code of the last failed shot

    void OnDestroy() override;

    // The player's impact frame: hits the ball when the rules allow.
    void HitBall();
    // The cost of a lunge: 1 HP, or 1 mental in a match once HP is 0.
    void MoveFarHpReduce();
    // End of a point or match animation: next rally, or the result panel.
    void GameRestart();
    // Poses: front-facing body and head, side view, body only to the front.
    void SideToFront();
    void Side();
    void BodyToFront();
    // Head frame 0.
    void PlayerHeadToIdle();
    // Left hand frame 1.
    void HandToFist();

private:
    void MarkReach();

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(PlayerAniController) {
        CharacterAniDriver::Declare(contract);
        EDGEBALL_FIELD(resultKind);
    }
};

}  // namespace edgeball
