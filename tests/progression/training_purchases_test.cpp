// Gold training, attack levels, hold-to-repeat and the training mode.
#include "progression/progression_fixture.h"

namespace edgeball::testing {
namespace {

using TrainingPurchases = ProgressionTest;

// The reference chain is 10 x 1.3f x 1.3f ...; the profile keeps 15 significant digits of
// every saved cost and gold amount, and the next purchase starts from the saved cost.
TEST_F(TrainingPurchases, AttackCostsGrowByThePointThreeFloat) {
    data.gold = 1000.0;
    const double chain[] = {12.999999523162842, 16.89999876022341, 21.969997582435695};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Both values are read before the call, because the purchase overwrites the saved cost and
        // the gold.
        const double paid = data.strokeAttackCost;
        const double goldBefore = data.gold;
        training->PurchaseTraning1BtnX(3);
        const double cost = training->attackCost[3];
        EXPECT_EQ(cost, paid * 1.2999999523162842);
        // The reference chain is never rounded, while each purchase starts from a cost cut to 15
        // digits, so the two may drift apart in the last places. The exact check above uses the
        // saved cost as its base instead.
        EXPECT_NEAR(cost / chain[i], 1.0, 1e-14);
        EXPECT_EQ(static_cast<double>(data.strokeAttackCost), Stored(cost));
        EXPECT_EQ(static_cast<int>(data.strokeAttackLv), 2 + i);
        EXPECT_EQ(static_cast<double>(data.gold), Stored(goldBefore - paid));
    }
    EXPECT_EQ(static_cast<double>(data.serveAttackCost), 10.0);
}

TEST_F(TrainingPurchases, AttackLevelRefusedWithoutEnoughGold) {
    data.gold = 12.0;
    training->PurchaseTraning1BtnX(0);
    // The first level costs 10 of the 12 gold. The next costs about 13, more than the 2 left, so
    // the second call must change nothing but raise message 1.
    EXPECT_EQ(static_cast<double>(data.gold), 2.0);
    EXPECT_EQ(static_cast<int>(data.serveAttackLv), 2);
    EXPECT_EQ(training->attackCost[0], 12.999999523162842);
    EXPECT_EQ(static_cast<double>(data.serveAttackCost), Stored(12.999999523162842));
    EXPECT_EQ(items->playerLvSum[0], 2.0);  // the ability sum saw the new attack level
    training->PurchaseTraning1BtnX(0);
    EXPECT_EQ(MessageCount(1), 1);
    EXPECT_EQ(static_cast<double>(data.gold), 2.0);
    EXPECT_EQ(static_cast<int>(data.serveAttackLv), 2);
}

TEST_F(TrainingPurchases, GoldTrainingBuysLevelTimesTheRacketFactor) {
    data.gold = 10.0;
    data.strokeLv = 3;
    training->PurchaseTraning1Btn(3);
    // With level 3 this is 3 x 1.3 = 3.9 gold. The factor is the widened float 0.1f, since a
    // double 0.1 would not match the exact comparison.
    const double cost = 3.0 * (3.0 * static_cast<double>(0.1f) + 1.0);
    EXPECT_EQ(training->traning1Cost[3], cost);
    EXPECT_EQ(static_cast<double>(data.gold), Stored(10.0 - cost));
    EXPECT_EQ(training->traning1Exp, 3.0);
    EXPECT_EQ(training->destiExp[3], 3.0);
}

// The full bar is refused with message 46 although 100 gold would cover the price of 1.1. The
// second part switches to kind 0, whose bar is empty, so that the lack of gold is the reason that
// shows.
TEST_F(TrainingPurchases, GoldTrainingRefusals) {
    data.gold = 100.0;
    data.strokeExp = 3.0;  // level 1 needs 3: the bar is full
    training->PurchaseTraning1Btn(3);
    EXPECT_EQ(MessageCount(46), 1);
    EXPECT_EQ(static_cast<double>(data.gold), 100.0);

    data.gold = 0.5;
    training->PurchaseTraning1Btn(0);
    EXPECT_EQ(MessageCount(1), 1);
    EXPECT_EQ(static_cast<double>(data.gold), 0.5);
    EXPECT_EQ(training->destiExp[0], 0.0);
}

// Level 50 with the D racket: each purchase costs 50 x 6 gold and never fills the bar.
class TrainingHold : public ProgressionTest {
protected:
    void SetUp() override {
        data.serveLv = 4;  // gold training is open
        data.strokeLv = 50;
        cost = 50.0 * (50.0 * static_cast<double>(0.1f) + 1.0);
        // This pays for ten purchases of about 300 and leaves 1 gold, which absorbs rounding so
        // that the tenth is not refused by a tiny shortfall.
        data.gold = cost * 10.0 + 1.0;
    }
    // Counts purchases from the gold spent, so it holds only while nothing else changes the gold.
    // Adding 0.5 before the cast rounds to the nearest whole number: 900 / 300 + 0.5 = 3.5 gives
    // 3.
    int Purchases() const { return static_cast<int>((cost * 10.0 + 1.0 - data.gold) / cost + 0.5); }
    double cost = 0.0;
};

TEST_F(TrainingHold, HoldingOneSecondRepeatsOncePerFrameAfterTheDelay) {
    ASSERT_TRUE(world.operations.Call("TrainingManager.IsTrainBtnDownBtn", 3));
    Frames(60);
    // Once the gold runs out, a repeat shows up as message 1, so purchases and messages together
    // count the repeats. About 48 in 60 frames means the delay takes some 12 frames, or 0.2 s; the
    // tolerance of one allows for float time adding up.
    const int attempts = Purchases() + MessageCount(1);
    EXPECT_EQ(Purchases(), 10);
    EXPECT_NEAR(attempts, 48, 1);
    world.operations.Call("TrainingManager.IsTrainBtnUp", 0);
    Frames(10);
    EXPECT_EQ(Purchases() + MessageCount(1), attempts);
}

TEST_F(TrainingHold, ReleaseBeforeTheDelayBuysNothing) {
    world.operations.Call("TrainingManager.IsTrainBtnDownBtn", 3);
    // Eight frames are about 0.13 s, short of the delay. The 30 frames after the release would
    // expose a repeat that was still pending.
    Frames(8);
    world.operations.Call("TrainingManager.IsTrainBtnUp", 0);
    Frames(30);
    EXPECT_EQ(Purchases(), 0);
    EXPECT_EQ(MessageCount(1), 0);
}

// The lock applies to calls made through the operations: the direct call in
// GoldTrainingBuysLevelTimesTheRacketFactor buys without raising the Serve level. Both the single
// press and the hold are tried while locked.
TEST_F(TrainingHold, GoldTrainingButtonsStayHiddenUntilServeOpens) {
    data.serveLv = 3;
    world.operations.Call("TrainingManager.PurchaseTraning1Btn", 3);
    world.operations.Call("TrainingManager.IsTrainBtnDownBtn", 3);
    Frames(30);
    EXPECT_EQ(Purchases(), 0);
    data.serveLv = 4;
    world.operations.Call("TrainingManager.PurchaseTraning1Btn", 3);
    EXPECT_EQ(Purchases(), 1);
}

TEST_F(TrainingPurchases, SelectingANewModeRestartsWithThePlayersServe) {
    Game().isPlayerServe = false;
    game->currentGameNumber = 5;
    training->SelectTraining(3);  // already the mode: nothing but the sound
    EXPECT_FALSE(game->isPlayerServe);
    training->SelectTraining(1);
    EXPECT_EQ(static_cast<int>(data.currentTraining), 1);
    EXPECT_TRUE(game->isPlayerServe);
    EXPECT_EQ(game->currentGameNumber, 1);
    training->SelectTraining(9);
    EXPECT_EQ(static_cast<int>(data.currentTraining), 1);
}

// The levels are listed in the order the kinds unlock, but open is indexed by mode number, so the
// two orders differ.
struct ChainCase {
    const char* name;
    int stroke, block, cut, drive, smash, serve;
    bool open[7];  // Serve, Block, Cut, Stroke, Drive, Smash, free training
};

TEST_F(TrainingPurchases, KindsOpenAlongTheChain) {
    const ChainCase cases[] = {
        {"fresh", 1, 1, 1, 1, 1, 1, {false, false, false, true, false, false, false}},
        {"stroke 4", 4, 1, 1, 1, 1, 1, {false, true, false, true, false, false, false}},
        {"block 4", 4, 4, 1, 1, 1, 1, {false, true, true, true, false, false, false}},
        {"cut 4", 4, 4, 4, 1, 1, 1, {false, true, true, true, true, false, false}},
        {"drive 4", 4, 4, 4, 4, 1, 1, {false, true, true, true, true, true, false}},
        {"smash 4", 4, 4, 4, 4, 4, 1, {true, true, true, true, true, true, false}},
        {"serve 4", 4, 4, 4, 4, 4, 4, {true, true, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row sets all six levels, so no row depends on the one before it.
        data.strokeLv = c.stroke;
        data.blockLv = c.block;
        data.cutLv = c.cut;
        data.driveLv = c.drive;
        data.smashLv = c.smash;
        data.serveLv = c.serve;
        for (int mode = 0; mode <= 6; ++mode) EXPECT_EQ(training->IsKindOpen(mode), c.open[mode]) << mode;
    }
}

// Smash needs Drive level 4. As with gold training, the lock sits on the operation, since a direct
// SelectTraining(1) is accepted on a fresh profile.
TEST_F(TrainingPurchases, LockedModeCannotBeSelectedFromTheScreen) {
    world.operations.Call("TrainingManager.SelectTraining", 5);
    EXPECT_EQ(static_cast<int>(data.currentTraining), 3);
    data.driveLv = 4;
    world.operations.Call("TrainingManager.SelectTraining", 5);
    EXPECT_EQ(static_cast<int>(data.currentTraining), 5);
}

}  // namespace
}  // namespace edgeball::testing
