/*
 * Carries out what the far figure's clips ask for at marked frames. The constructor binds
 * operation names to methods; after that the clips drive the code, either into the ball at the
 * impact frame or into the figure's part frames through SetFrame. The impact reads the ball's
 * state and the chosen stroke and ends in a normal hit or a serve from the hand. Poses compute
 * their frames from the ladder opponent in a match and from the coach in the lobby.
 */
#include "rally/OpponentAniController.h"

#include <algorithm>

#include "match/GameReaders.h"
#include "platform/runtime/Node.h"
#include "rally/BallControll.h"
#include "rally/BallLinks.h"
#include "rally/HitKind.h"

namespace edgeball {

namespace {

// Frames of the three body poses: the ladder opponent's in a match, the coach's in the lobby.
struct PoseFrames {
    int body, head, foot, hand;
};

// Body and foot have two frames per character and the head five, hence the factors. Opponent 1 in
// a match gets body 20, head 50, foot 20 and hand 10.
PoseFrames FrontPose() {
    const int n = ball::CurrentOpponent();
    const int q = Coach();
    if (ball::IsMatch()) return {2 * n + 18, 5 * n + 45, 2 * n + 18, 2 * n + 8};
    return {2 * q, 5 * q, 2 * q, q};
}

// Body and foot are one frame after the front pose and the head four after; the hand stays the
// same. Opponent 1 in a match gets 21, 54, 21 and 10.
PoseFrames SidePose() {
    const int n = ball::CurrentOpponent();
    const int q = Coach();
    if (ball::IsMatch()) return {2 * n + 19, 5 * n + 49, 2 * n + 19, 2 * n + 8};
    return {2 * q + 1, 5 * q + 4, 2 * q + 1, q};
}

}  // namespace

OpponentAniController::OpponentAniController(World& w, const CharacterRig& figure)
    : CharacterAniDriver(w, "OpponentAniController", figure, "opponent", &BallControll::OpponentAniBallSr), SingleInstance(this) {
    RegisterContract(*this);
    // The names are the link to the clips' frame events, so they must keep the clips' exact
    // spelling, odd as it is.
    Attach("opponent.json", false,
           {
               {"HitBall", [this] { HitBall(); }},
               {"MoveFarHpReduce", [this] { MoveFarHpReduce(); }},
               {"SideToFront", [this] { SideToFront(); }},
               {"Side", [this] { Side(); }},
               {"BodyToFront", [this] { BodyToFront(); }},
               {"OppoenentHeadToIdle", [this] { OppoenentHeadToIdle(); }},
               {"OppoenentHeadToWin", [this] { OppoenentHeadToWin(); }},
               {"OpponentHeadToLose", [this] { OpponentHeadToLose(); }},
               {"OpponentHeadToDown", [this] { OpponentHeadToDown(); }},
               {"HandToFist", [this] { HandToFist(); }},
           });
}

OpponentAniController::~OpponentAniController() = default;

void OpponentAniController::OnDestroy() {
    CharacterAniDriver::OnDestroy();
    LeaveInstance();
}

// --- The impact frame ---------------------------------------------------------------

void OpponentAniController::HitBall() {
    BallControll* ball = BallControll::instance;
    // Only a ball travelling up, toward this figure, can be hit; an impact frame that comes at
    // another time has no effect on it.
    if (!ball || !ball->goingUp) return;
    const Node* self = OpponentControll::instance ? &OpponentControll::instance->transform : rig.root;
    const Vec2 me = self ? self->position() : Vec2{};
    const Vec2 b = ball->transform.position();
    if (b.y > me.y + 4.0f) return;
    // With isStart set, the ball must have isBallBound above 0 first; before that the test is
    // skipped, which lets a serve through.
    if (ball->isBallBound == 0 && ball->isStart) return;
    // Out of reach only a Smash still gets there.
    if (Distance(me, b) > 3.0f && ball::ChosenHitKind() < kSmash) return;
    // What remains below is a rally not yet started with the serve on this side, so the ball
    // leaves the hand instead of being returned.
    if (ball->isStart || ball::IsPlayerServe()) {
        ball->HitBall(ball::ChosenHitKind());
        return;
    }
    ServeFromHand();
}

// --- Lunges -------------------------------------------------------------------------

void OpponentAniController::MoveFarHpReduce() {
    AbilityManager* ab = AbilityManager::instance;
    if (!ab || !ball::IsMatch()) return;
    ab->opponentHp -= 1.0;
    // Strictly below zero: HP 1 drops to 0 at no mental cost, and the next lunge takes it to -1,
    // which is put back to 0 and costs 1 mental.
    if (ab->opponentHp < 0.0) {
        ab->opponentHp = 0.0;
        ab->opponentMental = std::max(0.0f, ab->opponentMental - 1.0f);
    }
}

// --- Poses --------------------------------------------------------------------------

void OpponentAniController::SideToFront() {
    const PoseFrames f = FrontPose();
    SetFrame(FigurePart::Body, f.body);
    SetFrame(FigurePart::Head, f.head);
    SetFrame(FigurePart::Lfoot, f.foot);
    SetFrame(FigurePart::Lhand, f.hand);
}

void OpponentAniController::Side() {
    const PoseFrames f = SidePose();
    SetFrame(FigurePart::Body, f.body);
    SetFrame(FigurePart::Head, f.head);
    SetFrame(FigurePart::Lfoot, f.foot);
    SetFrame(FigurePart::Lhand, f.hand);
}

// Leaves the head alone, so a head frame set by another operation stays on while the body turns
// back.
void OpponentAniController::BodyToFront() {
    const PoseFrames f = FrontPose();
    SetFrame(FigurePart::Body, f.body);
    SetFrame(FigurePart::Lfoot, f.foot);
    SetFrame(FigurePart::Lhand, f.hand);
}

// Opponent 2 starts at frame 55, so offsets 0 to 3 give 55 to 58; frame 59 is the side-view head
// of SidePose.
void OpponentAniController::SetHead(int offset) { SetFrame(FigurePart::Head, 5 * ball::CurrentOpponent() + 45 + offset); }

void OpponentAniController::OppoenentHeadToIdle() { SetHead(0); }
void OpponentAniController::OppoenentHeadToWin() { SetHead(1); }
void OpponentAniController::OpponentHeadToLose() { SetHead(2); }
void OpponentAniController::OpponentHeadToDown() { SetHead(3); }

// One frame after the hand that the match poses show, so the next pose that sets the hand opens
// the fist again.
void OpponentAniController::HandToFist() { SetFrame(FigurePart::Lhand, 2 * ball::CurrentOpponent() + 9); }

}  // namespace edgeball
