#pragma once
// The far-end character's body animation driver: its state machine, swing flag and the
// operations its clips call at marked frames. The state machine (PlayerAni), isSwingRaket,
// rig, controller and the operations both characters share come from CharacterAniDriver.
#include "platform/runtime/SingleInstance.h"
#include "rally/CharacterAniDriver.h"

namespace edgeball {

class OpponentAniController : public CharacterAniDriver, public SingleInstance<OpponentAniController> {
public:
    // Drives the figure's animator with the clips of assets/anim/opponent.json.
    OpponentAniController(World& world, const CharacterRig& rig);
    ~OpponentAniController() override;

    void OnDestroy() override;

    // The opponent's impact frame: hits the ball when the rules allow.
    void HitBall();
    // In a match: 1 HP of the opponent, or 1 mental once its HP is 0.
    void MoveFarHpReduce();
    // Poses by opponent number (match) or equipped coach (lobby).
    void SideToFront();
    void Side();
    void BodyToFront();
    // Head frames: idle, win, lose, down.
    void OppoenentHeadToIdle();
    void OppoenentHeadToWin();
    void OpponentHeadToLose();
    void OpponentHeadToDown();
    // Left hand to the fist frame.
    void HandToFist();

private:
    void SetHead(int offset);
};

}  // namespace edgeball
