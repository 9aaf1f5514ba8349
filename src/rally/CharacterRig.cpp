#include "rally/CharacterRig.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/runtime/Animator.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/World.h"

namespace edgeball {

namespace {

// Where each part sits on a figure standing upright, seen from behind (x to its right),
// its size and fallback shape. The pictures of scripts/art/characters.py use the same boxes.
struct PartLayout {
    FigurePart part;
    Vec2 offset;
    Vec2 size;
    ShapeKind shape;
    int order;  // above the figure's base sorting order
};

const PartLayout kLayout[] = {
    {FigurePart::Lleg, {-0.12f, -0.42f}, {0.26f, 0.44f}, ShapeKind::RoundedRect, 0},
    {FigurePart::Rleg, {0.12f, -0.42f}, {0.26f, 0.44f}, ShapeKind::RoundedRect, 0},
    {FigurePart::Lfoot, {-0.13f, -0.56f}, {0.26f, 0.18f}, ShapeKind::Ellipse, 1},
    {FigurePart::Rfoot, {0.13f, -0.56f}, {0.26f, 0.18f}, ShapeKind::Ellipse, 1},
    {FigurePart::Body, {0.0f, 0.02f}, {0.86f, 0.66f}, ShapeKind::RoundedRect, 2},
    {FigurePart::Larm, {-0.3f, 0.07f}, {0.17f, 0.4f}, ShapeKind::RoundedRect, 3},
    {FigurePart::Rarm, {0.3f, 0.07f}, {0.17f, 0.4f}, ShapeKind::RoundedRect, 3},
    {FigurePart::Lhand, {-0.34f, -0.07f}, {0.17f, 0.17f}, ShapeKind::Ellipse, 4},
    {FigurePart::Head, {0.0f, 0.52f}, {0.84f, 0.84f}, ShapeKind::Ellipse, 5},
    {FigurePart::Racket, {0.72f, 0.45f}, {0.38f, 0.64f}, ShapeKind::Ellipse, 6},
    {FigurePart::Rhand, {0.52f, 0.34f}, {0.17f, 0.17f}, ShapeKind::Ellipse, 7},
};

const Vec2 kShoulder{0.245f, 0.2f};      // the right shoulder
const Vec2 kHandBallAboveHand{0.0f, 0.11f};
constexpr float kGripFromBlade = 0.25f;  // the racket's blade centre to the hand on its handle
constexpr float kArmWidth = 0.17f;
constexpr float kArmOverlap = 0.1f;      // the arm's ends tuck under shoulder and hand
constexpr float kSwingArcDeg = 60.0f;

const PartLayout& LayoutOf(FigurePart part) {
    for (const PartLayout& layout : kLayout)
        if (layout.part == part) return layout;
    return kLayout[0];
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The racket's place: the far figure's is turned half round (it plays towards the player).
Vec2 Facing(const CharacterRig& rig, Vec2 local) { return rig.mirrored ? Vec2{-local.x, -local.y} : local; }
// A body part's place: the far figure stands upright, its left and right swapped.
Vec2 Sideways(bool mirrored, Vec2 local) { return mirrored ? Vec2{-local.x, local.y} : local; }

// The rotation that turns a picture's downward direction into `direction`.
float DownTowards(Vec2 direction) {
    return std::atan2(direction.x, -direction.y) * 180.0f / 3.14159265f;
}

// An upright limb picture stretched and turned to run from `from` to `to`.
PartPlacement Between(Vec2 from, Vec2 to, int order) {
    const Vec2 d = to - from;
    const float length = std::max(d.Length(), 0.01f);
    return {{(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f}, {kArmWidth, length + kArmOverlap},
            DownTowards({d.x / length, d.y / length}), order};
}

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

void PoseLimbs(const CharacterRig& rig);

void Place(Node* node, const PartPlacement& placement) {
    if (!node) return;
    node->localPosition = placement.center;
    node->localRotation = placement.rotationDeg;
    if (node->sprite) node->sprite->size = placement.size;
}

}  // namespace

std::array<PartPlacement, kFigurePartCount> FigurePose(Vec2 racket, bool facesDown) {
    std::array<PartPlacement, kFigurePartCount> pose{};
    for (const PartLayout& layout : kLayout)
        pose[static_cast<std::size_t>(layout.part)] = {Sideways(facesDown, layout.offset), layout.size, 0.0f, layout.order};
    auto at = [&pose](FigurePart part) -> PartPlacement& { return pose[static_cast<std::size_t>(part)]; };

    const Vec2 rightShoulder = Sideways(facesDown, kShoulder);
    const Vec2 toShoulder = rightShoulder - racket;
    const float reach = std::max(toShoulder.Length(), 0.01f);
    const Vec2 handle{toShoulder.x / reach, toShoulder.y / reach};
    const Vec2 grip = racket + handle * std::min(kGripFromBlade, reach);
    at(FigurePart::Racket).center = racket;
    at(FigurePart::Racket).rotationDeg = DownTowards(handle);
    at(FigurePart::Rhand).center = grip;
    at(FigurePart::Rarm) = Between(rightShoulder, grip, LayoutOf(FigurePart::Rarm).order);
    const Vec2 leftShoulder{-rightShoulder.x, rightShoulder.y};
    at(FigurePart::Larm) = Between(leftShoulder, at(FigurePart::Lhand).center, LayoutOf(FigurePart::Larm).order);
    return pose;
}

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
        SpriteRenderer& sprite = node.AddSprite();
        sprite.shape = layout.shape;
        sprite.color = Color::White();
        sprite.sortingOrder = look.sortingOrder + layout.order;
        rig.parts[static_cast<std::size_t>(layout.part)] = &node;
    }
    Node& racket = *rig.racket();
    rig.racketRest = LayoutOf(FigurePart::Racket).offset;
    Collider2D& collider = racket.AddCollider();
    collider.shape = Collider2D::Shape::Circle;
    collider.radius = look.racketRadius;
    collider.tag = look.racketTag;
    racket.tag = look.racketTag;

