#include "rally/CharacterRig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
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
const Vec2 kServeBall{0.45f, 0.5f};      // the served ball's start beside the racket at rest
constexpr float kGripFromBlade = 0.25f;  // the racket's blade centre to the hand on its handle
constexpr float kArmWidth = 0.17f;
constexpr float kArmOverlap = 0.1f;      // the arm's ends tuck under shoulder and hand
constexpr float kArmReach = 0.3f;        // shoulder to hand with the arm picture unstretched
constexpr float kSwingArcDeg = 60.0f;
constexpr float kSideShoulders = 0.72f;  // shoulder width turned sideways (the side-view torso's)
constexpr float kBehindHeadX = 0.45f;    // a racket nearer the middle than this passes the head
constexpr float kStepLift = 0.05f;
constexpr float kPi = 3.14159265f;

// Serve: the toss leaves the hand when the ball shows in it and meets the racket at the impact.
constexpr float kTossStart = 0.15f;
constexpr float kServeImpact = 0.5f;
constexpr float kTossHeight = 0.55f;     // above the straight line from hand to racket
constexpr float kTossHandLift = 0.16f;
constexpr float kHoldReach = 0.8f;       // the free hand holds a serve spot this near its shoulder
// The serve's racket angle (degrees, as the swings'): still, back, through the ball, over, home.
struct SwingKey {
    float time, angle;
};
constexpr SwingKey kServeSwing[] = {{0.0f, 0.0f}, {0.15f, 0.0f}, {0.42f, -35.0f}, {0.5f, 0.0f},
                                    {0.62f, 50.0f}, {0.9f, 0.0f}};
// A won point: the free fist goes up from this time until this long before the clip's end.
constexpr float kFistUpAt = 0.2f;
constexpr float kFistDownBeforeEnd = 0.2f;
const Vec2 kFistRaised{-0.04f, 0.6f};    // the free hand's shift at the top of the pump
constexpr float kLostHeadDrop = 0.05f;
// A swing at a far ball lunges: the figure sinks and the leg on the swing's side goes out.
constexpr float kLungeCrouch = 0.05f;
constexpr float kLungeDeg = 16.0f;
const Vec2 kHip{0.12f, -0.2f};           // the right leg's top, where it turns out

const PartLayout& LayoutOf(FigurePart part) {
    for (const PartLayout& layout : kLayout)
        if (layout.part == part) return layout;
    return kLayout[0];
}


// The racket's place: the far figure's is turned half round (it plays towards the player).
Vec2 Facing(const CharacterRig& rig, Vec2 local) { return rig.mirrored ? Vec2{-local.x, -local.y} : local; }
// A body part's place: the far figure stands upright, its left and right swapped.
Vec2 Sideways(bool mirrored, Vec2 local) { return mirrored ? Vec2{-local.x, local.y} : local; }

// The rotation that turns a picture's downward direction into `direction`.
float DownTowards(Vec2 direction) {
    return std::atan2(direction.x, -direction.y) * 180.0f / kPi;
}

