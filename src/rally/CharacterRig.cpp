#include "rally/CharacterRig.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/runtime/Animator.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/World.h"

namespace edgeball {

namespace {

// Where each part sits on a figure facing up the table, its size and shape.
struct PartLayout {
    FigurePart part;
    Vec2 offset;
    Vec2 size;
    ShapeKind shape;
    int order;  // above the figure's base sorting order
};

const PartLayout kLayout[] = {
    {FigurePart::Lleg, {-0.2f, -0.2f}, {0.18f, 0.4f}, ShapeKind::RoundedRect, 0},
    {FigurePart::Rleg, {0.2f, -0.2f}, {0.18f, 0.4f}, ShapeKind::RoundedRect, 0},
    {FigurePart::Lfoot, {-0.2f, -0.45f}, {0.22f, 0.16f}, ShapeKind::Ellipse, 1},
    {FigurePart::Rfoot, {0.2f, -0.45f}, {0.22f, 0.16f}, ShapeKind::Ellipse, 1},
    {FigurePart::Body, {0.0f, 0.0f}, {0.85f, 0.5f}, ShapeKind::RoundedRect, 2},
    {FigurePart::Larm, {-0.5f, 0.1f}, {0.18f, 0.4f}, ShapeKind::RoundedRect, 3},
    {FigurePart::Rarm, {0.5f, 0.1f}, {0.18f, 0.4f}, ShapeKind::RoundedRect, 3},
    {FigurePart::Lhand, {-0.52f, 0.34f}, {0.16f, 0.16f}, ShapeKind::Ellipse, 4},
    {FigurePart::Rhand, {0.52f, 0.34f}, {0.16f, 0.16f}, ShapeKind::Ellipse, 4},
    {FigurePart::Head, {0.0f, 0.08f}, {0.46f, 0.46f}, ShapeKind::Ellipse, 5},
    {FigurePart::Racket, {0.72f, 0.45f}, {0.36f, 0.42f}, ShapeKind::Ellipse, 6},
};

const Vec2 kHandBallOffset{-0.55f, 0.5f};
constexpr float kSwingArcDeg = 60.0f;

Color PartColor(const CharacterLook& look, FigurePart part) {
    switch (part) {
    case FigurePart::Head:
    case FigurePart::Lhand:
    case FigurePart::Rhand: return look.skinColor;
    case FigurePart::Body:
    case FigurePart::Larm:
    case FigurePart::Rarm: return look.shirtColor;
    case FigurePart::Racket: return look.racketColor;
    default: return look.legColor;
    }
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

Vec2 Facing(const CharacterRig& rig, Vec2 local) { return rig.mirrored ? Vec2{-local.x, -local.y} : local; }

Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A swing on the left of the figure ("...L", "...LF", with or without "Tap") is a backhand.
bool IsBackhand(std::string name) {
    if (name.size() > 3 && name.ends_with("Tap")) name.resize(name.size() - 3);
    return name.ends_with("L") || name.ends_with("LF");
}

// The impact time of a swing clip, or a negative value for any other clip.
float ImpactTime(const Animator& animator) {
    if (!animator.controller || animator.CurrentClipName() == "Serve") return -1.0f;
    auto it = animator.controller->states.find(animator.CurrentClipName());
    if (it == animator.controller->states.end()) return -1.0f;
    for (const AnimationEvent& e : it->second.events) {
        if (e.function == "HitBall") return e.time;
    }
    return -1.0f;
}

}  // namespace

CharacterRig BuildCharacter(World& world, const CharacterLook& look, Vec2 position, Node* parent, FigureFrames* frames) {
    CharacterRig rig;
    rig.setPrefix = look.setPrefix;
    rig.mirrored = look.facesDown;
    rig.animatorSeen.fill(-1);
    if (!frames) {
        rig.ownFrames = std::make_shared<FigureFrames>();
        frames = rig.ownFrames.get();
    }
    rig.frames = frames;

    rig.root = &world.CreateNode(look.setPrefix, NodeSpace::World, parent);
    rig.root->SetPosition(position);
    rig.root->AddAnimator();
    for (const PartLayout& layout : kLayout) {
        const std::string_view partName = kFigurePartNames[static_cast<std::size_t>(layout.part)];
        Node& node = world.CreateNode(std::string(partName), NodeSpace::World, rig.root);
        node.localPosition = Facing(rig, layout.offset);
        SpriteRenderer& sprite = node.AddSprite();
        sprite.size = layout.size;
        sprite.shape = layout.shape;
        sprite.color = PartColor(look, layout.part);
        sprite.sortingOrder = look.sortingOrder + layout.order;
        rig.parts[static_cast<std::size_t>(layout.part)] = &node;
    }
    Node& racket = *rig.racket();
    rig.racketRest = kLayout[std::size(kLayout) - 1].offset;
    Collider2D& collider = racket.AddCollider();
    collider.shape = Collider2D::Shape::Circle;
    collider.radius = look.racketRadius;
    collider.tag = look.racketTag;
    racket.tag = look.racketTag;

    rig.handBall = &world.CreateNode("HandBall", NodeSpace::World, rig.root);
    rig.handBall->localPosition = Facing(rig, kHandBallOffset);
    SpriteRenderer& ball = rig.handBall->AddSprite();
    ball.sprite = "ball";
    ball.size = {0.2f, 0.2f};
    ball.shape = ShapeKind::Ellipse;
    ball.color = Color::White();
    ball.sortingOrder = look.sortingOrder + 7;
    ball.enabled = false;
    ApplyFrames(rig);
    return rig;
}

std::string PartSpriteName(const std::string& setPrefix, FigurePart part, int frame) {
    return setPrefix + "_" + Lower(kFigurePartNames[static_cast<std::size_t>(part)]) + "_" + std::to_string(frame);
}

void TakeAnimatorFrames(CharacterRig& rig, const Animator& animator) {
    if (!rig.frames) return;
    for (const auto& [name, frame] : animator.PartFrames()) {
        auto it = std::find(kFigurePartNames.begin(), kFigurePartNames.end(), name);
        if (it == kFigurePartNames.end()) continue;
        const auto index = static_cast<std::size_t>(it - kFigurePartNames.begin());
        if (rig.animatorSeen[index] == frame) continue;
        rig.animatorSeen[index] = frame;
        (*rig.frames)[index] = frame;
    }
}

void ApplyFrames(const CharacterRig& rig) {
    if (!rig.frames) return;
    for (const PartLayout& layout : kLayout) {
        Node* node = rig.Part(layout.part);
        if (!node || !node->sprite) continue;
        const int frame = FrameOf(*rig.frames, layout.part);
        SpriteRenderer& sprite = *node->sprite;
        sprite.sprite = PartSpriteName(rig.setPrefix, layout.part, frame);
        sprite.size = layout.size;
        // Until art exists the shapes still show the side view: odd body frames, head frame 4 of 5.
        const bool sideBody = (layout.part == FigurePart::Body || layout.part == FigurePart::Lfoot) && frame % 2 == 1;
        const bool sideHead = layout.part == FigurePart::Head && frame % 5 == 4;
        if (sideBody || sideHead) sprite.size.x *= 0.7f;
    }
}

void PoseRacket(CharacterRig& rig, const Animator& animator) {
    Node* racket = rig.racket();
    if (!racket) return;
    const float impact = ImpactTime(animator);
    if (impact < 0.0f) {
        racket->localPosition = Facing(rig, rig.racketRest);
        return;
    }
    const float phase = std::clamp((animator.StateTime() - impact) / std::max(impact, 0.1f), -1.0f, 1.0f);
    const bool backhand = IsBackhand(animator.CurrentClipName());
    const Vec2 rest = backhand ? Vec2{-rig.racketRest.x, rig.racketRest.y} : rig.racketRest;
    const float angle = (backhand ? -phase : phase) * kSwingArcDeg;
    racket->localPosition = Facing(rig, Rotate(rest, angle));
}

}  // namespace edgeball
