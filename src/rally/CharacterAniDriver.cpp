/*
 * Drives a figure from its animation clips: every update carries the animator's part frames and
 * clip time over to the sprites, limbs and racket. Clip events arrive by name and run the
 * operation registered under it in Attach, which has to come before any of this works. During a
 * serve, such operations swap the ball in play for the one in the hand, and ServeFromHand swaps
 * them back and starts play.
 */
#include "rally/CharacterAniDriver.h"

#include <utility>

#include <spdlog/spdlog.h>

#include "platform/runtime/Node.h"
#include "progression/TrainingMode.h"
#include "rally/AnimationClips.h"
#include "rally/BallControll.h"
#include "rally/BallLinks.h"

namespace edgeball {

namespace {

const char* const kMoveFlags[] = {"MoveR", "MoveL", "MoveRF", "MoveLF", "MoveUp", "MoveDown"};

void ShowSprite(SpriteRenderer* sprite, bool shown) {
    if (sprite) sprite->enabled = shown;
}

}  // namespace

CharacterAniDriver::CharacterAniDriver(World& w, std::string type, const CharacterRig& figure, std::string name,
                                       HandBall hand)
    : Behaviour(w, std::move(type)), rig(figure), who(std::move(name)), handBall(hand) {}

void CharacterAniDriver::Attach(const std::string& clipFile, bool endsPoints, Operations operations) {
    controller = LoadAnimatorController(AnimationAssetPath(clipFile), endsPoints);
    // Without a root PlayerAni stays null, and Update, AllBoolFalse and OnDestroy then do nothing.
    if (rig.root) {
        PlayerAni = &rig.root->AddAnimator();
        PlayerAni->controller = &controller;
        PlayerAni->onEvent = [this](const AnimationEvent& e) { OnAnimationEvent(e); };
    }
    events = std::move(operations);
    // Added after the move, so these replace a passed operation of the same name.
    events["AllBoolFalse"] = [this] { AllBoolFalse(); };
    events["SwingRaketFalse"] = [this] { SwingRaketFalse(); };
    events["BallInvisibleWhenServe"] = [this] { BallInvisibleWhenServe(); };
    events["InvisibleAniBallInIdle"] = [this] { InvisibleAniBallInIdle(); };
}

void CharacterAniDriver::OnDestroy() {
    // Both pointers lead into this object: the callback captures this, and controller is a member.
    if (PlayerAni) {
        PlayerAni->onEvent = nullptr;
        PlayerAni->controller = nullptr;
    }
}

void CharacterAniDriver::Update() {
    if (!PlayerAni) return;
    // Frames come first because PoseRacket reads the body frame to choose the side view.
    TakeAnimatorFrames(rig, *PlayerAni);
    ApplyFrames(rig);
    // The ball waits at its serve spot until served: the free hand may hold it, the toss ends there.
    const std::string& clip = PlayerAni->CurrentClipName();
    // The spot is kept relative to the root: a ball at (1, -3) with the root at (0.5, -3.5) gives
    // (0.5, 0.5). Once isStart is set the last offset stays, so the rest of the clip does not
    // chase the flying ball.
    if (BallControll::instance && rig.root && (clip == "Serve" || clip == "ServeIdle") && !BallControll::instance->isStart)
        rig.serveBall = BallControll::instance->transform.position() - rig.root->position();
    PoseRacket(rig, *PlayerAni);
}

void CharacterAniDriver::OnAnimationEvent(const AnimationEvent& event) {
    auto it = events.find(event.function);
    if (it == events.end()) {
        if (unknownEvents.insert(event.function).second)
            spdlog::warn("{} animation event without an operation: {}", who, event.function);
        return;
    }
    it->second();
}

int CharacterAniDriver::PartFrameOf(FigurePart part) const { return rig.frames ? FrameOf(*rig.frames, part) : 0; }

// A frame set here lasts until the animator reports a different frame for that part than it last
// did.
void CharacterAniDriver::SetFrame(FigurePart part, int frame) {
    if (rig.frames) FrameOf(*rig.frames, part) = frame;
}

void CharacterAniDriver::AllBoolFalse() {
    if (!PlayerAni) return;
    for (const char* name : kMoveFlags) PlayerAni->SetBool(name, false);
}

void CharacterAniDriver::SwingRaketFalse() { isSwingRaket = false; }

void CharacterAniDriver::BallInvisibleWhenServe() {
    BallControll* ball = BallControll::instance;
    if (!ball) return;
    ShowSprite(ball->sr, false);
    ShowSprite(ball->BallShadowSr, false);
    ShowSprite(ball->*handBall, true);
}

void CharacterAniDriver::InvisibleAniBallInIdle() {
    if (BallControll::instance) ShowSprite(BallControll::instance->*handBall, false);
}

void CharacterAniDriver::ServeFromHand() {
    BallControll& ball = *BallControll::instance;
    ShowSprite(ball.sr, true);
    ShowSprite(ball.BallShadowSr, true);
    ShowSprite(ball.*handBall, false);
    ball.isStart = true;
    ball.HitBall(0);
    // Only serves in serve training outside a match advance the count.
    if (!ball::IsMatch() && ball::CurrentTraining() == kServeTraining && GameManager::instance) GameManager::instance->currentGameNumber += 1;
}

}  // namespace edgeball