// An upright limb picture stretched and turned to run from `from` to `to`.
PartPlacement Between(Vec2 from, Vec2 to, int order) {
    const Vec2 d = to - from;
    const float length = std::max(d.Length(), 0.01f);
    return {{(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f}, {kArmWidth, length + kArmOverlap},
            DownTowards({d.x / length, d.y / length}), order};
}

Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * kPi / 180.0f;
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

void Place(Node* node, const PartPlacement& placement, int baseOrder) {
    if (!node) return;
    node->localPosition = placement.center;
    node->localRotation = placement.rotationDeg;
    if (node->sprite) {
        node->sprite->size = placement.size;
        node->sprite->sortingOrder = baseOrder + placement.order;
    }
}

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The serve's racket angle at `time` into the clip, eased between its keys.
float ServeSwingAngle(float time) {
    for (std::size_t i = 1; i < std::size(kServeSwing); ++i) {
        const SwingKey& a = kServeSwing[i - 1];
        const SwingKey& b = kServeSwing[i];
        if (time <= b.time) return a.angle + (b.angle - a.angle) * Smooth((time - a.time) / (b.time - a.time));
    }
    return 0.0f;
}

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// The stance a clip sets at `time`: side view and toss for the serve, poses after a point,
// steps while moving, the lunge at a far ball.
FigureStance StanceOf(const std::string& clip, float time, float length, bool sideView) {
    FigureStance stance;
    stance.sideView = sideView;
    if (clip == "Serve") {
        const float s = (time - kTossStart) / (kServeImpact - kTossStart);
        if (s > 0.0f && s < 1.0f) stance.freeHandShift = {0.0f, kTossHandLift * std::sin(kPi * std::min(2.0f * s, 1.0f))};
    } else if (StartsWith(clip, "Win")) {
        const float up = Smooth((time - kFistUpAt) / 0.15f) * Smooth((length - kFistDownBeforeEnd - time) / 0.15f);
        const float pump = 1.0f - 0.12f * (0.5f + 0.5f * std::cos(time * 2.0f * kPi * 2.5f));
        stance.freeHandShift = kFistRaised * (up * pump);
    } else if (StartsWith(clip, "Lose")) {
        stance.headDrop = kLostHeadDrop * Smooth(time / 0.25f) * Smooth((length - time) / 0.25f);
    } else if (StartsWith(clip, "Move")) {
        stance.stepPhase = time / 0.2f;
    } else if (StartsWith(clip, "Swing")) {
        const float reach = std::sin(kPi * std::clamp(time / length, 0.0f, 1.0f));
        stance.crouch = kLungeCrouch * reach;
        stance.lungeDeg = (IsBackhand(clip) ? -kLungeDeg : kLungeDeg) * reach;
    }
    return stance;
}

}  // namespace

std::array<PartPlacement, kFigurePartCount> FigurePose(Vec2 racket, bool facesDown, const FigureStance& stance) {
    std::array<PartPlacement, kFigurePartCount> pose{};
    for (const PartLayout& layout : kLayout)
        pose[static_cast<std::size_t>(layout.part)] = {Sideways(facesDown, layout.offset), layout.size, 0.0f, layout.order};
    auto at = [&pose](FigurePart part) -> PartPlacement& { return pose[static_cast<std::size_t>(part)]; };

    at(FigurePart::Head).center.y -= stance.headDrop;
    at(FigurePart::Lhand).center = at(FigurePart::Lhand).center + Sideways(facesDown, stance.freeHandShift);
    if (stance.stepPhase >= 0.0f) {
        // The foot rises over its shin; the leg, with the shadow drawn under it, stays on the floor.
        const float swing = std::sin(stance.stepPhase * kPi);
        at(FigurePart::Rfoot).center.y += kStepLift * std::max(swing, 0.0f);
        at(FigurePart::Lfoot).center.y += kStepLift * std::max(-swing, 0.0f);
    }

    at(FigurePart::Body).center.y -= stance.crouch;
    at(FigurePart::Head).center.y -= stance.crouch;
    at(FigurePart::Lhand).center.y -= stance.crouch;
    if (stance.lungeDeg != 0.0f) {
        const bool right = stance.lungeDeg > 0.0f;
        const float side = right ? 1.0f : -1.0f;
        const Vec2 hip = Sideways(facesDown, {side * kHip.x, kHip.y});
        const float turn = facesDown ? -stance.lungeDeg : stance.lungeDeg;  // the foot goes out, away from the body
        for (FigurePart part : {right ? FigurePart::Rleg : FigurePart::Lleg, right ? FigurePart::Rfoot : FigurePart::Lfoot}) {
            PartPlacement& p = at(part);
            p.center = hip + Rotate(p.center - hip, turn);
            if (part == FigurePart::Rleg || part == FigurePart::Lleg) p.rotationDeg = turn;
        }
    }

    Vec2 shoulder = stance.sideView ? Vec2{kShoulder.x * kSideShoulders, kShoulder.y} : kShoulder;
    shoulder.y -= stance.crouch;
    const Vec2 rightShoulder = Sideways(facesDown, shoulder);
    // The far figure plays towards the net, below its shoulder on the screen: its arm would
    // stretch to reach there, so its racket is drawn within the arm's reach on the way.
    if (facesDown) {
        const Vec2 out = racket - rightShoulder;
        const float distance = out.Length();
        const float reachable = kArmReach + kGripFromBlade;
        if (distance > reachable) racket = rightShoulder + out * (reachable / distance);
    }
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

    // Seen from behind, a racket in front of the body is further from the eye than body and head.
    if (!facesDown && racket.x < kBehindHeadX) {
        at(FigurePart::Rarm).order = 0;
        at(FigurePart::Racket).order = 0;
        at(FigurePart::Rhand).order = 1;
    }
    if (!facesDown && at(FigurePart::Lhand).center.x > 0.0f) at(FigurePart::Larm).order = 0;
    return pose;
}

