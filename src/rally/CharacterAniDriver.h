#pragma once
// What the two characters' body animation drivers share: the state machine on the figure's
// root, the swing flag, the part frames, the ball held in the hand for a serve, and the
// clip events that call operations by name.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/runtime/Animator.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Contract.h"
#include "rally/CharacterRig.h"

namespace edgeball {

class BallControll;
struct SpriteRenderer;

class CharacterAniDriver : public Behaviour {
public:
    Animator* PlayerAni = nullptr;      // the character's state machine (on the figure's root)
    bool isSwingRaket = false;          // a swing (or serve) of the character is running

    CharacterRig rig;                   // the figure whose parts the poses change
    AnimatorController controller;      // the loaded clips

    // Shows the part frames and the racket's swing on the figure.
    void Update() override;
    // Detaches the animator: it lives on the figure's node, which may outlive this object.
    void OnDestroy() override;

    // Calls the operation named by a clip event; an unknown name is logged once.
    void OnAnimationEvent(const AnimationEvent& event);
    // Whether a clip event of this name calls an operation of the character.
    bool HandlesEvent(const std::string& function) const { return events.count(function) > 0; }
    // The frame a body part shows now (the head's 4 is the side view of a serve).
    int PartFrameOf(FigurePart part) const;

    // The six movement booleans false.
    void AllBoolFalse();
    // isSwingRaket = false (end of every swing).
    void SwingRaketFalse();
    // Hides the ball and its shadow, shows the ball in the character's hand.
    void BallInvisibleWhenServe();
    // Hides the ball in the character's hand.
    void InvisibleAniBallInIdle();

protected:
    using Operations = std::map<std::string, std::function<void()>>;
    using HandBall = SpriteRenderer* BallControll::*;

    // `who` names the character in log lines; `handBall` is the ball's sprite in its hand.
    CharacterAniDriver(World& world, std::string typeName, const CharacterRig& rig, std::string who,
                       HandBall handBall);

    // Loads the clips, puts the state machine on the figure's root and takes the clip
    // operations of this character (the shared ones above are added here).
    void Attach(const std::string& clipFile, bool endsPoints, Operations operations);
    void SetFrame(FigurePart part, int frame);
    // The serve leaves the hand: the ball and its shadow show, and the ball is served.
    void ServeFromHand();

private:
    std::string who;
    HandBall handBall;
    Operations events;
    std::set<std::string> unknownEvents;   // names already logged

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(CharacterAniDriver) {
        EDGEBALL_FIELD(isSwingRaket);
        EDGEBALL_FIELD_AS(clip, owner.PlayerAni ? owner.PlayerAni->CurrentClipName() : std::string());
        EDGEBALL_FIELD_AS(partFrames, owner.rig.frames ? std::optional(*owner.rig.frames) : std::nullopt);
    }
};

}  // namespace edgeball
