// The templates of the rally's short-lived objects: landing and out markers, the call frame,
// the critical and mental texts and the hit effects.
#include <algorithm>
#include <array>

#include "platform/runtime/Node.h"
#include "rally/RallyMarkers.h"
#include "scenes/MainSceneParts.h"

namespace edgeball {

namespace {

// The critical text lives in a canvas of a tenth of a table unit, so that its throw of
// 20 units a second carries it a little above the head.
constexpr float kDamageCanvasScale = 0.1f;

const Color kCallInk = Color::Hex(0xFFE066);
const Color kCritical = Color::Hex(0xFF7A1A);
const Color kMentalLoss = Color::Hex(0xFF5A5A);
const Color kMentalGain = Color::Hex(0x71FF00);

// The copies of each template are kept and taken back, so that a rally builds each of them
// only as often as it shows them at once. The keys: one per template.
const char kLandingKey = 0, kOutKey = 0, kCallKey = 0, kCriticalKey = 0, kMentalKey = 0;
const char kHitKeys[2] = {0, 0};

template <class T> T& KeptBehaviour(const World::KeptCopy& copy, std::size_t index) {
    return static_cast<T&>(*copy.behaviours[index]);
}

Node& Dot(World& world, Node* parent, const char* name, const char* sprite) {
    Node& n = world.CreateNode(name, NodeSpace::World, parent);
    SpriteRenderer& s = n.AddSprite();
    s.sprite = sprite;
    s.shape = ShapeKind::Ellipse;
    s.size = {0.4f, 0.4f};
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

Node& Marker(World& world, Node* parent, const void* key, const char* name, const char* sprite) {
    if (const World::KeptCopy* copy = world.Reuse(key, parent)) {
        KeptBehaviour<LandingPointManager>(*copy, 0).Restart();
        return *copy->root;
    }
    Node& n = Dot(world, parent, name, sprite);
    world.KeepForReuse(key, n, {&world.Create<LandingPointManager>(n)});
    return n;
}

// The frame of a call: out (1), net (2) or edge (3).
const char* CallFrameSprite(int decisionKind) {
    switch (decisionKind) {
        case 1: return "call_frame_out";
        case 3: return "call_frame_edge";
        default: return "call_frame_net";
    }
}

constexpr Vec2 kCallFrameSize{2.6f, 0.9f};

Node& CallFrame(World& world, Node* parent, int decisionKind) {
    if (const World::KeptCopy* copy = world.Reuse(&kCallKey, parent)) {
        Node& frame = *copy->root;
        frame.sprite->sprite = CallFrameSprite(decisionKind);
        frame.sprite->size = kCallFrameSize;
        KeptBehaviour<DecisionFrameManager>(*copy, 0).Restart(decisionKind);
        return frame;
    }
    Node& frame = world.CreateNode("DecisionFrame", NodeSpace::World, parent);
    SpriteRenderer& s = frame.AddSprite();
    s.sprite = CallFrameSprite(decisionKind);
    s.shape = ShapeKind::RoundedRect;
    s.size = kCallFrameSize;
    s.sortingOrder = 20;
    frame.AddAnimator().controller = &DecisionFrameManager::Animation();
    Node& text = world.CreateNode("DecisionText", NodeSpace::World, &frame);
    AddLabel(text, {400.0f, 90.0f}, 60, kCallInk);
    world.KeepForReuse(&kCallKey, frame, {&world.Create<DecisionFrameManager>(frame, decisionKind)});
    return frame;
}

Node& CriticalText(World& world, Node* parent) {
    if (const World::KeptCopy* copy = world.Reuse(&kCriticalKey, parent)) {
        KeptBehaviour<DamageTextManager>(*copy, 0).Restart();
        return *copy->root;
    }
    Node& n = world.CreateNode("DamageText", NodeSpace::World, parent);
    const float canvas = parent != nullptr ? parent->lossyScale().y : 1.0f;
    AddLabel(n, Vec2{200.0f, 45.0f} / canvas, static_cast<int>(20.0f / canvas), kCritical);
    n.AddBody();
    world.KeepForReuse(&kCriticalKey, n, {&world.Create<DamageTextManager>(n)});
    return n;
}

Node& MentalText(World& world, Node* parent, bool mentalIncrease) {
    const Color ink = mentalIncrease ? kMentalGain : kMentalLoss;
    if (const World::KeptCopy* copy = world.Reuse(&kMentalKey, parent)) {
        Node& n = *copy->root;
        if (Node* text = n.Find("HpMentalTextText"); text != nullptr && text->text != nullptr) text->text->color = ink;
        KeptBehaviour<HpMentalTextManager>(*copy, 0).Restart(mentalIncrease);
        return n;
    }
    Node& n = world.CreateNode("HpMentalText", NodeSpace::World, parent);
    Node& text = world.CreateNode("HpMentalTextText", NodeSpace::World, &n);
    AddLabel(text, {420.0f, 90.0f}, 46, ink);
    Animator& pop = text.AddAnimator();
    pop.controller = &HpMentalTextManager::Animation();
    pop.KnowTriggers();
    world.KeepForReuse(&kMentalKey, n, {&world.Create<HpMentalTextManager>(n, mentalIncrease)});
    return n;
}

// The flash at the point of contact: grows a little and fades, well before its impact node
// is removed (a second after the hit), then leaves the node alone.
class SparkFlash : public Behaviour {
public:
    SparkFlash(World& w, Node& n, float s) : Behaviour(w, "SparkFlash"), node(n), size(s) {}
    void Restart(Color color) {
        age = 0.0f;
        node.sprite->enabled = true;
        node.sprite->color = color;
        node.sprite->size = SpriteRenderer{}.size;
    }
    void Update() override {
        constexpr float kSeconds = 0.18f;
        age += world.time.deltaTime;
        const float t = std::min(age / kSeconds, 1.0f);
        node.sprite->size = Vec2{size, size} * (0.6f + 0.6f * t);
        node.sprite->color.a = 1.0f - t;
        if (t < 1.0f) return;
        node.sprite->enabled = false;
        Destroy();
    }
    Node& node;
    float size;
    float age = 0.0f;
};

World::Template HitEffect(const void* key, Color color, int count, float flash) {
    return [key, color, count, flash](World& world, Node* parent) -> Node& {
        if (const World::KeptCopy* copy = world.Reuse(key, parent)) {
            Node& n = *copy->root;
            n.particles->particles.clear();
            n.particles->Play();
            KeptBehaviour<SparkFlash>(*copy, 1).Restart(color);
            return n;
        }
        Node& n = world.CreateNode("ImpactParticle", NodeSpace::World, parent);
        ParticleSystem& p = n.AddParticles();
        p.color = color;
        p.burstCount = count;
        p.particles.reserve(static_cast<std::size_t>(count));
        p.Play();
        ParticleManager& manager = world.Create<ParticleManager>(n);
        Node& spark = world.CreateNode("HitSpark", NodeSpace::World, &n);
        SpriteRenderer& s = spark.AddSprite();
        s.sprite = "hit_spark";
        s.shape = ShapeKind::Ellipse;
        s.color = color;
        s.sortingOrder = p.sortingOrder;
        world.KeepForReuse(key, n, {&manager, &world.Create<SparkFlash>(spark, flash)});
        return n;
    };
}

// Copies made ahead, as many of each as a rally shows at once, so that the first rallies
// take copies back too.
void MakeCopiesAhead(BallControll& ball) {
    World& world = ball.world;
    // All copies of a kind exist together for a moment, as in play: their parents make room.
    const auto ahead = [&world](std::size_t count, const auto& build) {
        std::array<Node*, 4> made{};
        for (std::size_t i = 0; i < std::min(count, made.size()); ++i) made[i] = &build(i);
        for (Node* n : made)
            if (n != nullptr) world.PutAway(*n);
    };
    ahead(3, [&](std::size_t) -> Node& { return ball.LandingPoint(world, nullptr); });
    ahead(2, [&](std::size_t) -> Node& { return ball.OutPoint(world, nullptr); });
    ahead(2, [&](std::size_t) -> Node& { return ball.DecisionFrame(world, ball.DecisionFrameParent, 2); });
    ahead(1, [&](std::size_t) -> Node& { return ball.DamageText(world, ball.DamageTextParent); });
    ahead(4, [&](std::size_t i) -> Node& {
        Node* at = i % 2 == 0 ? ball.OpponentHpMentalTextSpawnPos : ball.PlayerHpMentalTextSpawnPos;
        return ball.HpMentalText(world, at, false);
    });
    ahead(3, [&](std::size_t) -> Node& { return ball.ImpactParticle(world, nullptr); });
    ahead(2, [&](std::size_t) -> Node& { return ball.ImpactParticleSmash(world, nullptr); });
}

}  // namespace

void SetBallTemplates(BallControll& ball) {
    ball.LandingPoint = [](World& w, Node* parent) -> Node& {
        return Marker(w, parent, &kLandingKey, "LandingPoint", "landing_marker");
    };
    ball.OutPoint = [](World& w, Node* parent) -> Node& { return Marker(w, parent, &kOutKey, "OutPoint", "out_marker"); };
    ball.DecisionFrame = CallFrame;
    if (ball.DamageTextParent != nullptr) ball.DamageTextParent->localScale = {kDamageCanvasScale, kDamageCanvasScale};
    ball.DamageText = CriticalText;
    ball.HpMentalText = MentalText;
    ball.ImpactParticle = HitEffect(&kHitKeys[0], Color::Hex(0xFFF2A8), 12, 0.7f);
    ball.ImpactParticleSmash = HitEffect(&kHitKeys[1], kCritical, 24, 1.1f);
    MakeCopiesAhead(ball);
}

}  // namespace edgeball
