#pragma once
// The one ball of the main scene: its flight and bounces, the decision of every shot
// when it leaves a racket, the end of a rally, the point award and the next serve.
#include <array>
#include <functional>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Components.h"
#include "platform/runtime/Contract.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/World.h"

namespace edgeball {

class Node;

class BallControll : public Behaviour, public SingleInstance<BallControll> {
public:
    // Builds a call frame (decisionKind 1 out, 2 net, 3 edge) under parent.
    using DecisionTemplate = std::function<Node&(World&, Node* parent, int decisionKind)>;
    // Builds a mental-change text under parent; mentalIncrease shows the gain instead of the loss.
    using MentalTextTemplate = std::function<Node&(World&, Node* parent, bool mentalIncrease)>;

    // The single ball, set at creation.

    // ball: the ball's node (sprite, trail and trigger collider are taken or added here).
    BallControll(World& world, Node& ball);
    ~BallControll() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Node& other) override;
    void OnTriggerStay2D(Node& other) override;

    // --- Operations -----------------------------------------------------------------
    // The hit: decides the shot leaving the racket with stroke hitKind and starts its flight.
    void HitBall(int hitKind);
    // The rally reset before every serve: flags cleared, serve decided, ball at the server.
    void Reset();
    // Seconds of flight per unit of distance for both sides, from the opponent or the racket.
    void BallSpeedSetting();
    // White or orange ball (and trail and hand balls) for the background or the opponent.
    void BallColorSetting();
    // playerLv from the ability sum.
    void PlayerAbilityUpdate();
    // opponentLv from the ladder (and the display copy), then the partner, then maxHitCount.
    void OpponentAbilityUpdate();
    // In the lobby the training partner is as strong as the player.
    void CoachLvUpdate();
    // Hit effect at the ball for Cut, Drive and Smash.
    void SpawnHitImpactParticle(int hitKind);
    // The critical text above the player's head.
    void DamageTextSpawn();
    // The point award: num 1 the player wins the rally, 2 the opponent.
    void WinLoseFun(int num);
    // The between-points step: rally reset, serve scheduling, return to the lobby after a match.
    void InvokeReset();
    // Delayed serve start of the player (in a match or auto play).
    void InvokePlayerServe();
    // Delayed serve start of the opponent.
    void InvokeOppoenentServe();
    // Cancels a delayed serve of either side that has not started yet.
    void CancelNextServe();
    // One-tap control: serve or swing with the game's choice of stroke.
    void ScreenClick();
    // Serve (num 0) when the ball is idle, else swing with stroke num.
    void ScreenClick(int num);
    // Serve training: draws and announces the serve kind to play next.
    void ServeTraningGoalPopTextOn();

    // ===== Ladder progress (match/UnlockNextOpponent.cpp) ============================
    // After a won match: opens the next opponent when the beaten one was the newest.
    void UnlockNextOpponent();

    // --- Steps of the flight and of a hit (called by the operations above; public so
    // that tests can drive them one at a time) ---------------------------------------
    void BallDestinationUpdate();   // starts a flight from the ball to targetPos
    void MoveInDuration();          // moves along the flight; bounces at its end
    void NextPlayerDestiPoint();    // where the receiver meets the ball
    void RestartFun();              // the rally-end test
    void BallInvisibleBugFix();     // repair check for a hidden ball in training
    void BallSetting(int ballKind);       // flight and outcome of the shot by stroke
    void BallReactSetting(int ballKind);  // outcome of a return: incoming x returning stroke
    void ReceiveEasyBall(int ballKind);   // skill draw of an easy return
    void ReceiveHardBall(int ballKind);   // a hard return fails unless rescued
    void MentalFun(int ballKind);         // nerves of the side playing the shot
    void FailFun(int ballKind);           // a failed shot: net, out or lob
    // Whether the ball rests for a serve (no rally, no flight begun) or a flight has just ended.
    bool IsIdle() const;

