#include "rally/OpponentAniController.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/runtime/Node.h"
#include "platform/runtime/World.h"
#include "rally/AnimationClips.h"
#include "rally/BallControll.h"
#include "rally/BallLinks.h"

namespace edgeball {

OpponentAniController* OpponentAniController::instance = nullptr;

namespace {

const char* const kMoveFlags[] = {"MoveR", "MoveL", "MoveRF", "MoveLF", "MoveUp", "MoveDown"};
constexpr int kSmash = 5;

int Coach() { return ItemManager::instance ? static_cast<int>(ItemManager::instance->currentCoach) : 0; }

void ShowSprite(SpriteRenderer* sprite, bool shown) {
    if (sprite) sprite->enabled = shown;
}

// Frames of the three body poses: the ladder opponent's in a match, the coach's in the lobby.
struct PoseFrames {
    int body, head, foot, hand;
};

PoseFrames FrontPose() {
    const int n = ball::CurrentOpponent();
    const int q = Coach();
    if (ball::IsMatch()) return {2 * n + 18, 5 * n + 45, 2 * n + 18, 2 * n + 8};
    return {2 * q, 5 * q, 2 * q, q};
}

PoseFrames SidePose() {
    const int n = ball::CurrentOpponent();
    const int q = Coach();
    if (ball::IsMatch()) return {2 * n + 19, 5 * n + 49, 2 * n + 19, 2 * n + 8};
    return {2 * q + 1, 5 * q + 4, 2 * q + 1, q};
}

}  // namespace

OpponentAniController::OpponentAniController(World& w, const CharacterRig& figure)
    : Behaviour(w, "OpponentAniController"), rig(figure) {
    if (instance) {
        Destroy();
        return;
    }
    instance = this;
    controller = LoadAnimatorController(AnimationAssetPath("opponent.json"), false);
    if (rig.root) {
        PlayerAni = &rig.root->AddAnimator();
        PlayerAni->controller = &controller;
        PlayerAni->onEvent = [this](const AnimationEvent& e) { OnAnimationEvent(e); };
    }
    events = {
        {"AllBoolFalse", [this] { AllBoolFalse(); }},
        {"SwingRaketFalse", [this] { SwingRaketFalse(); }},
        {"HitBall", [this] { HitBall(); }},
        {"MoveFarHpReduce", [this] { MoveFarHpReduce(); }},
        {"BallInvisibleWhenServe", [this] { BallInvisibleWhenServe(); }},
        {"InvisibleAniBallInIdle", [this] { InvisibleAniBallInIdle(); }},
        {"SideToFront", [this] { SideToFront(); }},
        {"Side", [this] { Side(); }},
        {"BodyToFront", [this] { BodyToFront(); }},
        {"OppoenentHeadToIdle", [this] { OppoenentHeadToIdle(); }},
        {"OppoenentHeadToWin", [this] { OppoenentHeadToWin(); }},
        {"OpponentHeadToLose", [this] { OpponentHeadToLose(); }},
        {"OpponentHeadToDown", [this] { OpponentHeadToDown(); }},
        {"HandToFist", [this] { HandToFist(); }},
    };
}

OpponentAniController::~OpponentAniController() {
    if (instance == this) instance = nullptr;
}

void OpponentAniController::OnDestroy() {
    // The animator lives on the figure's node, which may outlive this object.
    if (PlayerAni) {
        PlayerAni->onEvent = nullptr;
        PlayerAni->controller = nullptr;
    }
    if (instance == this) instance = nullptr;
}

void OpponentAniController::Update() {
    if (!PlayerAni) return;
    TakeAnimatorFrames(rig, *PlayerAni);
    ApplyFrames(rig);
    PoseRacket(rig, *PlayerAni);
}

void OpponentAniController::OnAnimationEvent(const AnimationEvent& event) {
    auto it = events.find(event.function);
    if (it == events.end()) {
        spdlog::warn("opponent animation event without an operation: {}", event.function);
        return;
    }
    it->second();
}

int OpponentAniController::PartFrameOf(FigurePart part) const { return rig.frames ? FrameOf(*rig.frames, part) : 0; }

void OpponentAniController::SetFrame(FigurePart part, int frame) {
    if (rig.frames) FrameOf(*rig.frames, part) = frame;
}

void OpponentAniController::AllBoolFalse() {
    if (!PlayerAni) return;
    for (const char* name : kMoveFlags) PlayerAni->SetBool(name, false);
}

void OpponentAniController::SwingRaketFalse() { isSwingRaket = false; }

// --- The impact frame ---------------------------------------------------------------

void OpponentAniController::HitBall() {
    BallControll* ball = BallControll::instance;
    if (!ball || !ball->goingUp) return;
    const Node* self = OpponentControll::instance ? &OpponentControll::instance->transform : rig.root;
    const Vec2 me = self ? self->position() : Vec2{};
    const Vec2 b = ball->transform.position();
    if (b.y > me.y + 4.0f) return;
    if (ball->isBallBound == 0 && ball->isStart) return;
    // Out of reach only a Smash still gets there.
    if (Distance(me, b) > 3.0f && ball::ChosenHitKind() < kSmash) return;
    if (ball->isStart || ball::IsPlayerServe()) {
        ball->HitBall(ball::ChosenHitKind());
        return;
    }
    OpponentServeHit();
}

void OpponentAniController::OpponentServeHit() {
    BallControll& ball = *BallControll::instance;
    ShowSprite(ball.sr, true);
    ShowSprite(ball.BallShadowSr, true);
    ShowSprite(ball.OpponentAniBallSr, false);
    ball.isStart = true;
    ball.HitBall(0);
    if (!ball::IsMatch() && ball::CurrentTraining() == 0 && GameManager::instance) GameManager::instance->currentGameNumber += 1;
}

// --- Lunges and the hand ball -------------------------------------------------------

void OpponentAniController::MoveFarHpReduce() {
    AbilityManager* ab = AbilityManager::instance;
    if (!ab || !ball::IsMatch()) return;
    ab->opponentHp -= 1.0;
    if (ab->opponentHp < 0.0) {
        ab->opponentHp = 0.0;
        ab->opponentMental = std::max(0.0f, ab->opponentMental - 1.0f);
    }
}

void OpponentAniController::BallInvisibleWhenServe() {
    BallControll* ball = BallControll::instance;
    if (!ball) return;
    ShowSprite(ball->sr, false);
    ShowSprite(ball->BallShadowSr, false);
    ShowSprite(ball->OpponentAniBallSr, true);
}

void OpponentAniController::InvisibleAniBallInIdle() {
    if (BallControll::instance) ShowSprite(BallControll::instance->OpponentAniBallSr, false);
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

void OpponentAniController::BodyToFront() {
    const PoseFrames f = FrontPose();
    SetFrame(FigurePart::Body, f.body);
    SetFrame(FigurePart::Lfoot, f.foot);
    SetFrame(FigurePart::Lhand, f.hand);
}

void OpponentAniController::SetHead(int offset) { SetFrame(FigurePart::Head, 5 * ball::CurrentOpponent() + 45 + offset); }

void OpponentAniController::OppoenentHeadToIdle() { SetHead(0); }
void OpponentAniController::OppoenentHeadToWin() { SetHead(1); }
void OpponentAniController::OpponentHeadToLose() { SetHead(2); }
void OpponentAniController::OpponentHeadToDown() { SetHead(3); }

void OpponentAniController::HandToFist() { SetFrame(FigurePart::Lhand, 2 * ball::CurrentOpponent() + 9); }

void OpponentAniController::DumpFields(nlohmann::json& f) const {
    f["OpponentAniController.isSwingRaket"] = isSwingRaket;
    f["OpponentAniController.clip"] = PlayerAni ? PlayerAni->CurrentClipName() : std::string();
    if (rig.frames) f["OpponentAniController.partFrames"] = *rig.frames;
}

}  // namespace edgeball
