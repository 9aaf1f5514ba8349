// The templates of the rally's short-lived objects: landing and out markers, the call frame,
// the critical and mental texts and the hit effects.
#include "platform/runtime/Node.h"
#include "rally/RallyMarkers.h"
#include "scenes/MainSceneParts.h"

namespace edgeball {

namespace {

// The critical text lives in a canvas of a tenth of a table unit, so that its throw of
// 20 units a second carries it a little above the head.
constexpr float kDamageCanvasScale = 0.1f;

const Color kLanding = Color::Hex(0xFFE066);
const Color kOut = Color::Hex(0xFF4D4D);
const Color kCallInk = Color::Hex(0xFFE066);
const Color kCallFrame = Color::Hex(0x0B1622, 0.85f);
const Color kCritical = Color::Hex(0xFF7A1A);
const Color kMentalLoss = Color::Hex(0xFF5A5A);
const Color kMentalGain = Color::Hex(0x71FF00);

Node& Dot(World& world, Node* parent, const char* name, Color color) {
    Node& n = world.CreateNode(name, NodeSpace::World, parent);
    SpriteRenderer& s = n.AddSprite();
    s.shape = ShapeKind::Ellipse;
    s.size = {0.34f, 0.34f};
    s.color = color;
    s.sortingOrder = 1;
    return n;
}

UIText& AddLabel(Node& node, Vec2 size, int fontSize, Color color) {
    node.size = size;
    UIText& t = node.AddText();
    t.fontSize = fontSize;
    t.color = color;
    t.bold = true;
    return t;
}

Node& Marker(World& world, Node* parent, const char* name, Color color) {
    Node& n = Dot(world, parent, name, color);
    world.Create<LandingPointManager>(n);
    return n;
}

Node& CallFrame(World& world, Node* parent, int decisionKind) {
    Node& frame = world.CreateNode("DecisionFrame", NodeSpace::World, parent);
    SpriteRenderer& s = frame.AddSprite();
    s.shape = ShapeKind::RoundedRect;
    s.size = {2.6f, 0.9f};
    s.color = kCallFrame;
    s.sortingOrder = 20;
    frame.AddAnimator().controller = &DecisionFrameManager::Animation();
    Node& text = world.CreateNode("DecisionText", NodeSpace::World, &frame);
    AddLabel(text, {400.0f, 90.0f}, 60, kCallInk);
    world.Create<DecisionFrameManager>(frame, decisionKind);
    return frame;
}

Node& CriticalText(World& world, Node* parent) {
    Node& n = world.CreateNode("DamageText", NodeSpace::World, parent);
    const float canvas = parent != nullptr ? parent->lossyScale().y : 1.0f;
    AddLabel(n, Vec2{200.0f, 45.0f} / canvas, static_cast<int>(20.0f / canvas), kCritical);
    n.AddBody();
    world.Create<DamageTextManager>(n);
    return n;
}

Node& MentalText(World& world, Node* parent, bool mentalIncrease) {
    Node& n = world.CreateNode("HpMentalText", NodeSpace::World, parent);
    Node& text = world.CreateNode("HpMentalTextText", NodeSpace::World, &n);
    AddLabel(text, {420.0f, 90.0f}, 46, mentalIncrease ? kMentalGain : kMentalLoss);
    text.AddAnimator().controller = &HpMentalTextManager::Animation();
    world.Create<HpMentalTextManager>(n, mentalIncrease);
    return n;
}

World::Template HitEffect(Color color, int count) {
    return [color, count](World& world, Node* parent) -> Node& {
        Node& n = world.CreateNode("ImpactParticle", NodeSpace::World, parent);
        ParticleSystem& p = n.AddParticles();
        p.color = color;
        p.burstCount = count;
        p.Play();
        world.Create<ParticleManager>(n);
        return n;
    };
}

}  // namespace

void SetBallTemplates(BallControll& ball) {
    ball.LandingPoint = [](World& w, Node* parent) -> Node& { return Marker(w, parent, "LandingPoint", kLanding); };
    ball.OutPoint = [](World& w, Node* parent) -> Node& { return Marker(w, parent, "OutPoint", kOut); };
    ball.DecisionFrame = CallFrame;
    if (ball.DamageTextParent != nullptr) ball.DamageTextParent->localScale = {kDamageCanvasScale, kDamageCanvasScale};
    ball.DamageText = CriticalText;
    ball.HpMentalText = MentalText;
    ball.ImpactParticle = HitEffect(Color::Hex(0xFFF2A8), 12);
    ball.ImpactParticleSmash = HitEffect(kCritical, 24);
}

}  // namespace edgeball