    // --- Scene references (set by the scene builder) -------------------------------
    Node& transform;                            // the ball's node
    TrailRenderer* tr = nullptr;                // the ball's trail
    SpriteRenderer* sr = nullptr;               // the ball's sprite
    SpriteRenderer* BallShadowSr = nullptr;     // the shadow's sprite
    SpriteRenderer* PlayerAniBallSr = nullptr;  // ball in the player's hand during a serve
    SpriteRenderer* OpponentAniBallSr = nullptr;  // ball in the opponent's hand
    Node* BallShadow = nullptr;                 // the shadow on the table
    DecisionTemplate DecisionFrame;             // call frame template (out, net, edge)
    Node* DecisionFrameParent = nullptr;        // its parent
    Node* playerServeBallPos = nullptr;         // where the ball waits for the player's serve
    Node* opponentServeBallPos = nullptr;       // where it waits for the opponent's serve
    Node* EndPoint = nullptr;                   // debug marker: end of the flight after the bounce
    Node* HitPoint = nullptr;                   // debug marker: point past the bounce
    Node* TargetPoint = nullptr;                // debug marker: bounce point
    Node* RealHitPoint = nullptr;               // debug marker: the receiver's meeting point
    World::Template LandingPoint;               // bounce marker template
    World::Template OutPoint;                   // out marker template
    World::Template DamageText;                 // critical text template
    Node* DamageTextParent = nullptr;           // its parent
    Node* PlayerHeadPos = nullptr;              // where the critical text appears
    World::Template ImpactParticle;             // hit effect (Cut, Drive)
    World::Template ImpactParticleSmash;        // hit effect (Smash)
    MentalTextTemplate HpMentalText;            // mental-change text template
    Node* PlayerHpMentalTextSpawnPos = nullptr;   // where the player's mental text appears
    Node* OpponentHpMentalTextSpawnPos = nullptr; // where the opponent's appears

    // --- Flight state -----------------------------------------------------------------
    Vec2 targetPos;               // end point of the current flight (z is always 0)
    Vec2 startPos;                // start point of the current flight
    float arcHeight = 0.0f;       // peak lift of the current flight
    float progress = 0.0f;        // share of the current flight flown, 0..1
    bool goingUp = false;         // travelling toward the opponent
    Vec2 ballLandPos;             // where the flight after the next bounce ends
    Vec2 nextBallHitPos;          // a point past the bounce on the line of flight
    Vec2 nextPlayerDesti;         // where the receiver meets the ball
    bool hit = false;             // the current flight began at a racket (or the serve's bounce)
    int isServe = 0;              // serve legs still to fly: 2, 1, else 0
    int maxHitCount = 0;          // in a match, the opponent fails after this many returns
    int currentHitCouont = 0;     // the opponent's returns in this rally
    int isBallBound = 0;          // bounces since the last hit
    int matchResult = 0;          // 0 none, 1 won, 2 lost, 3 given up
    float xLimit = 0.563f;        // the view's half width as a share of the camera size
    Color BallWhite = Color::White();                       // normal ball colour
    Color BallOrange{1.0f, 0.8156863f, 0.0f, 1.0f};         // ball colour on orange backgrounds
    float hitPointRandom = 0.0f;  // share of the post-bounce flight where the receiver hits
    float opponentBallSpeed = 0.0f;  // seconds of flight per unit toward the player
    float playerBallSpeed = 0.0f;    // seconds of flight per unit toward the opponent
    float startTime = 0.0f;       // game time at which the current flight began
    float hitTime = 0.0f;         // time since the last hit, capped at hitDuration
    float duration = 0.5f;        // seconds of the current flight
    float hitDuration = 0.0f;     // time from the last hit to the receiver's hit point
    bool isDecision = false;      // a call frame has been shown in this rally
    bool isStart = false;         // a rally is in play
    Vec2 EdgeTargetPos;           // where the ball struck the edge
    float netBallDesti = 0.0f;        // current step of a net ball's fall-back
    float nestBallDestiOrigin = 0.0f; // first step of a net ball's fall-back
    bool isOutBallHit = false;    // the current shot was aimed out
    bool isBallOut = false;       // the ball has landed out
    bool isNetBallHit = false;    // the current shot will strike the net
    bool isNetBall = false;       // the ball has struck the net
    bool isNetBallFinish = false; // the net ball has come to rest; the rally is decided
    bool isFinish = false;        // the rally is decided

