/*
 * Shows the brief effects of a rally and takes them away again. In the markers, Start finds the
 * sprite, text or animator it needs, Update fades, moves or scales it, and a spent fade, a timer
 * or a clip's end event leads to Remove. Restart clears what the last showing left on a reused
 * copy. Two flags on BallControll are shared with the ball: isDecision lets one call through, and
 * isEdge doubles the mental loss shown. BallTest is separate and flies from click to click.
 */
#include "rally/RallyMarkers.h"

#include <algorithm>
#include <string>

#include "match/GameManager.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/World.h"
#include "rally/BallControll.h"
#include "text/LanguageManager.h"
#include "text/TextEntry.h"

namespace edgeball {

namespace {

// Writes a localized text, or its stand-in while the table lacks it, into the buffer it had.
void SetTextOr(std::string& out, int entry, const char* standIn) {
    const std::string& text = LocalText(entry);
    if (text.empty()) out.assign(standIn);
    else out.assign(text);
}

// Gives up the node and the behaviour together. Callers must do nothing more with the object
// afterwards, so they return at once or call this last.
void Remove(Behaviour& behaviour, Node& node) {
    behaviour.world.Destroy(node);
    behaviour.Destroy();
}

// Opacity of a clip that fades out over its last `share` of `length`.
float FadeAtEnd(float time, float length, float share) {
    // With length 1.2 and share 0.25 the fade takes the last 0.3 s: 1 up to 0.9 s, 0.5 at 1.05 s,
    // 0 at 1.2 s. Earlier times give values above 1, which the clamp cuts. Length and share must
    // not be zero.
    return Clamp01((length - time) / (length * share));
}

// Looks at direct children only and takes the first with a text; null when there is none, so
// callers must check.
UIText* ChildText(Node& node) {
    for (Node* c : node.children()) {
        if (c->text) return c->text.get();
    }
    return nullptr;
}

AnimationClip Clip(const std::string& name, float length, bool loop, const std::string& endEvent) {
    AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    // The end event sits exactly at the clip's length. An empty name adds no event, as the looping
    // Idle clip needs.
    if (!endEvent.empty()) clip.events.push_back({length, endEvent, 0});
    return clip;
}

}  // namespace

// --- Landing marker ---------------------------------------------------------------------------

LandingPointManager::LandingPointManager(World& w, Node& n) : Behaviour(w, "LandingPointManager"), node(n) {
    RegisterContract(*this);
}

void LandingPointManager::Restart() {
    if (node.sprite != nullptr) node.sprite->color.a = 1.0f;
}

void LandingPointManager::Start() {
    sr = node.sprite.get();
    alpha = 1.0f;
}

void LandingPointManager::Update() {
    const GameManager* game = GameManager::instance;
    // Hiding Points while a marker is fading removes it on its next update instead of letting the
    // fade finish.
    if (game != nullptr && game->Points != nullptr && !game->Points->activeSelf()) {
        Remove(*this, node);
        return;
    }
    // Drawn before the countdown, so the first update shows full opacity; steps of 0.25 s draw 1,
    // 0.75, 0.5 and 0.25, then the marker goes.
    if (sr != nullptr) sr->color.a = alpha;
    alpha -= world.time.deltaTime;
    if (alpha <= 0.0f) Remove(*this, node);
}

// --- Call frame -------------------------------------------------------------------------------

DecisionFrameManager::DecisionFrameManager(World& w, Node& n, int kind)
    : Behaviour(w, "DecisionFrameManager"), node(n), decisionKind(kind) {
    node.SetActive(false);  // shown once it is known to be the rally's first call
    RegisterContract(*this);
}

void DecisionFrameManager::Restart(int kind) {
    decisionKind = kind;
    node.SetActive(false);
    if (node.animator != nullptr) node.animator->Reset();
    if (node.sprite != nullptr) node.sprite->color.a = 1.0f;
    if (DecisionText != nullptr) DecisionText->color.a = 1.0f;
}

const AnimatorController& DecisionFrameManager::Animation() {
    static const AnimatorController controller = [] {
        AnimatorController c;
        c.defaultState = "DecisionFrame";
        c.states["DecisionFrame"] = Clip("DecisionFrame", kClipLength, false, "Destroy");
        return c;
    }();
    return controller;
}

void DecisionFrameManager::Start() {
    BallControll* ball = BallControll::instance;
    // The first call to start claims isDecision; a later one finds it set and leaves while its
    // node is still hidden. The flag is not cleared here, so whoever begins the next rally has to
    // do it. Without a ball the call is shown unconditionally.
    if (ball != nullptr && ball->isDecision) {
        Remove(*this, node);
        return;
    }
    if (ball != nullptr) ball->isDecision = true;
    node.SetActive(true);
    KeepInView();
    DecisionText = ChildText(node);
    if (DecisionText != nullptr) {
        if (decisionKind == 1) SetTextOr(DecisionText->text, entry::kOut, "OUT");
        else if (decisionKind == 2) SetTextOr(DecisionText->text, entry::kNet, "NET");
        else if (decisionKind == 3) SetTextOr(DecisionText->text, entry::kEdge, "EDGE");
    }
    if (node.animator != nullptr) {
        node.animator->onEvent = [this](const AnimationEvent& e) {
            if (e.function == "Destroy") Remove(*this, node);
        };
    }
}

// A call landing far out, behind a player or under the HUD is still read on the court.
void DecisionFrameManager::KeepInView() {
    if (node.space != NodeSpace::World) return;
    const Camera& camera = world.camera;
    const Vec2 at = camera.WorldToScreen(node.position());
    // Centre (540, 930) and size (560, 660) give x from 260 to 820 and y from 600 to 1260. A call
    // at screen x 100 is moved to 260, while one already inside keeps its place.
    const Vec2 low = kCallArea.center - kCallArea.size * 0.5f;
    const Vec2 high = kCallArea.center + kCallArea.size * 0.5f;
    const Vec2 inView{std::clamp(at.x, low.x, high.x), std::clamp(at.y, low.y, high.y)};
    node.SetPosition(camera.ScreenToWorld(inView));
}

void DecisionFrameManager::Update() {
    // Worked out anew on every update because the zoom may change: at 100 pixels per unit the
    // frame is 3.6 by 1.1 units.
    if (node.sprite != nullptr) node.sprite->size = kFramePixels / world.camera.PixelsPerUnit();
    if (node.animator == nullptr) return;
    const float a = FadeAtEnd(node.animator->StateTime(), kClipLength, 0.25f);
    if (node.sprite != nullptr) node.sprite->color.a = a;
    if (DecisionText != nullptr) DecisionText->color.a = a;
}

// --- Critical text ----------------------------------------------------------------------------

DamageTextManager::DamageTextManager(World& w, Node& n) : Behaviour(w, "DamageTextManager"), SingleInstance(this), node(n) {
    RegisterContract(*this);
}

DamageTextManager::~DamageTextManager() = default;

void DamageTextManager::OnDestroy() {
    LeaveInstance();
}

// Becomes the instance again, since OnDestroy gave that up. The old velocity is cleared so that
// the impulse from Start is not added to the speed of the last throw.
void DamageTextManager::Restart() {
    BecomeInstance(this);
    scaleDown = false;
    if (node.body != nullptr) node.body->velocity = {};
}

void DamageTextManager::Start() {
    rb = &node.AddBody();
    rb->AddImpulse({world.random.Range(-3.0f, 3.0f), 20.0f});
    damageText = &node.AddText();
    SetTextOr(damageText->text, entry::kCritical, "CRITICAL!");
    Invoke("DestroyObj", 1.0f, [this] { DestroyObj(); });
}

void DamageTextManager::Update() {
    const float dt = world.time.deltaTime;
    // Only x is tested for the turn, as y changes at the same rate. From a scale of 1, growth to 3
    // takes 0.4 s; the remaining 0.6 s of the timer shrink it to about 1.8.
    if (!scaleDown) {
        node.localScale.x += 5.0f * dt;
        node.localScale.y += 5.0f * dt;
        if (node.localScale.x >= 3.0f) scaleDown = true;
    } else {
        node.localScale.x -= 2.0f * dt;
        node.localScale.y -= 2.0f * dt;
    }
}

void DamageTextManager::DestroyObj() { Remove(*this, node); }

// --- Mental text ------------------------------------------------------------------------------

HpMentalTextManager::HpMentalTextManager(World& w, Node& n, bool increase)
    : Behaviour(w, "HpMentalTextManager"), node(n), mentalIncrease(increase) {
    RegisterContract(*this);
}

void HpMentalTextManager::Restart(bool increase) {
    mentalIncrease = increase;
    // Start reads textStart from the node's current position. Without this reset a reused text
    // would begin where the last pop ended, 0.8 higher each time. The pointers are still null on a
    // copy that has not started.
    if (textNode != nullptr) textNode->localPosition = textStart;
    if (anim != nullptr) anim->Reset();
}

const AnimatorController& HpMentalTextManager::Animation() {
    static const AnimatorController controller = [] {
        AnimatorController c;
        c.defaultState = "Idle";
        c.states["Idle"] = Clip("Idle", 1.0f, true, "");
        c.states["HpMentalTextPop"] = Clip("HpMentalTextPop", kClipLength, false, "DestroyObj");
        AnimatorTransition pop;
        pop.from = "Any";
        pop.to = "HpMentalTextPop";
        pop.conditions.push_back({AnimatorCondition::Kind::Trigger, "HpMentalTextPop"});
        c.transitions.push_back(pop);
        return c;
    }();
    return controller;
}

void HpMentalTextManager::Start() {
    node.localScale = {1.0f, 1.0f};
    for (Node* c : node.children()) {
        if (c->text != nullptr && textNode == nullptr) textNode = c;
    }
    if (textNode == nullptr) {
        Remove(*this, node);
        return;
    }
    HpMentalText = textNode->text.get();
    anim = textNode->animator.get();
    textStart = textNode->localPosition;

    const char* change = " -10";
    // Reading isEdge also resets it, so one edge ball gives a single " -20". An increase replaces
    // the text with " +10" afterwards, whatever the flag was.
    if (BallControll* ball = BallControll::instance; ball != nullptr && ball->isEdge != 0) {
        change = " -20";
        ball->isEdge = 0;
    }
    if (mentalIncrease) change = " +10";
    SetTextOr(HpMentalText->text, entry::kMental, "Mental");
    HpMentalText->text += change;

    // With no clip there is no end event, so a timer of the same length removes the text, and
    // Update leaves it unmoved.
    if (anim == nullptr) {
        Invoke("DestroyObj", kClipLength, [this] { Remove(*this, node); });
        return;
    }
    anim->onEvent = [this](const AnimationEvent& e) {
        if (e.function == "DestroyObj") Remove(*this, node);
    };
    anim->SetTrigger("HpMentalTextPop");
}

// The pop: the text rises and fades out over the clip.
void HpMentalTextManager::Update() {
    if (anim == nullptr || textNode == nullptr || anim->CurrentClipName() != "HpMentalTextPop") return;
    // Capped at the clip length so that the rise stops at 0.8; at 0.6 s it is 0.4. The fade covers
    // the last 30 percent, from 0.84 s on.
    const float t = std::min(anim->StateTime(), kClipLength);
    textNode->localPosition = textStart + Vec2{0.0f, 0.8f * t / kClipLength};
    HpMentalText->color.a = FadeAtEnd(t, kClipLength, 0.3f);
}

// --- Hit effect -------------------------------------------------------------------------------

ParticleManager::ParticleManager(World& w, Node& n) : Behaviour(w, "ParticleManager"), node(n) {}

void ParticleManager::Start() {
    Invoke("Destroy", 1.0f, [this] { Remove(*this, node); });
}

// --- Test ball --------------------------------------------------------------------------------

BallTest::BallTest(World& w, Node& n) : Behaviour(w, "BallTest"), node(n) {
    RegisterContract(*this);
}

void BallTest::Start() {
    startTime = static_cast<float>(world.time.time);
    duration = 1.0f;
    startPos = node.position();
    // Target equals start and arcHeight is still 0, so the ball rests until the first click. The
    // duration must be above zero because Update divides by it.
    targetPos = startPos;
}

void BallTest::Update() {
    const float now = static_cast<float>(world.time.time);
    if (world.input.GetMouseButtonDown(0)) {
        targetPos = world.camera.ScreenToWorld(world.input.mousePosition);
        startTime = now;
        // A click in mid-flight starts the new flight from where the ball is now, so it does not
        // jump.
        startPos = node.position();
        duration = world.random.Range(0.5f, 1.0f);
        arcHeight = world.random.Range(0.5f, 2.0f);
    }
    const float p = Clamp01((now - startTime) / duration);
    Vec2 at = startPos + (targetPos - startPos) * p;
    // The parabola is 0 at both ends and 1 halfway. At p = 0.25 it is 0.75, so an arcHeight of 2
    // lifts the ball 1.5 above the straight line. After landing p stays 1 and the ball rests on
    // the target.
    at.y += (1.0f - 4.0f * (p - 0.5f) * (p - 0.5f)) * arcHeight;
    node.SetPosition(at);
}

}  // namespace edgeball
