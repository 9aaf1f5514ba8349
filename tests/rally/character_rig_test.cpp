// The figure's parts join: the racket hand sits on the racket's handle, the arms run from
// the shoulders to the hands, and both figures stand upright with their pictures untinted.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/Node.h"
#include "platform/runtime/World.h"
#include "rally/CharacterRig.h"

namespace edgeball {
namespace {

constexpr float kPi = 3.14159265f;

// Where a picture's downward direction points after its rotation.
Vec2 Down(float rotationDeg) {
    const float r = rotationDeg * kPi / 180.0f;
    return {std::sin(r), -std::cos(r)};
}

const PartPlacement& At(const std::array<PartPlacement, kFigurePartCount>& pose, FigurePart part) {
    return pose[static_cast<std::size_t>(part)];
}

// The two ends of an upright limb picture placed by its centre, length and rotation.
std::pair<Vec2, Vec2> LimbEnds(const PartPlacement& limb, float overlap) {
    const Vec2 down = Down(limb.rotationDeg);
    const float half = (limb.size.y - overlap) * 0.5f;
    return {limb.center - down * half, limb.center + down * half};
}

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

    EXPECT_EQ(racket.center, c.racket);
    // The handle (the racket picture's bottom) points at the hand, a grip's length away.
    const Vec2 toHand = hand.center - racket.center;
    const float grip = std::hypot(toHand.x, toHand.y);
    EXPECT_NEAR(grip, 0.25f, 1e-3f);
    const Vec2 handle = Down(racket.rotationDeg);
    EXPECT_NEAR(handle.x, toHand.x / grip, 1e-3f);
    EXPECT_NEAR(handle.y, toHand.y / grip, 1e-3f);

    // Each arm runs from its shoulder, on the figure's own side, to its hand.
    const float side = c.facesDown ? -1.0f : 1.0f;
    const struct { FigurePart arm, hand; float shoulderX; } arms[] = {
        {FigurePart::Rarm, FigurePart::Rhand, 0.245f * side},
        {FigurePart::Larm, FigurePart::Lhand, -0.245f * side},
    };
    for (const auto& a : arms) {
        const auto [top, bottom] = LimbEnds(At(pose, a.arm), 0.1f);
        EXPECT_LT(Distance(top, Vec2{a.shoulderX, 0.2f}), 1e-3f) << kFigurePartNames[static_cast<int>(a.arm)];
        EXPECT_LT(Distance(bottom, At(pose, a.hand).center), 1e-3f) << kFigurePartNames[static_cast<int>(a.arm)];
    }
}

INSTANTIATE_TEST_SUITE_P(Swings, FigurePoseTest,
                         ::testing::Values(RacketCase{"nearRest", {0.72f, 0.45f}, false},
                                           RacketCase{"nearBackswing", {0.75f, -0.4f}, false},
                                           RacketCase{"nearFollowThrough", {-0.03f, 0.85f}, false},
                                           RacketCase{"farRest", {-0.72f, -0.45f}, true},
                                           RacketCase{"farBackhand", {0.75f, -0.4f}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FigurePose, BothFiguresStandUprightWithSidesSwappedForTheFarOne) {
    for (bool facesDown : {false, true}) {
        const auto pose = FigurePose(facesDown ? Vec2{-0.72f, -0.45f} : Vec2{0.72f, 0.45f}, facesDown);
        EXPECT_GT(At(pose, FigurePart::Head).center.y, At(pose, FigurePart::Body).center.y);
        EXPECT_GT(At(pose, FigurePart::Body).center.y, At(pose, FigurePart::Rleg).center.y);
        EXPECT_GT(At(pose, FigurePart::Rleg).center.y, At(pose, FigurePart::Rfoot).center.y);
        const float right = facesDown ? -1.0f : 1.0f;
        EXPECT_GT(At(pose, FigurePart::Rleg).center.x * right, 0.0f);
        EXPECT_LT(At(pose, FigurePart::Lfoot).center.x * right, 0.0f);
        EXPECT_LT(At(pose, FigurePart::Lhand).center.x * right, 0.0f);
    }
}

TEST(CharacterRig, PartsShowTheirFramesUntintedAndTheRacketKeepsItsPlace) {
    World world(Services{});
    FigureFrames frames{};
    FrameOf(frames, FigurePart::Body) = 21;
    FrameOf(frames, FigurePart::Head) = 54;
    CharacterLook look;
    look.setPrefix = "opponent";
    look.facesDown = true;
    CharacterRig rig = BuildCharacter(world, look, {0.0f, 3.4f}, nullptr, &frames);

    EXPECT_EQ(rig.Part(FigurePart::Body)->sprite->sprite, "opponent_body_21");
    EXPECT_EQ(rig.Part(FigurePart::Head)->sprite->sprite, "opponent_head_54");
    for (Node* part : rig.parts) EXPECT_EQ(part->sprite->color, Color::White()) << part->name;
    // The racket plays where it always did, turned towards the net; the hand holds it.
    EXPECT_EQ(rig.racket()->localPosition, (Vec2{-0.72f, -0.45f}));
    EXPECT_NEAR(Distance(rig.Part(FigurePart::Rhand)->localPosition, rig.racket()->localPosition), 0.25f, 1e-3f);
    EXPECT_GT(rig.Part(FigurePart::Head)->localPosition.y, rig.Part(FigurePart::Lfoot)->localPosition.y);
}

}  // namespace
}  // namespace edgeball
