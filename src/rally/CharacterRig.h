#pragma once
// The characters' figures: a root node with one child per body part, each drawn from a
// frame-indexed sprite set ("player_body_3" = set "player_body", frame 3), untinted; a part
// whose picture is missing shows its shape. The frame of each part lives in a FigureFrames
// array. Both figures stand upright on the screen: the near one seen from behind, the far
// one from the front (its left and right swapped).
#include <array>
#include <memory>
#include <string>

#include "platform/runtime/Math.h"
#include "progression/FigureParts.h"

namespace edgeball {

class World;
class Node;
class Animator;

// How a figure looks and which side of the table it stands on.
struct CharacterLook {
    std::string setPrefix = "player";         // sprite sets are <prefix>_body, <prefix>_head, ...
    std::string racketTag = "PlayerColider";  // tag the ball's trigger contact looks for
    float racketRadius = 0.35f;               // the racket's trigger circle
    bool facesDown = false;                   // the far-end figure faces the player
    int sortingOrder = 6;
};

// The nodes of one figure. Parts are named as in kFigurePartNames ("Head", "Body", ...),
// which are also the part names of the clips' frame keys.
struct CharacterRig {
    Node* root = nullptr;                     // moved by the controller, carries the animator
    std::array<Node*, kFigurePartCount> parts{};
    Node* handBall = nullptr;                 // the ball held for a serve (hidden unless serving)
    FigureFrames* frames = nullptr;           // where the part frames live
    std::shared_ptr<FigureFrames> ownFrames;  // the figure's own frames when none were given
    std::string setPrefix;
    std::array<int, kFigurePartCount> animatorSeen{};  // animator frames already taken
    Vec2 racketRest;                          // the racket's local position at rest
    Vec2 serveBall;                           // where the served ball leaves the toss (root-relative)
    bool mirrored = false;                    // the far-end figure: x and y flipped
    int sortingOrder = 6;                     // the figure's base drawing order

    Node* Part(FigurePart part) const { return parts[static_cast<int>(part)]; }
    Node* racket() const { return Part(FigurePart::Racket); }
};

// Builds a figure at a world position. `frames` is the array the figure shows (the
// equipment's or the ladder's); with none, the figure keeps its own.
CharacterRig BuildCharacter(World& world, const CharacterLook& look, Vec2 position, Node* parent = nullptr,
                            FigureFrames* frames = nullptr);

// The sprite name of a part's frame: "<prefix>_<part in lower case>_<frame>".
std::string PartSpriteName(const std::string& setPrefix, FigurePart part, int frame);
// The same written over `out`, whose buffer is reused.
void WritePartSpriteName(std::string& out, const std::string& setPrefix, FigurePart part, int frame);
// Takes the frame keys the animator has applied since the last call into the frames array.
void TakeAnimatorFrames(CharacterRig& rig, const Animator& animator);
// Shows each part's current frame (sprite name and shape look).
void ApplyFrames(const CharacterRig& rig);
// Swings the racket along the current swing clip: back before its impact, through the
// ball at the impact, follow-through after; at rest outside swings (the serve swings it
// without the ball's contact, which only counts once the ball is in play). The racket
// hand and arm follow the racket; the clip also sets the stance: the serve's toss and
// side view, a won point's raised fist, a lost point's sunk head, steps while moving, the
// lunge of a swing at a far ball.
void PoseRacket(CharacterRig& rig, const Animator& animator);

// Where a part sits on a figure: centre and size in figure units (y up, the root at 0,0),
// rotation in degrees counter-clockwise, and its drawing order above the figure's base.
struct PartPlacement {
    Vec2 center;
    Vec2 size;
    float rotationDeg = 0.0f;
    int order = 0;
};
// How the figure stands, apart from where its racket is.
struct FigureStance {
    bool sideView = false;     // turned sideways (the serve): the shoulders draw together
    Vec2 freeHandShift{};      // the free hand moved from its rest (the toss, a fist pump)
    float headDrop = 0.0f;     // the head sinks by this much (a lost point)
    float stepPhase = -1.0f;   // walking, in steps (each whole step lifts the other foot); < 0 standing
    float crouch = 0.0f;       // body, head and shoulders lowered by this much (a lunge)
    float lungeDeg = 0.0f;     // a leg swung out from the hip: > 0 the right one, < 0 the left one
};

// The placement of every part for a racket held at `racket` (figure units); `facesDown`
// is the far figure seen from the front. The arm and hand reach the racket's handle; the far
// figure's racket, played below its shoulder, is drawn no further out than its arm reaches
// (the racket's contact circle stays where it plays). The near figure is seen from behind,
// so a racket played in front of its body (from just right of its head across to the
// backhand side) is drawn behind the body and head.
std::array<PartPlacement, kFigurePartCount> FigurePose(Vec2 racket, bool facesDown, const FigureStance& stance = {});

}  // namespace edgeball
