#pragma once
// The player's character at the near end of the table: walks to the meeting point, starts
// swings (auto play or input), and picks the next stroke of whichever side receives the ball.
#include <array>
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Contract.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/SingleInstance.h"

namespace edgeball {

class Node;

class RaketControll : public Behaviour, public SingleInstance<RaketControll> {
public:
    // `character` is the player's root node (moved by this controller).
    RaketControll(World& world, Node& character);
    ~RaketControll() override;

    Node* BallPos = nullptr;            // the ball's node, read for its position (scene)
    Vec2 originalPos;                   // the character's start position (z is always 0)
    int tipTextBallKind = 0;            // kind the free-training tip talks about (6: a lob)
    float oneFrameSec = 0.033f;         // one animation frame in seconds
    float readyTime = 0.0f;             // lead time of the current stroke's swing
    float readyTimeBlock = 0.0f;        // lead time per hit kind
    float readyTimeStroke = 0.0f;
    float readyTimeCut = 0.0f;
    float readyTimeDrive = 0.0f;
    float readyTimeSmash = 0.0f;
    std::array<int, 4> ballKind{};      // kinds of the last four shots, newest first
    bool isDriveFight = false;          // the three shots before the newest were all Drives
    int currentBallKind = 0;            // kind of the shot now in flight
    int freeTrainingBallKind = 0;       // the partner's last chosen kind in the lobby
    std::vector<int> easyBall;          // candidates the last choice was drawn from
    bool isSmashAttack = false;         // a smash attack is running
    std::string hitKindString;          // kind part of the swing trigger ("Block".."Smash")
    std::string tapString;              // "Tap" for swings by input, empty in auto play
    int hitKind = 0;                    // next stroke of whichever side receives the ball
    bool isSwingFarBall = false;        // the last swing was a lunge at a ball out of reach
    float hitRange = 4.0f;              // reach
    float moveSpeed = 1.0f;             // running speed
    float reactRange = 0.99f;           // distance the ball travels before the player reacts
    float aniDistance = 0.5f;           // dead zone of the sideways movement flags
    float moveChangeDistnace = 1.0f;    // distance from which the running flags are used

    Node& transform;                    // the player's root node

    void Start() override;
    void Update() override;

    // All four recent kinds = 0 (scene start, rally reset).
    void RecentBallKindInitialize();
    // Shifts the kind of the shot just hit into the recent kinds; updates isDriveFight.
    void RecentBallKindSetting(int currentBallKind);
    // Chooses hitKind for whichever side receives the ball next.
    void PlayerHitKindUpdate();
    // Sets the swing name and lead time for kind k; keeps the smash-attack state.
    void HitKindUpdate(int hitKind);
    // Starts the player's swing toward the meeting point (auto play or input).
    void HiBallWhenHitPosFun();
    // Copies reach, speed and reaction distance from the abilities.
    void AbilityUpdate();
    // Recomputes the ready times from oneFrameSec.
    void HitDelayTimeSetting();

private:
    void ChooseCandidates();
    void LobbyChoice();
    void PartnerTrainingChoice();
    void PlayerReceivingInLobby();
    void Move(float dt);
    void Step(Vec2 target, float maxDelta);

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(RaketControll) {
        EDGEBALL_OPERATION(HitDelayTimeSetting);
        EDGEBALL_OPERATION(AbilityUpdate);
        EDGEBALL_FIELD_AS(position, owner.transform.position());
        EDGEBALL_FIELD(originalPos);
        EDGEBALL_FIELD(tipTextBallKind);
        EDGEBALL_FIELD(readyTime);
        EDGEBALL_FIELD(ballKind);
        EDGEBALL_FIELD(isDriveFight);
        EDGEBALL_FIELD(currentBallKind);
        EDGEBALL_FIELD(freeTrainingBallKind);
        EDGEBALL_FIELD(easyBall);
        EDGEBALL_FIELD(isSmashAttack);
        EDGEBALL_FIELD(hitKindString);
        EDGEBALL_FIELD(tapString);
        EDGEBALL_FIELD(hitKind);
        EDGEBALL_FIELD(isSwingFarBall);
        EDGEBALL_FIELD(hitRange);
        EDGEBALL_FIELD(moveSpeed);
        EDGEBALL_FIELD(reactRange);
        EDGEBALL_FIELD(oneFrameSec);
        EDGEBALL_FIELD(readyTimeBlock);
        EDGEBALL_FIELD(readyTimeStroke);
        EDGEBALL_FIELD(readyTimeCut);
        EDGEBALL_FIELD(readyTimeDrive);
        EDGEBALL_FIELD(readyTimeSmash);
        EDGEBALL_FIELD(aniDistance);
        EDGEBALL_FIELD(moveChangeDistnace);
    }
};

}  // namespace edgeball
