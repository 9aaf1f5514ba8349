// The figure's parts join: the racket hand sits on the racket's handle, the arms run from
// the shoulders to the hands, and both figures stand upright with their pictures untinted.
// Seen from behind, a racket in front of the body is drawn behind it; the clips' stances
// (serve toss and swing, a won point's fist, a lost point's head, steps) move the parts.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/Animator.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/World.h"
#include "rally/CharacterRig.h"

namespace edgeball {
namespace {

constexpr float kPi = 3.14159265f;

// Where a picture's downward direction points after its rotation.
Vec2 Down(float rotationDeg) {
    // Angles grow counter-clockwise: 0 degrees gives (0, -1) and 90 degrees gives (1, 0).
    const float r = rotationDeg * kPi / 180.0f;
    return {std::sin(r), -std::cos(r)};
}

// Uses the part's enum value as its index in the pose. The result refers into the array, so with a
// temporary pose it is valid only until the end of the full expression.
const PartPlacement& At(const std::array<PartPlacement, kFigurePartCount>& pose, FigurePart part) {
    return pose[static_cast<std::size_t>(part)];
}

// The two ends of an upright limb picture placed by its centre, length and rotation.
std::pair<Vec2, Vec2> LimbEnds(const PartPlacement& limb, float overlap) {
    const Vec2 down = Down(limb.rotationDeg);
    // A limb picture reaches past its two joints by half the overlap at each end. A length of 0.4
    // with an overlap of 0.1 puts the joints 0.15 from the centre, 0.3 apart.
    const float half = (limb.size.y - overlap) * 0.5f;
    return {limb.center - down * half, limb.center + down * half};
}

// A racket position relative to the figure's own origin, and whether it is the far figure, which
// faces down the screen.
struct RacketCase {
    const char* name;
    Vec2 racket;
    bool facesDown;
};

class FigurePoseTest : public ::testing::TestWithParam<RacketCase> {};

TEST_P(FigurePoseTest, HandHoldsTheHandleAndArmsReachTheHands) {
    const RacketCase& c = GetParam();
    const auto pose = FigurePose(c.racket, c.facesDown);
    const PartPlacement& racket = At(pose, FigurePart::Racket);
    const PartPlacement& hand = At(pose, FigurePart::Rhand);

    // The near figure's racket is drawn where it plays; the far one's, played below its
    // shoulder, on the way there and no further out than the arm reaches unstretched.
    const Vec2 shoulder{c.facesDown ? -0.245f : 0.245f, 0.2f};
    // The far racket at rest, (-0.72, -0.45), is about 0.81 from its shoulder at (-0.245, 0.2), so
    // it takes the other branch and is drawn at 0.55. That limit is an arm of 0.3 between its
    // joints plus the grip of 0.25.
    if (!c.facesDown || Distance(c.racket, shoulder) <= 0.55f) {
        EXPECT_EQ(racket.center, c.racket);
    } else {
        EXPECT_NEAR(Distance(racket.center, shoulder), 0.55f, 1e-3f);
        const Vec2 drawn = racket.center - shoulder, plays = c.racket - shoulder;
        // The cross product is zero when both directions from the shoulder lie on one line. That
        // would also accept a racket on the opposite side, which the dot product below rules out.
        EXPECT_NEAR(drawn.x * plays.y - drawn.y * plays.x, 0.0f, 1e-3f) << "on the line to where it plays";
        EXPECT_GT(drawn.x * plays.x + drawn.y * plays.y, 0.0f);
    }
    if (c.facesDown) {
        // 0.4 is the picture's length with the overlap included. It leaves 0.3 from shoulder to
        // hand, so at the full 0.55 the hand has to lie straight between shoulder and racket.
        EXPECT_LE(At(pose, FigurePart::Rarm).size.y, 0.4f + 1e-3f) << "the far arm is not stretched";
    }
    // The handle (the racket picture's bottom) points at the hand, a grip's length away.
    const Vec2 toHand = hand.center - racket.center;
    const float grip = std::hypot(toHand.x, toHand.y);
    EXPECT_NEAR(grip, 0.25f, 1e-3f);
    const Vec2 handle = Down(racket.rotationDeg);
    // Dividing by the grip makes the direction a unit vector, comparable with the one Down
    // returns; a racket turned the wrong way round would fail here though its distance is right.
    EXPECT_NEAR(handle.x, toHand.x / grip, 1e-3f);
    EXPECT_NEAR(handle.y, toHand.y / grip, 1e-3f);

    // Each arm runs from its shoulder, on the figure's own side, to its hand.
    const float side = c.facesDown ? -1.0f : 1.0f;
    // The shoulders mirror with the figure: the right one is at x = 0.245 for the near figure and
    // at -0.245 for the far one.
    const struct { FigurePart arm, hand; float shoulderX; } arms[] = {
        {FigurePart::Rarm, FigurePart::Rhand, 0.245f * side},
        {FigurePart::Larm, FigurePart::Lhand, -0.245f * side},
    };
    // The joints are worked back from the drawn picture's centre, length and angle, so a mistake
    // in any of the three separates an end from its shoulder or hand.
    for (const auto& a : arms) {
        const auto [top, bottom] = LimbEnds(At(pose, a.arm), 0.1f);
        EXPECT_LT(Distance(top, Vec2{a.shoulderX, 0.2f}), 1e-3f) << kFigurePartNames[static_cast<int>(a.arm)];
        EXPECT_LT(Distance(bottom, At(pose, a.hand).center), 1e-3f) << kFigurePartNames[static_cast<int>(a.arm)];
    }
}

// The last argument names each test after its case. GoogleTest requires such names to be unique
// and made of letters, digits and underscores, so a new case needs a name of that form.
INSTANTIATE_TEST_SUITE_P(Swings, FigurePoseTest,
                         ::testing::Values(RacketCase{"nearRest", {0.72f, 0.45f}, false},
                                           RacketCase{"nearBackswing", {0.75f, -0.4f}, false},
                                           RacketCase{"nearFollowThrough", {-0.03f, 0.85f}, false},
                                           RacketCase{"farRest", {-0.72f, -0.45f}, true},
                                           RacketCase{"farBackhand", {0.75f, -0.4f}, true},
                                           RacketCase{"farFollowThrough", {0.03f, -0.85f}, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(FigurePose, BothFiguresStandUprightWithSidesSwappedForTheFarOne) {
    for (bool facesDown : {false, true}) {
        const auto pose = FigurePose(facesDown ? Vec2{-0.72f, -0.45f} : Vec2{0.72f, 0.45f}, facesDown);
        EXPECT_GT(At(pose, FigurePart::Head).center.y, At(pose, FigurePart::Body).center.y);
        EXPECT_GT(At(pose, FigurePart::Body).center.y, At(pose, FigurePart::Rleg).center.y);
        EXPECT_GT(At(pose, FigurePart::Rleg).center.y, At(pose, FigurePart::Rfoot).center.y);
        // Multiplying x by this sign turns the far figure's mirrored sides back, and the same
        // comparisons serve both figures. Heights take no sign, because the far figure is not
        // turned upside down.
        const float right = facesDown ? -1.0f : 1.0f;
        EXPECT_GT(At(pose, FigurePart::Rleg).center.x * right, 0.0f);
        EXPECT_LT(At(pose, FigurePart::Lfoot).center.x * right, 0.0f);
        EXPECT_LT(At(pose, FigurePart::Lhand).center.x * right, 0.0f);
    }
}

struct OrderCase {
    const char* name;
    Vec2 racket;
    bool facesDown;
    bool behindBody;  // racket, its hand and arm drawn under body and head
};

class FigureOrderTest : public ::testing::TestWithParam<OrderCase> {};

// A lower order is drawn first and gets covered. For the near figure, seen from behind, a racket
// carried across or up in front of the body has to sink below it. The far figure faces the viewer,
// so its racket stays on top even in the follow-through.
TEST_P(FigureOrderTest, ARacketInFrontOfTheNearFigureIsHiddenByBodyAndHead) {
    const OrderCase& c = GetParam();
    const auto pose = FigurePose(c.racket, c.facesDown);
    const int body = At(pose, FigurePart::Body).order, head = At(pose, FigurePart::Head).order;
    // When the racket is in front, only the racket and hand must lie above the head; the arm's
    // order is left open in that case.
    for (FigurePart part : {FigurePart::Racket, FigurePart::Rhand, FigurePart::Rarm}) {
        const int order = At(pose, part).order;
        if (c.behindBody) {
            EXPECT_LT(order, body) << kFigurePartNames[static_cast<int>(part)];
        } else if (part != FigurePart::Rarm) {
            EXPECT_GT(order, head) << kFigurePartNames[static_cast<int>(part)];
        }
    }
    // Checked whether the group lies in front of the body or behind it, so moving the racket to
    // another layer must move the hand along with it.
    EXPECT_GT(At(pose, FigurePart::Rhand).order, At(pose, FigurePart::Racket).order) << "the hand wraps the handle";
}

INSTANTIATE_TEST_SUITE_P(Swings, FigureOrderTest,
                         ::testing::Values(OrderCase{"nearRest", {0.72f, 0.45f}, false, false},
                                           OrderCase{"nearBackswing", {0.75f, -0.4f}, false, false},
                                           OrderCase{"nearFollowThrough", {-0.03f, 0.85f}, false, true},
                                           OrderCase{"nearBackhand", {-0.72f, 0.45f}, false, true},
                                           OrderCase{"farRest", {-0.72f, -0.45f}, true, false},
                                           OrderCase{"farFollowThrough", {0.03f, -0.85f}, true, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(FigurePose, StancesMoveTheFreeHandHeadAndFeetWithTheArmsStillJoined) {
    const Vec2 racket{0.72f, 0.45f};
    const auto rest = FigurePose(racket, false);

    // The shoulder sits at x = 0.245 when the figure is seen square on; turned sideways it must
    // come in to between 0.1 and 0.2, with the arm still ending at the hand.
    const auto side = FigurePose(racket, false, FigureStance{.sideView = true});
    const auto [sideShoulder, sideHand] = LimbEnds(At(side, FigurePart::Rarm), 0.1f);
    EXPECT_LT(sideShoulder.x, 0.2f) << "turned sideways, the shoulders draw together";
    EXPECT_GT(sideShoulder.x, 0.1f);
    EXPECT_LT(Distance(sideHand, At(side, FigurePart::Rhand).center), 1e-3f);

    for (bool facesDown : {false, true}) {
        const auto fist = FigurePose(racket, facesDown, FigureStance{.freeHandShift = {0.0f, 0.6f}});
        // Both figures are measured against the near figure's rest pose, so this also requires
        // their free hands to rest at the same height.
        EXPECT_NEAR(At(fist, FigurePart::Lhand).center.y, At(rest, FigurePart::Lhand).center.y + 0.6f, 1e-4f);
        const auto [shoulder, hand] = LimbEnds(At(fist, FigurePart::Larm), 0.1f);
        EXPECT_LT(Distance(hand, At(fist, FigurePart::Lhand).center), 1e-3f) << "the arm follows the raised hand";
    }

    const auto sunk = FigurePose(racket, false, FigureStance{.headDrop = 0.05f});
    EXPECT_NEAR(At(sunk, FigurePart::Head).center.y, At(rest, FigurePart::Head).center.y - 0.05f, 1e-4f);

    // A lunge sinks body, head and shoulders and swings the leg on the swing's side out from its hip.
    for (bool facesDown : {false, true}) {
        const float right = facesDown ? -1.0f : 1.0f;  // the figure's right on the screen
        const auto still = FigurePose(racket, facesDown);
        // A positive angle lunges to the figure's own right, which is the left of the screen for
        // the far figure. All four combinations are run to catch a side that is not mirrored.
        for (float lunge : {16.0f, -16.0f}) {
            SCOPED_TRACE(std::string(facesDown ? "far" : "near") + (lunge > 0 ? " right" : " left"));
            const auto low = FigurePose(racket, facesDown, FigureStance{.crouch = 0.05f, .lungeDeg = lunge});
            EXPECT_NEAR(At(low, FigurePart::Body).center.y, At(still, FigurePart::Body).center.y - 0.05f, 1e-4f);
            EXPECT_NEAR(At(low, FigurePart::Head).center.y, At(still, FigurePart::Head).center.y - 0.05f, 1e-4f);
            // The upper end of the arm is the shoulder: 0.2 less the crouch of 0.05 gives 0.15.
            EXPECT_NEAR(LimbEnds(At(low, FigurePart::Larm), 0.1f).first.y, 0.15f, 1e-3f) << "the shoulders sink too";
            const FigurePart out = lunge > 0 ? FigurePart::Rfoot : FigurePart::Lfoot;
            const FigurePart stays = lunge > 0 ? FigurePart::Lfoot : FigurePart::Rfoot;
            // Points outward on the screen for the stepping leg, so the foot's shift below is
            // positive whichever way the figure lunges.
            const float outward = (lunge > 0 ? right : -right);
            EXPECT_GT((At(low, out).center.x - At(still, out).center.x) * outward, 0.06f) << "the foot steps out";
            EXPECT_EQ(At(low, stays).center, At(still, stays).center);
            const FigurePart leg = lunge > 0 ? FigurePart::Rleg : FigurePart::Lleg;
            // The hip is taken from the standing pose, 0.22 above the centre of the upright leg.
            // The lunging leg's top, found by going back 0.22 along its tilted axis, must meet it,
            // so the crouch may not lower the hip.
            const Vec2 hip{At(still, leg).center.x, At(still, leg).center.y + 0.22f};
            const Vec2 top = At(low, leg).center - Down(At(low, leg).rotationDeg) * 0.22f;
            EXPECT_LT(Distance(top, hip), 1e-3f) << "the leg turns about its hip";
        }
    }

    // Walking lifts one foot, then the other, never both; the legs (and their shadows) stay down.
    const struct { float phase; bool rightUp, leftUp; } steps[] = {{0.5f, true, false}, {1.5f, false, true}, {2.0f, false, false}};
    // The right foot is up at phase 0.5, the left at 1.5, and both are down again at 2. A lift
    // under 0.01 counts as standing.
    for (const auto& step : steps) {
        const auto walk = FigurePose(racket, false, FigureStance{.stepPhase = step.phase});
        const float right = At(walk, FigurePart::Rfoot).center.y - At(rest, FigurePart::Rfoot).center.y;
        const float left = At(walk, FigurePart::Lfoot).center.y - At(rest, FigurePart::Lfoot).center.y;
        EXPECT_EQ(right > 0.01f, step.rightUp) << step.phase;
        EXPECT_EQ(left > 0.01f, step.leftUp) << step.phase;
        EXPECT_EQ(At(walk, FigurePart::Rleg).center, At(rest, FigurePart::Rleg).center);
        EXPECT_EQ(At(walk, FigurePart::Lleg).center, At(rest, FigurePart::Lleg).center);
    }
}

// Poses a real rig from clips that hold just a name, a length and, for the serve, the hit event.
// The movement under test thus comes from PoseRacket reading the animator, not from animation
// curves.
class PoseRacketClips : public ::testing::Test {
protected:
    PoseRacketClips() {
        for (const auto& [name, length] :
             {std::pair{"Serve", 0.9f}, {"ServeIdle", 1.0f}, {"WinScore1", 1.4f}, {"LoseScore1", 1.4f}}) {
            AnimationClip clip;
            clip.name = name;
            clip.length = length;
            // The hit falls at 0.5 of the 0.9 long serve. The serve tests pose the figure at
            // 0.499, just before it, to see racket and ball meet.
            if (clip.name == "Serve") clip.events.push_back({0.5f, "HitBall", 0});
            controller.states[name] = clip;
        }
        // The animator refers to the fixture's own controller, so the clips must be in place
        // before any of them is played.
        animator.controller = &controller;
        rig = BuildCharacter(world, CharacterLook{}, {0.0f, -3.4f});
    }

    // Plays `clip` from its start up to `time` and poses the figure there.
    void PoseAt(const std::string& clip, float time) {
        // Playing the clip anew matters when a test poses one clip twice: without a restart, 0.33
        // followed by 0.499 would land at 0.829, well after the hit.
        animator.Play(clip);
        animator.Update(time);
        PoseRacket(rig, animator);
    }
    Vec2 Local(FigurePart part) const { return rig.Part(part)->localPosition; }

    // Members are destroyed in reverse order, so the world and the controller outlive the rig and
    // the animator that point to them.
    World world{Services{}};
    AnimatorController controller;
    Animator animator;
    CharacterRig rig;
};

TEST_F(PoseRacketClips, TheServeTossesTheBallToARacketThatSwingsBackAndMeetsItAtRest) {
    // The rest places are read before any clip is posed, since posing moves these same nodes.
    const Vec2 rest = rig.racket()->localPosition;
    const Vec2 held = rig.handBall->localPosition;
    // The spot is set before posing, because the falling ball has to end on it.
    rig.serveBall = {0.45f, 0.5f};

    PoseAt("Serve", 0.35f);
    EXPECT_LT(rig.racket()->localPosition.y, rest.y - 0.1f) << "the racket is drawn back and down";
    EXPECT_GT(rig.handBall->localPosition.y, held.y + 0.3f) << "the ball is up in the air";
    EXPECT_GT(rig.handBall->localPosition.y, Local(FigurePart::Lhand).y) << "above the tossing hand";

    // Racket and ball are checked at the same moment but against different places: the racket back
    // at its rest, the ball on the serve spot. The small allowance covers the 0.001 left before
    // the hit.
    PoseAt("Serve", 0.499f);
    EXPECT_LT(Distance(rig.racket()->localPosition, rest), 0.02f) << "the racket meets the ball where it rests";
    EXPECT_LT(Distance(rig.handBall->localPosition, rig.serveBall), 0.02f) << "the ball comes down on the serve spot";
    EXPECT_NEAR(Distance(Local(FigurePart::Rhand), rig.racket()->localPosition), 0.25f, 1e-3f);
}

TEST_F(PoseRacketClips, TheFreeHandHoldsTheBallAtAServeSpotInReachAndLetsGoOnTheToss) {
    const Vec2 rest = Local(FigurePart::Lhand);
    // The same clips are run with a spot the free hand can reach and one far below it. Reach
    // decides only whether the hand goes to the ball; the ball must come down on the spot in both
    // cases.
    const struct { const char* name; Vec2 spot; bool held; } spots[] = {
        {"beside the racket", {0.45f, 0.5f}, true},
        {"out of reach", {0.45f, -1.1f}, false},
    };
    for (const auto& c : spots) {
        SCOPED_TRACE(c.name);
        rig.serveBall = c.spot;
        PoseAt("ServeIdle", 0.3f);
        const Vec2 hand = Local(FigurePart::Lhand);
        if (c.held) {
            // The ball's centre lies 0.11 above the hand's, so the hand stops that far below the
            // serve spot.
            EXPECT_LT(Distance(hand + Vec2{0.0f, 0.11f}, c.spot), 1e-3f) << "the ball sits on the hand";
            // Rebuilds the pose from the hand's measured shift to show that an arm joined to that
            // hand exists. The temporary array lasts to the end of this statement, and LimbEnds
            // returns its points by value.
            const auto [shoulder, end] = LimbEnds(At(FigurePose(rig.racket()->localPosition, false,
                                                                FigureStance{.freeHandShift = hand - rest}),
                                                     FigurePart::Larm), 0.1f);
            EXPECT_LT(Distance(end, hand), 1e-3f);
            EXPECT_LT(rig.Part(FigurePart::Larm)->sprite->sortingOrder, rig.Part(FigurePart::Body)->sprite->sortingOrder)
                << "the arm reaching across is hidden by the back";
        } else {
            // A spot out of reach leaves the hand exactly at rest instead of stretching the arm
            // towards it.
            EXPECT_EQ(hand, rest);
        }
        PoseAt("Serve", 0.33f);
        EXPECT_GT(rig.handBall->localPosition.y, Local(FigurePart::Lhand).y + 0.05f) << "the toss has left the hand";
        PoseAt("Serve", 0.499f);
        EXPECT_LT(Distance(rig.handBall->localPosition, c.spot), 0.02f);
    }
}

TEST_F(PoseRacketClips, AWonPointRaisesTheFreeFistAndALostOneSinksTheHead) {
    const Vec2 hand = Local(FigurePart::Lhand), head = Local(FigurePart::Head);
    const Vec2 racket = rig.racket()->localPosition;

    // Half of the 1.4 long clip, where the fist is expected to be well up.
    PoseAt("WinScore1", 0.7f);
    EXPECT_GT(Local(FigurePart::Lhand).y, 0.35f) << "the fist is up over the shoulders, beside the head";
    EXPECT_EQ(rig.racket()->localPosition, racket) << "the racket keeps its place outside swings";
    // Posed just short of the clip's end, so the figure is still in this clip while the fist has
    // to be nearly back at rest.
    PoseAt("WinScore1", 1.39f);
    EXPECT_LT(Distance(Local(FigurePart::Lhand), hand), 0.05f) << "and comes down by the clip's end";

    PoseAt("LoseScore1", 0.7f);
    EXPECT_LT(Local(FigurePart::Head).y, head.y - 0.03f);
    // The lowered head must not bring the free hand along, which guards against one clip's
    // movement leaking into the other's.
    EXPECT_LT(Distance(Local(FigurePart::Lhand), hand), 1e-3f);
}

TEST(CharacterRig, PartsShowTheirFramesUntintedAndTheRacketKeepsItsPlace) {
    World world(Services{});
    // The frames start at zero, and only the two parts whose picture names are checked below get a
    // number.
    FigureFrames frames{};
    FrameOf(frames, FigurePart::Body) = 21;
    FrameOf(frames, FigurePart::Head) = 54;
    CharacterLook look;
    look.setPrefix = "opponent";
    look.facesDown = true;
    CharacterRig rig = BuildCharacter(world, look, {0.0f, 3.4f}, nullptr, &frames);

    // A picture name is joined from the look's prefix, the part and the frame number.
    EXPECT_EQ(rig.Part(FigurePart::Body)->sprite->sprite, "opponent_body_21");
    EXPECT_EQ(rig.Part(FigurePart::Head)->sprite->sprite, "opponent_head_54");
    // White leaves a picture's own colours unchanged when it is used as a tint.
    for (Node* part : rig.parts) EXPECT_EQ(part->sprite->color, Color::White()) << part->name;
    // The racket plays where it always did, turned towards the net (its contact circle is
    // there), drawn within the arm's reach; the hand holds it.
    const Node& racket = *rig.racket();
    // The far racket is drawn closer to the body than it plays, and the collider's offset makes up
    // the difference: position plus offset must still give the playing spot.
    EXPECT_LT(Distance(racket.localPosition + racket.collider->offset, Vec2{-0.72f, -0.45f}), 1e-5f);
    // The same contact point in world space, with the figure standing at y = 3.4: 3.4 - 0.45 =
    // 2.95.
    EXPECT_LT(Distance(racket.position() + racket.collider->offset, Vec2{-0.72f, 3.4f - 0.45f}), 1e-5f);
    EXPECT_NEAR(Distance(rig.Part(FigurePart::Rhand)->localPosition, racket.localPosition), 0.25f, 1e-3f);
    EXPECT_GT(rig.Part(FigurePart::Head)->localPosition.y, rig.Part(FigurePart::Lfoot)->localPosition.y);
}

}  // namespace
}  // namespace edgeball
