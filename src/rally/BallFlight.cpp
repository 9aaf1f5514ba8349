// The ball's flight: straight lines with a parabolic lift, bounces with their markers and
// sounds, the receiver's meeting point, the rally-end test and the rally reset.
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/runtime/Node.h"
#include "progression/TrainingMode.h"
#include "rally/BallControll.h"
#include "rally/BallLinks.h"
#include "rally/HitKind.h"

namespace edgeball {

using namespace ball;

namespace {

// Moves the ball as a chain of flights. BallDestinationUpdate starts one from the ball's position
// to targetPos and works out where the following one ends; MoveInDuration flies it by the game
// clock, and BounceAtFlightEnd makes that end the new target and starts again. Bounces leave
// counts and flags behind, from which RestartFun names the winner. Setting isFinish stops further
// decisions while the ball rolls on, until Reset clears the state for the next serve.
constexpr float kTableHalf = 2.3f;

// A parabola that is 0 at both ends of the flight and reaches height halfway: at p = 0.25 with
// height 2 the lift is 1.5.
float Lift(float p, float height) { return (1.0f - 4.0f * (p - 0.5f) * (p - 0.5f)) * height; }

bool OnTable(Vec2 p) { return std::fabs(p.x) <= kTableHalf && std::fabs(p.y) <= kTableHalf; }

void Place(Node* marker, Vec2 at) {
    if (marker != nullptr) marker->SetPosition(at);
}

}  // namespace

// --- Starting a flight ---------------------------------------------------------------------

void BallControll::BallDestinationUpdate() {
    startTime = static_cast<float>(world.time.time);
    startPos = transform.position();
    const Vec2 d = targetPos - startPos;
    if (isServe > 1) {
        // The serve first bounces on the server's own half, two fifths of the way.
        ballLandPos = targetPos;
        // A serve from y = -3 to y = 2 first lands at y = -1. The real target waits in ballLandPos
        // and becomes targetPos at that bounce.
        targetPos = startPos + d * 0.4f;
        hit = true;
        isServe -= 1;
        hitTime = 0.0f;
    } else {
        // The ball runs on as far again after the bounce: a flight from -4 to 2 continues to 8.
        // Once out it covers only half the distance, here to 5.
        ballLandPos = isBallOut ? targetPos + d * 0.5f : targetPos + d;
        if (isServe >= 1) {
            isServe -= 1;
            hitTime = 0.0f;
        }
    }
    if (hit) {
        // After the first serve leg isServe is still 1, so hit survives and the receiver's point
        // is worked out again for the second leg.
        if (isServe == 0) hit = false;
        hitPointRandom = goingUp ? world.random.Range(0.3f, 0.7f) : world.random.Range(0.4f, 0.8f);
        nextBallHitPos = targetPos + d * hitPointRandom;
        Place(TargetPoint, targetPos);
        Place(HitPoint, nextBallHitPos);
        Place(EndPoint, ballLandPos);
        NextPlayerDestiPoint();
        const float perUnit = goingUp ? playerBallSpeed : opponentBallSpeed;
        // Adds to the duration instead of replacing it, so the base time must be set before the
        // flight starts. At 0.03 seconds per unit, a meeting point 10 units away adds 0.3 seconds.
        duration += Distance(transform.position(), nextPlayerDesti) * perUnit;
        // One full flight plus the receiver's share of the next: 0.5 seconds with a share of 0.4
        // gives 0.7.
        hitDuration = duration * (1.0f + hitPointRandom);
    }
    progress = 0.0f;
}

void BallControll::NextPlayerDestiPoint() {
    const float p = hitPointRandom;
    Vec2 meet = Lerp(targetPos, ballLandPos, p);
    meet.y += Lift(p, arcHeight);
    Place(RealHitPoint, meet);
    nextPlayerDesti = meet;
    if (isOutBallHit) {
        // The receiver runs behind the out ball.
        nextPlayerDesti = targetPos + Vec2{0.0f, goingUp ? 5.0f : 1.0f};
    } else if (ChosenHitKind() == kCut) {
        // The shift is up the screen for both directions. BallDestinationUpdate measures the
        // distance to this point, so it also changes how long the cut flies.
        nextPlayerDesti.y += 1.0f;
    }
}

// --- Flying ----------------------------------------------------------------------------------

void BallControll::MoveInDuration() {
    // Between rallies the ball stops only once the result text is empty; while the text shows, it
    // keeps bouncing.
    if (!isStart && ResultTextEmpty()) return;
    if (UIManager::instance != nullptr && UIManager::instance->MatchResultPanel != nullptr &&
        UIManager::instance->MatchResultPanel->activeInHierarchy())
        return;
    // A serve animation that overlaps a rally leaves the head in its side view.
    if (!InMatch() && PlayerAniController::instance != nullptr &&
        PlayerAniController::instance->PartFrameOf(FigurePart::Head) == 4 && IncomingKind() >= 1) {
        spdlog::info("서브겹침버그");
        InvokeReset();
        return;
    }
    Place(RealHitPoint, nextPlayerDesti);

    const float now = static_cast<float>(world.time.time);
    // Progress follows the clock, not a sum of steps: 0.2 seconds into a flight of 0.5 it is 0.4.
    // A late frame is clamped to the end, and a zero duration counts as landed.
    progress = duration > 0.0f ? std::clamp((now - startTime) / duration, 0.0f, 1.0f) : 1.0f;
    const Vec2 line = startPos + (targetPos - startPos) * progress;
    // Height is drawn as extra y, while the shadow stays on the straight line. The lift is 0 at
    // the end, so an undisturbed flight lands exactly on targetPos.
    transform.SetPosition(line + Vec2{0.0f, Lift(progress, arcHeight)});
    Place(BallShadow, line);

    if (isNetBallHit && !isNetBall) {
        const Vec2 at = transform.position();
        if (std::fabs(at.x) >= 2.0f) {
            // The net shot has passed beside the net.
            isNet = false;
            isNetBallHit = false;
        } else if (goingUp ? at.y >= 0.0f : at.y <= 0.7f) {
            isNetBall = true;
            duration = 0.7f;
            arcHeight = 1.0f;
            // Ends the flight at the net: the bounce below runs in this same frame, and the next
            // flight starts from here instead of from targetPos.
            progress = 1.0f;
            netBallDesti = nestBallDestiOrigin = goingUp ? 1.0f : 0.7f;
            if (AudioManager* audio = AudioManager::instance) audio->PlayBallBoundSoundAt(audio->HitNet, transform.position().x);
        }
    }
    if (progress != 1.0f) return;
    BounceAtFlightEnd();
}

// Steps isEdge forward at each landing: 1 throws the ball outward, 2 shows the call, and from 3 on
// RestartFun takes the rally as decided.
void BallControll::EdgeBounce() {
    if (isEdge == 1) {
        // Off the table's edge: thrown outward.
        isEdge = 2;
        arcHeight = 1.0f;
        duration = 0.3f;
        const float fx = world.random.Range(2.0f, 3.0f);
        const float fy = world.random.Range(1.5f, 2.0f);
        // Replaces the landing point computed at the start of the flight: a strike at (2, 2) with
        // factors 2.5 and 1.5 flies to (5, 3).
        ballLandPos = {targetPos.x * fx, targetPos.y * fy};
        EdgeTargetPos = targetPos;
    } else if (isEdge == 2) {
        arcHeight = 2.0f;
        if (InMatch()) SpawnDecisionFrame(EdgeTargetPos, 3);
        duration *= 1.2f;
        isEdge = 3;
    } else if (isEdge >= 3) {
        arcHeight *= 0.8f;
        duration *= 1.2f;
        isEdge += 1;
    }
}

void BallControll::NetBounce() {
    if (!isNetBall) return;
    const Vec2 at = transform.position();
    // At the strike both values are equal, so this is false. The halving below makes it true at
    // the next bounce, and the point is decided when the ball first comes down from the net.
    if (netBallDesti < nestBallDestiOrigin) {
        isNetBallFinish = true;
        if (InMatch()) SpawnDecisionFrame(at, 2);
    }
    // The ball drops back on the hitter's side.
    ballLandPos = {at.x, goingUp ? at.y - netBallDesti : at.y + netBallDesti};
    duration *= 0.8f;
    arcHeight *= 0.8f;
    netBallDesti *= 0.5f;
}

void BallControll::FloorDamping() {
    arcHeight *= 0.5f;
    if (duration > 0.2f) duration *= 0.99f;
}

void BallControll::BounceAtFlightEnd() {
    // Both steps may rewrite ballLandPos, so they must run before it is taken over as the next
    // target below.
    EdgeBounce();
    NetBounce();

    bool outTreatment = false;
    if (isOutBallHit) {
        if (InMatch()) SpawnDecisionFrame(targetPos, 1);
        outTreatment = true;
    } else if (isFinish) {
        outTreatment = true;
    } else if (!isNetBall) {
        SpawnMarker(LandingPoint, targetPos);
    }
    if (outTreatment) {
        // Must be set before BallDestinationUpdate, which shortens the next flight of an out ball.
        // A decided rally takes this path too, so the ball dies down.
        isBallOut = true;
        FloorDamping();
        SpawnMarker(OutPoint, targetPos);
    }

    const Vec2 at = transform.position();
    if (!OnTable(at) && isBallBound >= 1) SpawnMarker(OutPoint, targetPos);

    AudioManager* audio = AudioManager::instance;
    if (OnTable(targetPos) && !isFinish) {
        if (audio != nullptr) audio->PlayBallBoundSoundAt(audio->RandomClip(audio->HitTable), targetPos.x);
    } else {
        // An out ball was already damped above and is normally spared here. On its first bounce it
        // is damped twice: an arc of 2 falls to 1 and then to 0.5.
        if (isServe > 0 || isBallBound == 0 || !isBallOut) FloorDamping();
        // The count does not yet include this bounce, so the floor sound can play for the first
        // five bounces after a hit.
        if (isBallBound <= 4 && audio != nullptr) audio->PlayBallBoundSoundAt(audio->BoundFlore, targetPos.x);
    }

    isBallBound += 1;
    targetPos = ballLandPos;
    BallDestinationUpdate();
}

// --- The end of a rally ------------------------------------------------------------------

void BallControll::Finish(int winner) {
    // RestartFun returns early on this flag, so it awards one point per rally although it runs
    // every frame.
    isFinish = true;
    WinLoseFun(winner);
}

void BallControll::DecideBySide(float y) {
    // A ball on the opponent's half gives the player the point. At exactly y = 0 nobody wins yet,
    // and the test repeats next frame.
    if (y > 0.0f) Finish(1);
    else if (y < 0.0f) Finish(2);
}

void BallControll::RestartFun() {
    if (isFinish) return;
    const Vec2 at = transform.position();
    if (isEdge >= 3) {
        // The order of the tests matters: edge, bounce count, out and net come before the view
        // limits, because an out ball gives the point to the other side than a ball that simply
        // got past the receiver.
        DecideBySide(at.y);
    } else if (isBallBound >= 3 || (isBallBound == 2 && NewestShotKind() >= 1)) {
        DecideBySide(at.y);
    } else if (isBallOut) {
        // Hit out over the far end loses the point for the hitter.
        if (at.y > 0.0f) Finish(2);
        else if (at.y < 0.0f) Finish(1);
    } else if (isNetBallFinish) {
        // The direction still tells who hit the ball: going up it was the player, who loses the
        // point.
        Finish(goingUp ? 2 : 1);
    } else {
        const float size = world.camera.orthographicSize;
        // With a camera size of 5 the limits are about 4.8 sideways and 7 up or down, two units
        // beyond the view.
        const float xEdge = size * xLimit + 2.0f;
        if (at.y > size + 2.0f) Finish(1);
        else if (at.y < -(size + 2.0f)) Finish(2);
        else if (at.x > xEdge || at.x < -xEdge) DecideBySide(at.y);
    }
}

// --- Rally reset ---------------------------------------------------------------------------

void BallControll::Reset() {
    if (sr != nullptr) sr->sortingOrder = 5;
    goingUp = false;
    SetTrailTime(0.0f);
    hitTime = 0.0f;
    isStart = isCritical = isNet = isOut = isLobing = isFinish = isDecision = false;
    isNetBallFinish = isOutBallHit = isBallOut = isNetBallHit = isNetBall = false;
    isFastServe = isSpinServe = false;
    isBallBound = matchResult = currentHitCouont = isEdge = 0;

    if (RaketControll* raket = RaketControll::instance) {
        raket->RecentBallKindInitialize();
        raket->isSmashAttack = false;
        raket->isSwingFarBall = false;
    }
    if (OpponentControll::instance != nullptr) OpponentControll::instance->isSwingFarBall = false;

    const int r = world.random.Range(1, 11);
    const int n = CurrentOpponent();
    // Weighted draw of the returns the opponent manages. For opponent 10 it usually starts from
    // 10, less often from 12 and rarely from 15.
    if (r <= 6) maxHitCount = world.random.Range(n, n + 3);
    else if (r <= 9) maxHitCount = world.random.Range(n + 2, n + 5);
    else maxHitCount = world.random.Range(n + 5, n + 10);

    BallSpeedSetting();

    if (RaketControll::instance != nullptr) RaketControll::instance->transform.SetPosition(RaketControll::instance->originalPos);
    if (OpponentControll::instance != nullptr)
        OpponentControll::instance->transform.SetPosition(OpponentControll::instance->originalPos);
    if (PlayerAniController::instance != nullptr) PlayerAniController::instance->isSwingRaket = false;
    if (OpponentAniController::instance != nullptr) OpponentAniController::instance->isSwingRaket = false;

    // Must come before IsPlayerServe is read below, because it settles who serves next.
    if (GameManager::instance != nullptr) GameManager::instance->ServeChange();

    const bool playerServes = IsPlayerServe();
    if (playerServes) PlayerTrigger("ServeIdle");
    else OpponentTrigger("ServeIdle");
    if (Node* servePos = playerServes ? playerServeBallPos : opponentServeBallPos) transform.SetPosition(servePos->position());
    Place(BallShadow, transform.position());   // not left where the last ball flew out
    if (GameManager::instance != nullptr) GameManager::instance->BallUiUpdate();

    nextBallHitPos = transform.position();
    // A zero-length flight again: with isStart false and progress 0, IsIdle holds and the next tap
    // serves.
    targetPos = transform.position();
    BallDestinationUpdate();
}

// --- Repair check ------------------------------------------------------------------------------

void BallControll::BallInvisibleBugFix() {
    if (BgManager::instance == nullptr || !BgManager::instance->ShowsTrainingBg()) return;
    if (sr == nullptr || sr->enabled || playerServeBallPos == nullptr) return;
    // A ball hidden at or below the player's serve point is left alone; only one hidden above it,
    // in a training beyond the serve training, restarts the rally.
    if (transform.position().y <= playerServeBallPos->position().y || CurrentTraining() <= kServeTraining) return;
    InvokeReset();
    spdlog::info("공 안보이는 버그 수정");
}

}  // namespace edgeball
