#pragma once
// The player's body animation driver: owns the state machine and the swing flag, and runs
// the operations that the clips call at marked frames (impact, swing end, point end, poses).
#include <functional>
#include <map>
#include <string>

#include "platform/runtime/Animator.h"
#include "platform/runtime/Behaviour.h"
#include "rally/CharacterRig.h"

namespace edgeball {

class PlayerAniController : public Behaviour {
public:
    static PlayerAniController* instance;

    // Drives the figure's animator with the clips of assets/anim/player.json.
    PlayerAniController(World& world, const CharacterRig& rig);
    ~PlayerAniController() override;

    Animator* PlayerAni = nullptr;      // the player's state machine (on the figure's root)
    bool isSwingRaket = false;          // a swing (or serve) of the player is running
    int resultKind = 0;                 // reason code of the last failed shot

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
    // The player's impact frame: hits the ball when the rules allow.
    void HitBall();
    // The cost of a lunge: 1 HP, or 1 mental in a match once HP is 0.
    void MoveFarHpReduce();
    // End of a point or match animation: next rally, or the result panel.
    void GameRestart();
    // Hides the ball and its shadow, shows the ball in the player's hand.
    void BallInvisibleWhenServe();
    // Hides the ball in the player's hand.
    void InvisibleAniBallInIdle();
    // Poses: front-facing body and head, side view, body only to the front.
    void SideToFront();
    void Side();
    void BodyToFront();
    // Head frame 0.
    void PlayerHeadToIdle();
    // Left hand frame 1.
    void HandToFist();

private:
    void SetFrame(FigurePart part, int frame);
    void PlayerServeHit();
    void MarkReach();
    std::map<std::string, std::function<void()>> events;
};

}  // namespace edgeball