CharacterRig BuildCharacter(World& world, const CharacterLook& look, Vec2 position, Node* parent, FigureFrames* frames) {
    CharacterRig rig;
    rig.setPrefix = look.setPrefix;
    rig.mirrored = look.facesDown;
    rig.sortingOrder = look.sortingOrder;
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
    rig.serveBall = Facing(rig, kServeBall);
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
    // Seen from behind, the tossed ball rises in front of the figure: the head hides it.
    ball.sortingOrder = look.sortingOrder + (look.facesDown ? 8 : LayoutOf(FigurePart::Head).order - 1);
    ball.enabled = false;
    ApplyFrames(rig);
    racket.localPosition = Facing(rig, rig.racketRest);
    PoseLimbs(rig);
    return rig;
}

void WritePartSpriteName(std::string& out, const std::string& setPrefix, FigurePart part, int frame) {
    out.assign(setPrefix);
    out += '_';
    for (char c : kFigurePartNames[static_cast<std::size_t>(part)])
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out += '_';
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, frame).ptr;
    out.append(digits, end);
}

std::string PartSpriteName(const std::string& setPrefix, FigurePart part, int frame) {
    std::string name;
    WritePartSpriteName(name, setPrefix, part, frame);
    return name;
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
        WritePartSpriteName(node->sprite->sprite, rig.setPrefix, layout.part, frame);
    }
}

