#pragma once
// The short-lived objects a rally spawns to show what happened, each the behaviour of one
// template copy that shows it and removes it again: landing and out markers, the call frame
// of a match, the critical text, the mental text of a point, the hit effects. BallTest is a
// ball that flies to every click, for tuning the flight.
#include "platform/runtime/Animator.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Contract.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/SingleInstance.h"

namespace edgeball {

class Node;
struct SpriteRenderer;
struct Rigidbody2D;
struct UIText;

// A landing (or out) marker: fades out in one second; goes at once while the markers are
// switched off (GameManager.Points hidden).
class LandingPointManager : public Behaviour {
public:
    LandingPointManager(World& world, Node& node);
    // Shown again (a kept copy taken back).
    void Restart();
    void Start() override;
    void Update() override;

    Node& node;
    SpriteRenderer* sr = nullptr;
    float alpha = 1.0f;

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(LandingPointManager) {
        EDGEBALL_FIELD_EACH(alpha);
    }
};

// The call of an out (1), net (2) or edge (3) ball; at most one per rally.
class DecisionFrameManager : public Behaviour {
public:
    // node carries the frame's animator; its child text shows the call.
    DecisionFrameManager(World& world, Node& node, int decisionKind);
    // A new call of that kind (a kept copy taken back); hidden until it starts.
    void Restart(int kind);
    void Start() override;
    void Update() override;

    Node& node;
    UIText* DecisionText = nullptr;
    int decisionKind = 0;

    // The frame's clip: state "DecisionFrame", ends with the event "Destroy".
    static const AnimatorController& Animation();
    static constexpr float kClipLength = 1.2f;
    // The frame's size on screen, whatever the zoom, and the screen area its centre stays in
    // (the court between the HUD bars).
    static constexpr Vec2 kFramePixels{360.0f, 110.0f};
    static constexpr Rect kCallArea{{540.0f, 930.0f}, {560.0f, 660.0f}};

private:
    void KeepInView();

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(DecisionFrameManager) {
        EDGEBALL_FIELD_EACH(decisionKind);
    }
};

// "Critical" above the player's head: thrown up and sideways, grows to 3, then shrinks;
// gone after one second.
class DamageTextManager : public Behaviour, public SingleInstance<DamageTextManager> {
public:
    // node carries the rigid body and the text.
    DamageTextManager(World& world, Node& node);
    ~DamageTextManager() override;
    // Thrown again (a kept copy taken back): the instance from here on.
    void Restart();
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void DestroyObj();

    Node& node;
    Rigidbody2D* rb = nullptr;
    UIText* damageText = nullptr;
    bool scaleDown = false;

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(DamageTextManager) {
        EDGEBALL_FIELD_EACH(scaleDown);
    }
};

// The change of mental after a point: "-10", "-20" for an edge ball, or "+10".
class HpMentalTextManager : public Behaviour {
public:
    // node's child carries the text and the animator.
    HpMentalTextManager(World& world, Node& node, bool mentalIncrease);
    // A new change to show (a kept copy taken back).
    void Restart(bool increase);
    void Start() override;
    void Update() override;

    Node& node;
    UIText* HpMentalText = nullptr;
    Animator* anim = nullptr;
    bool mentalIncrease = false;

    // The pop clip: state "HpMentalTextPop" on the trigger of that name, ends with "DestroyObj".
    static const AnimatorController& Animation();
    static constexpr float kClipLength = 1.2f;

private:
    Node* textNode = nullptr;
    Vec2 textStart;

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(HpMentalTextManager) {
        EDGEBALL_FIELD_EACH(mentalIncrease);
    }
};

// A hit effect: removed one second after it starts.
class ParticleManager : public Behaviour {
public:
    ParticleManager(World& world, Node& node);
    void Start() override;

    Node& node;
};

// A ball that flies to the world point of every primary click along the flight formula.
class BallTest : public Behaviour {
public:
    BallTest(World& world, Node& node);
    void Start() override;
    void Update() override;

    Node& node;
    Vec2 startPos;       // z is always 0
    Vec2 targetPos;
    float startTime = 0.0f;
    float duration = 1.0f;
    float arcHeight = 0.0f;

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(BallTest) {
        EDGEBALL_FIELD_EACH(startPos);
        EDGEBALL_FIELD_EACH(targetPos);
        EDGEBALL_FIELD_EACH(startTime);
        EDGEBALL_FIELD_EACH(duration);
        EDGEBALL_FIELD_EACH(arcHeight);
    }
};

}  // namespace edgeball
