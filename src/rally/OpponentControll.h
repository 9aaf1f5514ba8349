#pragma once
// The character at the far end (training partner in the lobby, ladder opponent in a match):
// runs to the meeting point and always swings in time with the stroke chosen for it.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Contract.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/SingleInstance.h"

namespace edgeball {

class Node;

class OpponentControll : public Behaviour, public SingleInstance<OpponentControll> {
public:
    // `character` is the opponent's root node (moved by this controller).
    OpponentControll(World& world, Node& character);
    ~OpponentControll() override;

    Node* BallPos = nullptr;            // the ball's node, read for its position (scene)
    Vec2 originalPos;                   // the character's start position (z is always 0)
    bool isSwingFarBall = false;        // the last swing was a lunge (the return is a lob)
    float hitRange = 4.0f;              // reach
    float moveSpeed = 1.0f;             // running speed
    float reactRange = 0.0f;            // distance the ball travels past the player before reacting
    float aniDistance = 0.5f;           // dead zone of the sideways movement flags
    float moveChangeDistnace = 1.0f;    // distance from which the running flags are used

    Node& transform;                    // the opponent's root node

    void Start() override;
    void Update() override;

    // Copies reach, speed and reaction distance from the abilities.
    void AbilityUpdate();
    // Starts the swing when the ball comes in reach at the right moment.
    void HiBallWhenHitPosFun();

private:
    bool ShouldSwing() const;
    void Move(float dt);
    void Step(Vec2 target, float maxDelta);

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(OpponentControll) {
        EDGEBALL_OPERATION(AbilityUpdate);
        EDGEBALL_FIELD_AS(position, owner.transform.position());
        EDGEBALL_FIELD(originalPos);
        EDGEBALL_FIELD(isSwingFarBall);
        EDGEBALL_FIELD(hitRange);
        EDGEBALL_FIELD(moveSpeed);
        EDGEBALL_FIELD(reactRange);
        EDGEBALL_FIELD(aniDistance);
        EDGEBALL_FIELD(moveChangeDistnace);
    }
};

}  // namespace edgeball
