#pragma once
// The far-end character's body animation driver: its state machine, swing flag and the
// operations its clips call at marked frames.
#include <functional>
#include <map>
#include <string>

#include "platform/runtime/Animator.h"
#include "platform/runtime/Behaviour.h"
#include "rally/CharacterRig.h"

namespace edgeball {

class OpponentAniController : public Behaviour {
public:
    static OpponentAniController* instance;

    // Drives the figure's animator with the clips of assets/anim/opponent.json.
    OpponentAniController(World& world, const CharacterRig& rig);
    ~OpponentAniController() override;

    Animator* PlayerAni = nullptr;      // the opponent's state machine (on the figure's root)
    bool isSwingRaket = false;          // a swing (or serve) of the opponent is running

    CharacterRig rig;                   // the figure whose parts the poses change
    AnimatorController controller;      // the loaded clips

    // Shows the part frames and the racket's swing on the figure.
    void Update() override;
    void OnDestroy() override;
    void DumpFields(nlohmann::json& fields) const override;

    // Calls the operation named by a clip event; unknown names are logged and ignored.
    void OnAnimationEvent(const AnimationEvent& event);
    // The frame a body part shows now (the head's 4 is the side view of a serve).
    int PartFrameOf(FigurePart part) const;

    // The six movement booleans false.
    void AllBoolFalse();
    // isSwingRaket = false (end of every swing).
    void SwingRaketFalse();
    // The opponent's impact frame: hits the ball when the rules allow.
    void HitBall();
    // In a match: 1 HP of the opponent, or 1 mental once its HP is 0.
    void MoveFarHpReduce();
    // Hides the ball and its shadow, shows the ball in the opponent's hand.
    void BallInvisibleWhenServe();
    // Hides the ball in the opponent's hand.
    void InvisibleAniBallInIdle();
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
    void SetFrame(FigurePart part, int frame);
    void OpponentServeHit();
    void SetHead(int offset);
    std::map<std::string, std::function<void()>> events;
};

}  // namespace edgeball
