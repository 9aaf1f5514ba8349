// Grade bonus tables and the ability sum.
#include "progression/progression_fixture.h"

namespace edgeball::testing {
namespace {

using AbilitySum = ProgressionTest;

TEST_F(AbilitySum, FreshProfile) {
    data.serveLv = 3;
    data.serveAttackLv = 2;
    items->AbilitySum();
    EXPECT_EQ(items->criticalPowerSum, 1.0f);
    EXPECT_EQ(items->criticalProbabilitySum, 0.0f);
    const double expected[] = {6.0, 0.0, 0.0, 1.0, 0.0, 0.0};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(items->playerLvSum[k], expected[k]) << k;
    // The average divides the sum of all six entries, here 6 + 1 = 7, by six and takes off 1, so
    // it is about 0.1667. The maximum HP is that average on top of 100.
    EXPECT_DOUBLE_EQ(items->playerLvAverage, 7.0 / 6.0 - 1.0);
    EXPECT_DOUBLE_EQ(items->playerMaxHpSum, 100.0 + 7.0 / 6.0 - 1.0);
    EXPECT_EQ(ability->playerMoveSpeed, 1.0f);
    EXPECT_EQ(items->racketNumExpBuff, 0.0f);
}

TEST_F(AbilitySum, RacketCopiesAddTenPercentEach) {
    SetCount(0, 2, 3);
    items->currentRacket = 2;
    data.strokeLv = 2;
    items->AbilitySum();
    // The first copy sets the base and only further copies add to it: 25 at grade 2, times 1.2 for
    // two extra copies, gives 30. The experience factor follows the same rule, 33.64 x 1.2 =
    // 40.368, and level 2 times 30 gives the 60 below.
    EXPECT_EQ(items->racketProficiencyBuffSum, 30.0f);
    EXPECT_NEAR(items->expBuff[2] + items->racketNumExpBuff, 40.368f, 1e-4f);
    EXPECT_NEAR(TrainingManager::RacketExpFactor(), 40.368f, 1e-4f);
    EXPECT_EQ(items->playerLvSum[3], 60.0);
    EXPECT_EQ(items->criticalPowerSum, 1.5f);
}

TEST_F(AbilitySum, TopCostume) {
    SetCount(1, 18, 1);
    items->currentCostume = 18;
    items->AbilitySum();
    EXPECT_EQ(items->criticalProbabilitySum, 90.0f);
    EXPECT_NEAR(ability->playerMoveSpeed, 4.6f, 1e-6f);
    EXPECT_EQ(items->costumeNumExpBuff, 0.0f);
}

TEST_F(AbilitySum, LargeLevelsAndAttackLevelsDoNotWrapAround) {
    data.smashLv = 999;
    data.smashAttackLv = 5000000;
    items->AbilitySum();
    // 999 x 5,000,000 is past the 32-bit limit of 2,147,483,647, so the product has to be formed
    // in a wider type.
    EXPECT_EQ(items->playerLvSum[5], 4995000000.0);
}

TEST_F(AbilitySum, PackageBuffMultipliesStrengthAndHp) {
    data.packageItemBuff = 2;
    items->AbilitySum();
    EXPECT_EQ(items->playerLvSum[0], 2.0);
    // The factor is applied once, to the finished maximum: (100 + 0.3333 - 1) x 2 = 198.6667.
    EXPECT_DOUBLE_EQ(items->playerMaxHpSum, (100.0 + 2.0 / 6.0 - 1.0) * 2.0);
}

TEST_F(AbilitySum, LowerCostumeCutsHpToTheNewMaximum) {
    SetCount(1, 5, 1);
    items->currentCostume = 5;
    items->AbilitySum();
    data.currentHp = items->playerMaxHpSum;
    ASSERT_GT(static_cast<double>(data.currentHp), 1000.0);
    // EquipItem takes a grade only, so the tab has to select the kind first.
    items->TabChange(1);
    items->EquipItem(0);
    EXPECT_EQ(static_cast<int>(items->currentCostume), 0);
    EXPECT_DOUBLE_EQ(data.currentHp, items->playerMaxHpSum);
    EXPECT_LT(static_cast<double>(data.currentHp), 100.0);
}

TEST_F(AbilitySum, SumRefreshesTheTrainingCosts) {
    SetCount(0, 1, 1);
    items->currentRacket = 1;
    items->AbilitySum();
    // The expectation widens the float constants before multiplying, because a plain 5.8 or 0.1 in
    // double would differ by more than this comparison allows.
    EXPECT_DOUBLE_EQ(training->traning1Cost[0], static_cast<double>(5.8f) * (static_cast<double>(0.1f) + 1.0));
}

TEST_F(AbilitySum, GradeTablesStartFromOneAndGrowPerGrade) {
    EXPECT_EQ(items->racketBuff[0], 1.0f);
    EXPECT_EQ(items->racketBuff[3], 125.0f);
    EXPECT_EQ(items->costumeBuff[3], 216.0f);
    EXPECT_EQ(items->expBuff[1], 5.8f);
    EXPECT_NEAR(items->expBuff[3], 195.112f, 1e-3f);
    EXPECT_EQ(items->shoseBuff[0], 1.0f);
    EXPECT_EQ(items->shoseBuff[1], 0.0f);
    EXPECT_EQ(items->coachBuff[18], 0.0f);
    for (int g = 1; g < ItemManager::kGradeCount; ++g) {
        // Exact equality holds only while the table is built by repeated float multiplication. A
        // power function could round differently.
        EXPECT_EQ(items->expBuff[g], items->expBuff[g - 1] * 5.8f) << g;  // one float step each
    }
}

TEST_F(AbilitySum, GradeLabelsAndColourGroups) {
    EXPECT_EQ(items->ItemGrade[0], "D");
    EXPECT_EQ(items->ItemGrade[9], "L");
    EXPECT_EQ(items->ItemGrade[18], "OO");
    // The lowest three grades share group 0 and each later pair shares one, 3 + 8 x 2 = 19 grades.
    const int groups[] = {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8};
    for (int g = 0; g < ItemManager::kGradeCount; ++g) EXPECT_EQ(items->gradeColor[g], items->lvColor[groups[g]]) << g;
    EXPECT_EQ(items->lvColor[4], Color::White());
    EXPECT_EQ(items->lvColor[0], Color::Hex(0xFF9F4E));
}

}  // namespace
}  // namespace edgeball::testing
