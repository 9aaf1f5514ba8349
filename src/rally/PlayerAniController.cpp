/*
 * Carries out what the player's clips ask for at marked frames. The constructor binds operation
 * names to methods, and the clips then call them. The impact frame clears resultKind, may record a
 * reason in it, and passes the ball on as a return or a serve; other events charge the cost of a
 * lunge, end the point or set part frames from the worn costume.
 */
#include "rally/PlayerAniController.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "match/GameReaders.h"
#include "platform/runtime/Node.h"
#include "rally/BallControll.h"
#include "rally/BallLinks.h"
#include "rally/HitKind.h"
#include "rally/MatchResult.h"

namespace edgeball {


PlayerAniController::PlayerAniController(World& w, const CharacterRig& figure)
    : CharacterAniDriver(w, "PlayerAniController", figure, "player", &BallControll::PlayerAniBallSr), SingleInstance(this) {
    RegisterContract(*this);
    Attach("player.json", true,
           {
               {"HitBall", [this] { HitBall(); }},
               {"MoveFarHpReduce", [this] { MoveFarHpReduce(); }},
               {"GameRestart", [this] { GameRestart(); }},
               {"SideToFront", [this] { SideToFront(); }},
               {"Side", [this] { Side(); }},
               {"BodyToFront", [this] { BodyToFront(); }},
               {"PlayerHeadToIdle", [this] { PlayerHeadToIdle(); }},
               {"HandToFist", [this] { HandToFist(); }},
           });
}

PlayerAniController::~PlayerAniController() = default;

void PlayerAniController::OnDestroy() {
    CharacterAniDriver::OnDestroy();
    LeaveInstance();
}

// --- The impact frame ---------------------------------------------------------------

void PlayerAniController::HitBall() {
    // Cleared before the early exits, so a reason from an earlier impact does not carry over to
    // this one.
    resultKind = 0;
    BallControll* ball = BallControll::instance;
    if (!ball || ball->isFinish || ball->goingUp) return;
    // A serve whose isBallBound is still 1 is refused and given reason 7. This stands before the
    // reach marks, which could otherwise replace the code.
    if (ball->isBallBound == 1 && ball::NewestShotKind() == kServe) {
        resultKind = 7;
        spdlog::info("서브 두번 안튕김");
        return;
    }
    if (ball->isBallBound == 0 && ball->isStart) return;
    MarkReach();
    // Only the player's own serve, before the rally has started, goes past this to ServeFromHand.
    if (ball->isStart || !ball::IsPlayerServe()) {
        ball->HitBall(ball::ChosenHitKind());
        return;
    }
    ServeFromHand();
}

// Reach marks only name the reason of a later failure; the hit still happens.
void PlayerAniController::MarkReach() {
    const BallControll& ball = *BallControll::instance;
    const RaketControll* raket = RaketControll::instance;
    if (!raket) return;
    const Vec2 me = raket->transform.position();
    const Vec2 b = raket->BallPos ? raket->BallPos->position() : ball.transform.position();
    // Once the ball is in the net or out, that outcome stands and no reach reason is written.
    const bool decided = ball.isNet || ball.isOut;
    auto mark = [&] {
        // The reason depends on which side of the ball the player stands, 6 above it and 7 below
        // or level; a Smash is exempt here.
        if (raket->hitKind <= 4 && !decided) resultKind = me.y > b.y ? 6 : 7;
    };
    if (Distance(me, b) > 3.0f) mark();
    // Catches a height gap the distance test lets pass: player at y -8 and ball at -5.5 with equal
    // x are only 2.5 apart, but 2.5 exceeds 2, and the mark is 7.
    if (std::fabs(std::fabs(me.y) - std::fabs(b.y)) > 2.0f) mark();
    const Node* racket = GameManager::instance ? GameManager::instance->Raket : nullptr;
    // Comes last so that it overrides the marks above; it applies to a Smash as well.
    if (racket && b.y < racket->position().y - 4.0f && !decided) resultKind = 6;
}

// --- Lunges and point ends ----------------------------------------------------------

void PlayerAniController::MoveFarHpReduce() {
    DataCtrl* data = DataCtrl::dataCtrl;
    if (!data) return;
    data->currentHp -= 1.0;
    // Reaching exactly 0 is still free of mental cost; only a lunge that would go below it costs 1
    // mental, and in the lobby HP just stays at 0.
    if (data->currentHp < 0.0) {
        data->currentHp = 0.0;
        if (ball::IsMatch()) data->currentMental = std::max(0.0, data->currentMental - 1.0);
    }
}

void PlayerAniController::GameRestart() {
    BallControll* ball = BallControll::instance;
    if (!ball) return;
    // An undecided match goes on with the next rally; any decided result opens the panel instead.
    if (ball->matchResult <= kMatchUndecided) ball->InvokeReset();
    else if (UIManager::instance) UIManager::instance->MatchResultPanelOnOff();
}

// --- Poses --------------------------------------------------------------------------

void PlayerAniController::SideToFront() {
    // Each costume has two body and foot frames, front then side: costume 3 uses 6 here and 7 in
    // Side. Head and hand do not depend on the costume.
    const int c = Costume();
    SetFrame(FigurePart::Body, 2 * c);
    SetFrame(FigurePart::Head, 0);
    SetFrame(FigurePart::Lfoot, 2 * c);
    SetFrame(FigurePart::Lhand, 0);
}

void PlayerAniController::Side() {
    const int c = Costume();
    SetFrame(FigurePart::Body, 2 * c + 1);
    SetFrame(FigurePart::Head, 4);
    SetFrame(FigurePart::Lfoot, 2 * c + 1);
    SetFrame(FigurePart::Lhand, 0);
}

// The head keeps its frame, so an expression set earlier outlasts the turn.
void PlayerAniController::BodyToFront() {
    const int c = Costume();
    SetFrame(FigurePart::Body, 2 * c);
    SetFrame(FigurePart::Lfoot, 2 * c);
    SetFrame(FigurePart::Lhand, 0);
}

void PlayerAniController::PlayerHeadToIdle() { SetFrame(FigurePart::Head, 0); }

// Lasts until one of the three poses sets the hand back to frame 0.
void PlayerAniController::HandToFist() { SetFrame(FigurePart::Lhand, 1); }

}  // namespace edgeball
