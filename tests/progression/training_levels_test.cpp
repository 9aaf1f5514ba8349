// Level curve, experience credit with overflow and the per-frame level-ups.
#include <cmath>

#include "progression/progression_fixture.h"
#include "ui/MessageManager.h"

namespace edgeball::testing {
namespace {

using TrainingLevels = ProgressionTest;

struct CurvePoint {
    int level;
    double need;
    double relativeTolerance;
};

TEST_F(TrainingLevels, CurveMatchesTheReferenceValues) {
    const CurvePoint points[] = {
        {0, 0.0, 0.0},         {1, 3.0, 0.0},          {2, 6.0, 0.0},        {3, 12.0, 0.0},
        {4, 24.0, 0.0},        {5, 36.0, 0.0},         {6, 54.0, 0.0},       {10, 273.375, 0.0},
        {20, 14713.2, 1e-5},   {40, 1.1431e7, 1e-4},   {60, 2.0053e9, 1e-4}, {100, 1.1534e12, 1e-4},
        {999, 1.8794e49, 1e-4},
    };
    // This must stop the test on failure, because the loop below indexes the curve up to 999 and
    // operator[] does no bounds check.
    ASSERT_EQ(training->lvExp.size(), 1000u);
    for (const auto& p : points) {
        SCOPED_TRACE(p.level);
        if (p.relativeTolerance == 0.0) {
            EXPECT_EQ(training->lvExp[p.level], p.need);
        } else {
            EXPECT_NEAR(training->lvExp[p.level] / p.need, 1.0, p.relativeTolerance);
        }
    }
}

TEST_F(TrainingLevels, CurveUsesTheSinglePrecisionFactorsWidened) {
    // Level 20 is the first step with the factor 1.4, stored as the nearest float.
    const double level19 = 24.0 * std::pow(1.5, 15);
    EXPECT_EQ(training->lvExp[19], level19);
    EXPECT_EQ(training->lvExp[20], level19 * 1.399999976158142);
    // The widened float lies about 1.7 parts in 1e8 below 1.4, a difference the 1e-5 tolerance of
    // the reference table would let through, so exact checks are needed here.
    EXPECT_NE(training->lvExp[20], level19 * 1.4);
}

// Runs the per-frame progress until nothing moves any more.
void Settle(TrainingManager& t, int frames = 400) {
    // The loop does not test for rest, so the caller must pass enough frames. At one fifth of the
    // gap per frame, about 0.00013 of it is left after 40 frames and practically nothing after
    // 400.
    for (int i = 0; i < frames; ++i) t.ExpIncrease();
}

// destiExp is the target of the bar and destiExp02 is that target minus the need of the current
// level. A credit of 10 at level 1 leaves 10 - 3 = 7, level 2 takes 6 and leaves 1, and level 3
// needs 12, so the rest is -11 and the climb stops.
TEST_F(TrainingLevels, OverflowIsCarriedIntoTheNextLevels) {
    data.serveLv = 1;
    data.serveExp = 0.0;
    training->CreditExp(0, 10.0);
    EXPECT_EQ(training->destiExp[0], 10.0);
    EXPECT_EQ(training->destiExp02[0], 7.0);

    int frames = 0;
    while (training->currentLv[0] < 2 && frames++ < 100) training->ExpIncrease();
    EXPECT_EQ(training->currentLv[0], 2);
    EXPECT_EQ(training->destiExp[0], 7.0);
    EXPECT_EQ(training->destiExp02[0], 1.0);

    while (training->currentLv[0] < 3 && frames++ < 200) training->ExpIncrease();
    EXPECT_EQ(training->currentLv[0], 3);
    EXPECT_EQ(training->destiExp[0], 1.0);
    EXPECT_EQ(training->destiExp02[0], 1.0 - 12.0);

    Settle(*training);
    EXPECT_EQ(static_cast<int>(data.serveLv), 3);
    EXPECT_NEAR(data.serveExp, 1.0, 1e-9);
    EXPECT_EQ(training->lvUpKind, 0);
}

// From 0 toward 10 the first frame adds 2 and the second adds 8 / 5 = 1.6. Level 5 needs 36, so no
// level-up interferes.
TEST_F(TrainingLevels, BarClosesOneFifthOfTheGapPerFrameAndIsSaved) {
    data.strokeLv = 5;
    training->CreditExp(3, 10.0);
    training->ExpIncrease();
    EXPECT_EQ(training->currentExp[3], 2.0);
    training->ExpIncrease();
    EXPECT_DOUBLE_EQ(training->currentExp[3], 3.6);
    EXPECT_DOUBLE_EQ(data.strokeExp, 3.6);
    EXPECT_EQ(static_cast<int>(data.strokeLv), 5);
}

TEST_F(TrainingLevels, FreshProfileOpensEveryKindAtLevelOneWithoutAMessage) {
    Node& popup = world.CreateNode("Message", NodeSpace::UI);
    Node& text = world.CreateNode("MessageText", NodeSpace::UI, &popup);
    auto& messages = world.Create<MessageManager>(&popup, &text);
    Frames(1);
    const int expected[] = {1, 1, 1, 1, 1, 1};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(training->currentLv[k], expected[k]);
        EXPECT_EQ(training->currentExp[k], 0.0);
    }
    EXPECT_EQ(static_cast<int>(data.blockLv), 1);
    EXPECT_EQ(static_cast<int>(data.smashLv), 1);
    EXPECT_EQ(messages.lastMessageKind, 0);
}

TEST_F(TrainingLevels, LevelUpAboveOneShowsTheMessageUnlessLocked) {
    Node& popup = world.CreateNode("Message", NodeSpace::UI);
    Node& text = world.CreateNode("MessageText", NodeSpace::UI, &popup);
    auto& messages = world.Create<MessageManager>(&popup, &text);
    Frames(1);
    // The lock silences the message but not the level-up. Settle calls ExpIncrease directly, so no
    // world frame runs between setting the lock and the checks.
    ui->lvUpMessageLock = 1.0f;
    training->CreditExp(3, 3.0);
    Settle(*training, 40);
    EXPECT_EQ(training->currentLv[3], 2);
    EXPECT_EQ(messages.lastMessageKind, 0);

    ui->lvUpMessageLock = 0.0f;
    training->CreditExp(3, 6.0);
    Settle(*training, 40);
    EXPECT_EQ(training->currentLv[3], 3);
    EXPECT_EQ(messages.lastMessageKind, 8);
}

TEST_F(TrainingLevels, TopLevelKeepsGrowingExperience) {
    data.smashLv = 999;
    data.smashExp = 0.0;
    training->CreditExp(5, 1e60);
    Settle(*training, 10);
    EXPECT_EQ(training->currentLv[5], 999);
    EXPECT_EQ(static_cast<int>(data.smashLv), 999);
    // Closing a fifth of the gap ten times would reach only about 0.89e60, so the exact match
    // shows that the bar at the top level gets to its target sooner than that.
    EXPECT_EQ(training->currentExp[5], 1e60);
    training->CreditExp(5, 1e60);
    Settle(*training, 10);
    EXPECT_EQ(training->currentLv[5], 999);
    EXPECT_GT(training->currentExp[5], 1e60);
}

// The bad level is still in the profile when CreditExp runs, so both the credit and the per-frame
// step meet it. The first check is a lower bound because 5 experience exceeds the 3 that level 1
// needs; the second expects 999, the last index of the curve.
TEST_F(TrainingLevels, BrokenSavedLevelNeverReadsOutsideTheCurve) {
    data.cutLv = -7;
    training->CreditExp(2, 5.0);
    Settle(*training, 20);
    EXPECT_GE(training->currentLv[2], 1);
    data.driveLv = 5000;
    training->CreditExp(4, 5.0);
    Settle(*training, 5);
    EXPECT_EQ(training->currentLv[4], 999);
}

}  // namespace
}  // namespace edgeball::testing