    rig.handBall = &world.CreateNode("HandBall", NodeSpace::World, rig.root);
    rig.handBall->localPosition = Sideways(rig.mirrored, LayoutOf(FigurePart::Lhand).offset) + kHandBallAboveHand;
    SpriteRenderer& ball = rig.handBall->AddSprite();
    ball.sprite = "ball";
    ball.size = {0.2f, 0.2f};
    ball.shape = ShapeKind::Ellipse;
    ball.color = Color::White();
    ball.sortingOrder = look.sortingOrder + 8;
    ball.enabled = false;
    ApplyFrames(rig);
    racket.localPosition = Facing(rig, rig.racketRest);
    PoseLimbs(rig);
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
        node->sprite->sprite = PartSpriteName(rig.setPrefix, layout.part, frame);
    }
}

namespace {

// Every part placed for the racket where it is: the racket turned, hand and arm after it.
void PoseLimbs(const CharacterRig& rig) {
    const Node* racket = rig.racket();
    const auto pose = FigurePose(racket ? racket->localPosition : Facing(rig, rig.racketRest), rig.mirrored);
    for (std::size_t i = 0; i < pose.size(); ++i) Place(rig.parts[i], pose[i]);
}

}  // namespace

void PoseRacket(CharacterRig& rig, const Animator& animator) {
    Node* racket = rig.racket();
    if (!racket) return;
    const float impact = ImpactTime(animator);
    if (impact < 0.0f) {
        racket->localPosition = Facing(rig, rig.racketRest);
    } else {
        const float phase = std::clamp((animator.StateTime() - impact) / std::max(impact, 0.1f), -1.0f, 1.0f);
        const bool backhand = IsBackhand(animator.CurrentClipName());
        const Vec2 rest = backhand ? Vec2{-rig.racketRest.x, rig.racketRest.y} : rig.racketRest;
        const float angle = (backhand ? -phase : phase) * kSwingArcDeg;
        racket->localPosition = Facing(rig, Rotate(rest, angle));
    }
    PoseLimbs(rig);
}

}  // namespace edgeball