namespace {

// A body frame is a side view when odd (front 2k, side 2k + 1 for every figure).
bool ShowsSideView(const CharacterRig& rig) {
    return rig.frames && FrameOf(*rig.frames, FigurePart::Body) % 2 == 1;
}

// Every part placed for the racket where it plays: the racket turned, hand and arm after it.
// Where the racket is drawn nearer the body than it plays, its contact stays where it plays.
void PoseLimbs(const CharacterRig& rig, const FigureStance& stance) {
    Node* racket = rig.racket();
    const Vec2 plays = racket ? racket->localPosition : Facing(rig, rig.racketRest);
    const auto pose = FigurePose(plays, rig.mirrored, stance);
    for (std::size_t i = 0; i < pose.size(); ++i) Place(rig.parts[i], pose[i], rig.sortingOrder);
    if (racket && racket->collider) {
        const Vec2 scale = rig.root ? rig.root->lossyScale() : Vec2{1.0f, 1.0f};
        const Vec2 towardPlay = plays - racket->localPosition;
        racket->collider->offset = {towardPlay.x * scale.x, towardPlay.y * scale.y};
    }
}

void PoseLimbs(const CharacterRig& rig) { PoseLimbs(rig, FigureStance{.sideView = ShowsSideView(rig)}); }

bool IsServing(const std::string& clip) { return clip == "Serve" || clip == "ServeIdle"; }

// The free hand's rest and where it holds the ball at its serve spot (root-relative).
Vec2 FreeHandRest(const CharacterRig& rig) { return Sideways(rig.mirrored, LayoutOf(FigurePart::Lhand).offset); }
Vec2 HoldingHand(const CharacterRig& rig) { return rig.serveBall - kHandBallAboveHand; }

// The serve spot is within the free hand's reach: the hand holds the ball there before the toss.
bool HoldsServeBall(const CharacterRig& rig) {
    const Vec2 leftShoulder = Sideways(rig.mirrored, {-kShoulder.x, kShoulder.y});
    return Distance(leftShoulder, HoldingHand(rig)) <= kHoldReach;
}

// Waiting to serve, the free hand holds the ball; tossing, it lets go and comes back to rest.
void HoldServeBall(const CharacterRig& rig, const std::string& clip, float time, FigureStance& stance) {
    if (!IsServing(clip) || !HoldsServeBall(rig)) return;
    const Vec2 hold = Sideways(rig.mirrored, HoldingHand(rig) - FreeHandRest(rig));
    const float s = clip == "Serve" ? (time - kTossStart) / (kServeImpact - kTossStart) : 0.0f;
    const float letGo = Smooth(s / 0.6f);
    stance.freeHandShift = hold * (1.0f - letGo) + Vec2{0.0f, kTossHandLift * 0.5f * std::sin(kPi * letGo)};
}

// The ball in the free hand: held above it, and on the serve tossed up to meet the racket:
// straight up from the serve spot when the hand held it there, else from the hand across.
void PlaceHandBall(const CharacterRig& rig, const std::string& clip, float time) {
    if (!rig.handBall) return;
    const Node* hand = rig.Part(FigurePart::Lhand);
    const Vec2 held = (hand ? hand->localPosition : FreeHandRest(rig)) + kHandBallAboveHand;
    const float s = (time - kTossStart) / (kServeImpact - kTossStart);
    if (clip != "Serve" || s <= 0.0f || s >= 1.0f) {
        rig.handBall->localPosition = held;
        return;
    }
    const Vec2 from = HoldsServeBall(rig) ? rig.serveBall : FreeHandRest(rig) + kHandBallAboveHand;
    const Vec2 line = from + (rig.serveBall - from) * s;
    rig.handBall->localPosition = {line.x, line.y + 4.0f * kTossHeight * s * (1.0f - s)};
}

}  // namespace

void PoseRacket(CharacterRig& rig, const Animator& animator) {
    Node* racket = rig.racket();
    if (!racket) return;
    const std::string& clip = animator.CurrentClipName();
    const float time = animator.StateTime();
    const float impact = ImpactTime(animator);
    if (clip == "Serve") {
        racket->localPosition = Facing(rig, Rotate(rig.racketRest, ServeSwingAngle(time)));
    } else if (impact < 0.0f) {
        racket->localPosition = Facing(rig, rig.racketRest);
    } else {
        const float phase = std::clamp((time - impact) / std::max(impact, 0.1f), -1.0f, 1.0f);
        const bool backhand = IsBackhand(clip);
        const Vec2 rest = backhand ? Vec2{-rig.racketRest.x, rig.racketRest.y} : rig.racketRest;
        const float angle = (backhand ? -phase : phase) * kSwingArcDeg;
        racket->localPosition = Facing(rig, Rotate(rest, angle));
    }
    float length = 1.0f;
    if (animator.controller) {
        auto it = animator.controller->states.find(clip);
        if (it != animator.controller->states.end()) length = it->second.length;
    }
    FigureStance stance = StanceOf(clip, time, length, ShowsSideView(rig));
    HoldServeBall(rig, clip, time, stance);
    PoseLimbs(rig, stance);
    PlaceHandBall(rig, clip, time);
}

}  // namespace edgeball
