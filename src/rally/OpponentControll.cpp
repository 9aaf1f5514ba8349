/*
 * Runs the far character each frame: first it decides whether to start a swing, then it moves the
 * figure unless a swing is under way. The stroke and its lead time come from RaketControll, which
 * chooses for both sides, and the flight's timing and meeting point come from BallControll. The
 * isSwingRaket flag in OpponentAniController links the two halves: starting a swing sets it, and
 * while it is set there is neither a second swing nor any movement.
 */
#include "rally/OpponentControll.h"

#include "platform/runtime/Node.h"
#include "platform/runtime/World.h"
#include "progression/TrainingMode.h"
#include "rally/BallControll.h"
#include "rally/BallLinks.h"
#include "rally/HitKind.h"
#include "rally/MeetingPoint.h"

namespace edgeball {

OpponentControll::OpponentControll(World& w, Node& character) : Behaviour(w, "OpponentControll"), SingleInstance(this), transform(character) {
    RegisterContract(*this);
}

OpponentControll::~OpponentControll() = default;

void OpponentControll::Start() {
    // A ball node assigned beforehand is kept. The position stored next is the home spot that Move
    // returns to.
    if (!BallPos && BallControll::instance) BallPos = &BallControll::instance->transform;
    originalPos = transform.position();
}

void OpponentControll::AbilityUpdate() {
    const AbilityManager* ab = AbilityManager::instance;
    if (!ab) return;
    hitRange = ab->opponentHitRange;
    moveSpeed = ab->opponentMoveSpeed;
    reactRange = ab->opponentReactRange;
}

void OpponentControll::Update() {
    if (!BallControll::instance || !OpponentAniController::instance || !RaketControll::instance) return;
    // The swing check precedes the movement test below, so a swing that starts now already stops
    // the figure in this frame.
    HiBallWhenHitPosFun();
    aniDistance = 0.5f;
    moveChangeDistnace = 1.0f;
    // Move sets at most the flags needed for this frame; without clearing, the last direction
    // would stay on when the figure stops.
    OpponentAniController::instance->AllBoolFalse();
    if (OpponentAniController::instance->isSwingRaket || BallControll::instance->isFinish) return;
    // In serve training with the partner serving, it holds its place.
    if (!ball::IsMatch() && ball::CurrentTraining() == kServeTraining && !ball::IsPlayerServe()) return;
    Move(world.time.deltaTime);
}

// --- Swing check --------------------------------------------------------------------

bool OpponentControll::ShouldSwing() const {
    const BallControll& ball = *BallControll::instance;
    const RaketControll& raket = *RaketControll::instance;
    const float ballY = BallPos ? BallPos->position().y : ball.transform.position().y;
    if (!ball.goingUp || ball.isServe > 0) return false;
    // Progress at exactly 0 or 1 counts as no flight under way; Move treats the same two values as
    // the time to walk home.
    if (ball.progress == 0.0f || ball.progress == 1.0f) return false;
    if (ballY > transform.position().y + 4.0f) return false;
    if (ball.isNetBall || ball.isEdge > 0 || OpponentAniController::instance->isSwingRaket) return false;
    if (ball.isFinish || ball.isOutBallHit || ball.isBallOut) return false;
    // Serve training ends the exchange at the player's return of the partner's serve.
    if (!ball::IsMatch() && ball::CurrentTraining() == kServeTraining && !ball::IsPlayerServe() && raket.ballKind[2] == kServe) return false;
    // Starts the swing a tenth of the lead time early: with readyTime 0.2 and hitDuration 1.0 it
    // is due from hitTime 0.78 on.
    return ball.hitTime + raket.readyTime >= ball.hitDuration - 0.1f * raket.readyTime;
}

void OpponentControll::HiBallWhenHitPosFun() {
    BallControll* ball = BallControll::instance;
    RaketControll* raket = RaketControll::instance;
    OpponentAniController* ani = OpponentAniController::instance;
    if (!ball || !raket || !ani || !ShouldSwing()) return;

    ani->isSwingRaket = true;
    // The side is judged by where the ball will be met, not by where it is now.
    const SwingSide swing = SwingSideToward(transform.position().x, hitRange, ball->nextPlayerDesti.x, /*facesPlayer=*/true);
    const std::string trigger = swing.lunge ? std::string("Swing") + swing.side : raket->hitKindString + swing.side;
    if (swing.lunge) {
        // A lunge plays its own "Swing" clip whatever stroke was chosen, and the kind is set to
        // Block to go with it.
        raket->hitKind = kBlock;
        isSwingFarBall = true;
    }
    if (ani->PlayerAni) ani->PlayerAni->SetTrigger(trigger);
    ball->hitTime = 0.0f;
}

// --- Movement -----------------------------------------------------------------------

void OpponentControll::Move(float dt) {
    const BallControll& ball = *BallControll::instance;
    Animator* animator = OpponentAniController::instance->PlayerAni;
    auto flag = [animator](const char* name) {
        if (animator) animator->SetBool(name, true);
    };
    const float ballY = BallPos ? BallPos->position().y : ball.transform.position().y;
    const float playerY = RaketControll::instance->transform.position().y;

    if (ball.progress == 0.0f || ball.progress == 1.0f) {
        // Between flights it drifts home at one unit per second, independent of moveSpeed.
        Step(originalPos, 1.0f * dt);
    } else if (ball.goingUp && ballY > playerY + reactRange) {
        const Vec2 desti = ball.nextPlayerDesti;
        const Vec2 p = transform.position();
        if (const char* run = RunFlagToward(p, desti, aniDistance, moveChangeDistnace, /*facesPlayer=*/true)) flag(run);
        // The step grows with the remaining distance, so the figure slows as it arrives: 4 units
        // away at speed 2 and dt 0.02 it moves 0.16.
        Step(desti, Distance(p, desti) * moveSpeed * dt);
    } else {
        const Vec2 p = transform.position();
        if (p.x < 0.0f) flag("MoveR");
        else if (p.x > 0.0f) flag("MoveL");
        if (animator && animator->CurrentClipName() != "Idle") {
            float y = p.y;
            // Being in front of the home line takes precedence; only from the line or behind it
            // does a chosen Smash send the figure to 3 units behind home. Otherwise y is kept and
            // only x is centred.
            if (p.y < originalPos.y) y = originalPos.y;
            else if (RaketControll::instance->hitKind == kSmash) y = originalPos.y + 3.0f;
            Step({0.0f, y}, moveSpeed * dt);
        }
    }
    const Vec2 p = transform.position();
    // The limits pull back at 15 units per second rather than snapping, so y can lie outside 4 to
    // 11.5 for a few frames.
    if (p.y < 4.0f) Step({p.x, 4.0f}, 15.0f * dt);
    if (p.y > 11.5f) Step({p.x, 11.5f}, 15.0f * dt);
}

void OpponentControll::Step(Vec2 target, float maxDelta) {
    transform.SetPosition(MoveTowards(transform.position(), target, maxDelta));
}

}  // namespace edgeball