    // --- Hit state ----------------------------------------------------------------------
    float mentalDamage = 0.0f;    // mental lost by a side at 0 HP when it returns the ball
    int serve = 1;                // current serve: 1 normal, 2 fast, 3 spin
    int serveTrainingGoal = 1;    // serve kind announced in serve training
    float criticalBuffTemp = 1.0f;  // 1, or the critical power when the player's last shot was critical
    bool isCritical = false;      // the player's last shot was critical
    std::array<double, 6> playerLv{};           // the player's strength per hit kind
    std::array<double, 6> opponentLv{};         // the opponent's (or partner's) strength per hit kind
    std::array<double, 6> opponentDisplayLv{};  // the opponent's strengths as shown by the data panel
    bool isNet = false;           // the shot leaving the racket fails into the net
    bool isOut = false;           // it flies out
    bool isLobing = false;        // it is a high lob
    int isEdge = 0;               // edge state: 0 none, 1 aimed, 2 deflected, 3+ bounces after
    bool isFastServe = false;     // the current serve is fast
    bool isSpinServe = false;     // the current serve is spin

private:
    void HandleColliderContact(Node& other);
    void PayReturnCost(int hitKind, bool opponentHits);
    void StartServe(int hitKind);
    void OpponentShot(int hitKind);
    void PlayerShot(int hitKind);
    void AimOpponentShot(int hitKind);
    void BounceAtFlightEnd();
    void EdgeBounce();
    void NetBounce();
    void SpawnMarker(const World::Template& templ, Vec2 position);
    void SpawnDecisionFrame(Vec2 position, int decisionKind);
    void SpawnMentalText(Node* spawnPos, bool mentalIncrease);
    void FloorDamping();
    void TrailFade();
    void SetTrailTime(float seconds);
    void PlayerWinsPoint();
    void OpponentWinsPoint();
    void ReturnToLobby();
    void ScheduleNextServe();
    void DecideBySide(float y);
    void Finish(int winner);
    bool InMatch() const;
    bool InFever() const;
    double FeverBuff() const;
    int markerCount = 0;

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(BallControll) {
        EDGEBALL_OPERATION_OVERLOAD(ScreenClick, void());
        EDGEBALL_OPERATION(ServeTraningGoalPopTextOn);
        EDGEBALL_FIELD_AS(position, owner.transform.position());
        EDGEBALL_FIELD(isStart);
        EDGEBALL_FIELD(isServe);
        EDGEBALL_FIELD(isBallBound);
        EDGEBALL_FIELD(isFinish);
        EDGEBALL_FIELD(isEdge);
        EDGEBALL_FIELD(goingUp);
        EDGEBALL_FIELD(hit);
        EDGEBALL_FIELD(progress);
        EDGEBALL_FIELD(duration);
        EDGEBALL_FIELD(arcHeight);
        EDGEBALL_FIELD(hitTime);
        EDGEBALL_FIELD(hitDuration);
        EDGEBALL_FIELD(hitPointRandom);
        EDGEBALL_FIELD(maxHitCount);
        EDGEBALL_FIELD(currentHitCouont);
        EDGEBALL_FIELD(matchResult);
        EDGEBALL_FIELD(targetPos);
        EDGEBALL_FIELD(startPos);
        EDGEBALL_FIELD(ballLandPos);
        EDGEBALL_FIELD(nextPlayerDesti);
        EDGEBALL_FIELD(playerBallSpeed);
        EDGEBALL_FIELD(opponentBallSpeed);
        EDGEBALL_FIELD(isNet);
        EDGEBALL_FIELD(isOut);
        EDGEBALL_FIELD(isLobing);
        EDGEBALL_FIELD(isDecision);
        EDGEBALL_FIELD(isOutBallHit);
        EDGEBALL_FIELD(isBallOut);
        EDGEBALL_FIELD(isNetBallHit);
        EDGEBALL_FIELD(isNetBall);
        EDGEBALL_FIELD(isNetBallFinish);
        EDGEBALL_FIELD(serve);
        EDGEBALL_FIELD(serveTrainingGoal);
        EDGEBALL_FIELD(isFastServe);
        EDGEBALL_FIELD(isSpinServe);
        EDGEBALL_FIELD(isCritical);
        EDGEBALL_FIELD(criticalBuffTemp);
        EDGEBALL_FIELD(mentalDamage);
        EDGEBALL_FIELD(playerLv);
        EDGEBALL_FIELD(opponentLv);
        EDGEBALL_FIELD(opponentDisplayLv);
        EDGEBALL_FIELD_AS(spriteVisible, owner.sr != nullptr && owner.sr->enabled);
        EDGEBALL_FIELD(nextBallHitPos);
        EDGEBALL_FIELD(xLimit);
        EDGEBALL_FIELD(BallWhite);
        EDGEBALL_FIELD(BallOrange);
        EDGEBALL_FIELD(startTime);
        EDGEBALL_FIELD(EdgeTargetPos);
        EDGEBALL_FIELD(netBallDesti);
        EDGEBALL_FIELD(nestBallDestiOrigin);
    }
};

}  // namespace edgeball
