// Paid, repeated, automatic and free draws: costs, refusals, the grade ladder of the gacha
// level, what a card saves and reveals.
#include <cmath>

#include "gacha/gacha_fixture.h"

namespace edgeball::testing {
namespace {

using GachaDraw = GachaSceneTest;

TEST(GachaGrades, DrawsMapToTheStepsAboveTheLevelsBaseGrade) {
    struct Case {
        int level, r, grade;
    };
    // The steps end at 470, 800, 920, 980, 995, 999 and 1000, and the lowest grade of a level is
    // level - 1. At level 9 a roll of 1000 is step 6 above grade 8, so 14; at level 5 a roll of
    // 471 is step 1 above grade 4, so 5.
    const Case cases[] = {{1, 1, 0},    {1, 470, 0},   {1, 471, 1},  {1, 800, 1},  {1, 801, 2},
                          {1, 920, 2},  {1, 921, 3},   {1, 980, 3},  {1, 981, 4},  {1, 995, 4},
                          {1, 996, 5},  {1, 999, 5},   {1, 1000, 6}, {9, 1, 8},    {9, 470, 8},
                          {9, 1000, 14}, {9, 999, 13}, {5, 471, 5}};
    for (const Case& c : cases) EXPECT_EQ(GachaManager::DrawGrade(c.level, c.r), c.grade) << c.level << " " << c.r;
}

TEST(GachaGrades, LevelFollowsTheItemsEverDrawn) {
    // Each threshold belongs to the level it opens: 299 is still level 1 and 300 is level 2. Sums
    // past the last threshold stay at 9 and a negative sum falls back to 1.
    const std::pair<int, int> cases[] = {{0, 1},    {299, 1},   {300, 2},   {999, 2},    {1000, 3},  {1999, 3},
                                         {2000, 4}, {4000, 5},  {6000, 6},  {8000, 7},   {11999, 8}, {12000, 9},
                                         {500000, 9}, {-5, 1}};
    for (auto [sum, level] : cases) EXPECT_EQ(GachaManager::LevelFor(sum), level) << sum;
}

// Seeded and statistical: 55 x 200 cards per level; each of the seven steps within 4.5
// standard deviations of its share (47, 33, 12, 6, 1.5, 0.4, 0.1 %).
TEST_F(GachaDraw, GradesFollowTheSevenStepDistributionAtEveryLevel) {
    LoadGacha();
    // A fixed seed makes the run repeatable, so the tolerance below cannot fail by chance from one
    // run to the next.
    world->random.Seed(20261223);
    const double share[GachaManager::kSteps] = {0.47, 0.33, 0.12, 0.06, 0.015, 0.004, 0.001};
    constexpr int kDraws = 200;
    for (int level : {1, 4, 9}) {
        SCOPED_TRACE(level);
        SetLevel(level);
        // Counts carry over from one level to the next in this loop, so only the difference to
        // this snapshot belongs to the level being measured.
        int before[ItemManager::kGradeCount];
        for (int g = 0; g < ItemManager::kGradeCount; ++g) before[g] = Count(0, g);
        // GachaFun is called directly, without the button that picks the kind and takes the gems,
        // so the kind has to be set here. The level must also hold still during the 11000 cards,
        // or grades of two ladders would mix.
        gacha->gachaKind = 1;
        for (int d = 0; d < kDraws; ++d) gacha->GachaFun(55);
        const double cards = 55.0 * kDraws;
        for (int g = 0; g < ItemManager::kGradeCount; ++g) {
            const int step = g - (level - 1);
            const int drawn = Count(0, g) - before[g];
            // Grades outside the seven steps must not appear at all, so they are checked exactly
            // and not by tolerance.
            if (step < 0 || step >= GachaManager::kSteps) {
                EXPECT_EQ(drawn, 0) << "grade " << g;
                continue;
            }
            const double p = share[step];
            // This is the binomial deviation. For the first step, 11000 x 0.47 = 5170 cards are
            // expected with a deviation of about 52, so the count may be off by about 237.
            const double sd = std::sqrt(cards * p * (1.0 - p));
            EXPECT_NEAR(drawn, cards * p, 4.5 * sd + 1.0) << "grade " << g;
        }
    }
}

TEST_F(GachaDraw, PaidDrawsCostTenGemsAnItemAndCountTowardsTheLevel) {
    LoadGacha();
    struct Case {
        int code, gems, gemsAfter, itemsDrawn;
        bool refused;
    };
    // A code is the kind times 100 plus the size. Sizes 1, 11 and 55 cost 10, 100 and 500 gems, so
    // every ten paid items bring one more. The refused rows are one gem short of the price.
    const Case cases[] = {
        {101, 10, 0, 1, false},    {111, 100, 0, 11, false},  {155, 500, 0, 55, false},
        {211, 250, 150, 11, false}, {455, 1000, 500, 55, false},
        {101, 9, 9, 0, true},      {111, 99, 99, 0, true},    {155, 499, 499, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Codes count kinds from 1 and the item tables from 0, so 455 reads item kind 3.
        const int kind = c.code / 100 - 1;
        data->gem = c.gems;
        const int sumBefore = data->gachaSum;
        const int itemsBefore = Total(kind);
        const int messages = MessagesShown();
        // A draw leaves the result locked, and without this reset the next case would be ignored.
        gacha->isGachaOpen = false;
        gacha->GachaBtn(c.code);
        EXPECT_EQ(static_cast<int>(data->gem), c.gemsAfter);
        EXPECT_EQ(data->gachaSum - sumBefore, c.itemsDrawn);
        EXPECT_EQ(Total(kind) - itemsBefore, c.itemsDrawn);
        if (c.refused) {
            EXPECT_EQ(LastMessage(), 2);
            EXPECT_EQ(MessagesShown(), messages + 1);
        }
    }
}

TEST_F(GachaDraw, CodesNamingNoKindOrSizeSpendNothing) {
    LoadGacha();
    // The list covers sizes that do not exist (0, 5, 12, 99), kinds that do not exist (0, 5, 11)
    // and a negative code, whose quotient and remainder are both negative in C++.
    for (int code : {100, 105, 112, 199, 501, 55, 0, -111, 1155}) {
        SCOPED_TRACE(code);
        // There are gems enough for every size, so a refusal can only come from the code itself.
        data->gem = 1000;
        const long refusals = Played("BtnNo01Efx");
        gacha->GachaBtn(code);
        EXPECT_EQ(static_cast<int>(data->gem), 1000);
        EXPECT_EQ(static_cast<int>(data->gachaSum), 0);
        EXPECT_FALSE(gacha->isGachaOpen);
        EXPECT_EQ(Played("BtnNo01Efx"), refusals + 1);
    }
}

TEST_F(GachaDraw, KindButtonsAndRedrawsTakeOnlyTheThreeSizes) {
    LoadGacha();
    data->gem = 1000;
    // These buttons take a size, not a full code. Adding 155 to the racket base of 100 would give
    // 255, a costume draw of 55, which is why the costume total is checked below.
    for (int size : {155, 111, 5, 0, -1}) {
        SCOPED_TRACE(size);
        gacha->GachaHairBtn(size);
        gacha->ReBtn(size);
    }
    EXPECT_EQ(static_cast<int>(data->gem), 1000);
    EXPECT_EQ(Total(1), 1);   // the costume D a fresh profile owns
    EXPECT_FALSE(gacha->isGachaOpen);
}

TEST_F(GachaDraw, EachSizeShowsItsOwnResultPanelWithOneCardPerItem) {
    LoadGacha();
    Node* panels[] = {gacha->Gacha1ResultPanel, gacha->Gacha11ResultPanel, gacha->Gacha55ResultPanel};
    const int sizes[] = {1, 11, 55};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(sizes[i]);
        data->gem = 500;
        // The lock of the previous size has to be lifted, or this draw would not happen.
        gacha->isGachaOpen = false;
        gacha->GachaBtn(200 + sizes[i]);
        EXPECT_TRUE(Shown(gacha->GachaResultPanel));
        for (int p = 0; p < 3; ++p) EXPECT_EQ(Shown(panels[p]), p == i) << p;
        EXPECT_EQ(gacha->gachaNumForRe, sizes[i]);
        int labelled = 0;
        // GradeOf returns -1 for a text that is no grade, so a card left empty lowers the count.
        for (int j = 0; j < sizes[i]; ++j) labelled += GradeOf(CardLabel(sizes[i], j)) >= 0 ? 1 : 0;
        EXPECT_EQ(labelled, sizes[i]);
    }
}

TEST_F(GachaDraw, ALevelReachedInsideADrawAppliesOnlyAfterIt) {
    LoadGacha();
    // One item short of level 2. The first card reaches 300, so a level taken up inside the draw
    // would let the other ten cards go up to grade 7.
    data->gachaSum = 299;
    gacha->UpdateGachaLv();
    data->gem = 100;
    gacha->GachaBtn(111);
    for (int j = 0; j < 11; ++j) EXPECT_LE(GradeOf(CardLabel(11, j)), 6) << j;   // level 1 reaches SS at most
    EXPECT_EQ(static_cast<int>(data->gachaLv), 2);
    EXPECT_EQ(static_cast<int>(data->gachaSum), 310);
}

TEST_F(GachaDraw, ABetterCardRevealsHigherRowsAndGetsTheBurst) {
    LoadGacha();
    SetLevel(9);   // every card RR or better
    data->gem = 10;
    gacha->GachaHairBtn(1);
    // luckyKind holds the grade of the card just drawn. The row limit and the saved count are
    // compared with it because the grade itself is random.
    const int g = gacha->luckyKind;
    EXPECT_GE(g, 8);
    EXPECT_EQ(static_cast<int>(items->maxRacketGrade), g);
    EXPECT_EQ(static_cast<int>(items->maxCostumeGrade), 6);
    EXPECT_TRUE(CardParticle(1, 0));
    EXPECT_EQ(Count(0, g), 1);
}

TEST_F(GachaDraw, OnlyCardsAboveTheEquippedGradeGetTheBurst) {
    LoadGacha();
    SetLevel(9);
    // RR is also the lowest grade of level 9, so a draw mixes cards equal to the equipped grade
    // with better ones.
    items->currentCostume = 8;
    data->gem = 500;
    gacha->GachaShirtBtn(55);
    int equal = 0;
    for (int j = 0; j < 55; ++j) {
        const int g = GradeOf(CardLabel(55, j));
        equal += g == 8 ? 1 : 0;
        EXPECT_EQ(CardParticle(55, j), g > 8) << j;
    }
    // This makes sure the equal case really occurred; with a 47 % share about 26 of the 55 cards
    // are RR.
    EXPECT_GT(equal, 0);
    EXPECT_GT(static_cast<int>(items->maxCostumeGrade), 8);
}

TEST_F(GachaDraw, ShoesAndCoachDrawnAboveLAreKeptAsL) {
    LoadGacha();
    SetLevel(9);   // RR to UU: most steps lie above L
    for (int kind : {3, 4}) {
        SCOPED_TRACE(kind);
        const int itemKind = kind - 1;
        const int before = Total(itemKind);
        const int lBefore = Count(itemKind, 9);
        data->gem = 500;
        gacha->isGachaOpen = false;
        gacha->GachaBtn(kind * 100 + 55);
        EXPECT_EQ(Total(itemKind) - before, 55);
        // Level 9 starts at grade 8 and everything from 9 up is stored at 9, so these two slots
        // have to take all 55 items.
        EXPECT_EQ(Count(itemKind, 8) + Count(itemKind, 9) - lBefore, 55);
        // The expected share is 53 % of 55, about 29 cards, so 20 leaves room for chance.
        EXPECT_GT(Count(itemKind, 9) - lBefore, 20);   // LL and above (20 %) plus L (33 %)
        for (int j = 0; j < 55; ++j) EXPECT_LE(GradeOf(CardLabel(55, j)), 9) << j;
        EXPECT_EQ(static_cast<int>(items->maxCostumeGrade), 6);
    }
}

TEST_F(GachaDraw, TheResultStaysLockedForAMomentAfterADraw) {
    LoadGacha();
    // Exactly enough for one single draw and one draw of 11, so a redraw let through by the lock
    // would show in the balance.
    data->gem = 110;
    gacha->GachaBtn(101);
    gacha->ReBtn(1);                       // ignored while locked
    EXPECT_EQ(static_cast<int>(data->gem), 100);
    gacha->GachaResultPanelOff();          // refused while locked
    EXPECT_TRUE(Shown(gacha->GachaResultPanel));
    EXPECT_GE(Played("BtnNo01Efx"), 1);
    // The wait outlasts the lock, after which redrawing and closing work again.
    Seconds(1.3f);
    EXPECT_FALSE(gacha->isGachaOpen);
    gacha->ReBtn(11);                      // same kind, new size
    EXPECT_EQ(static_cast<int>(data->gem), 0);
    EXPECT_EQ(gacha->gachaNumForRe, 11);
    Seconds(1.3f);
    gacha->GachaResultPanelOff();
    EXPECT_FALSE(Shown(gacha->GachaResultPanel));
    EXPECT_FALSE(Shown(gacha->Gacha11ResultPanel));
}

TEST_F(GachaDraw, AutoModeRepeatsUntilTheGemsRunOut) {
    LoadGacha();
    data->gem = 35;
    gacha->GachaAutoBtn();
    EXPECT_EQ(Played("CheckBox"), 1);
    gacha->GachaPantsBtn(1);
    Seconds(6.0f);
    // Three draws take 30 of the 35 gems. The fourth is refused for want of gems, and that refusal
    // also has to end the repetition, so no timer may be left waiting.
    EXPECT_EQ(static_cast<int>(data->gem), 5);
    EXPECT_EQ(static_cast<int>(data->gachaSum), 3);
    EXPECT_EQ(LastMessage(), 2);
    EXPECT_FALSE(gacha->IsInvoking("IsGachaOpenFalse"));
    EXPECT_TRUE(Shown(gacha->GachaResultPanel));
}

TEST_F(GachaDraw, ClosingTheResultsEndsAutoMode) {
    LoadGacha();
    data->gem = 1000;
    gacha->GachaAutoBtn();
    gacha->GachaHairBtn(1);
    Seconds(2.5f);                          // two more draws
    EXPECT_EQ(static_cast<int>(data->gachaSum), 3);
    Seconds(0.1f);
    // Closing has two separate effects: the panel stays because of the lock, yet auto mode is
    // switched off at once, so the timer already running only unlocks.
    gacha->GachaResultPanelOff();          // while locked: refused, but auto is off
    EXPECT_FALSE(gacha->isGachaAuto);
    Seconds(3.0f);                          // the lock ends without another draw
    EXPECT_EQ(static_cast<int>(data->gachaSum), 3);
}

TEST_F(GachaDraw, AFrozenGameDrawsNothing) {
    LoadGacha();
    data->gem = -50;   // fails the plausibility check, which stops the game
    gacha->GachaBtn(101);
    EXPECT_EQ(world->time.timeScale, 0.0f);
    EXPECT_EQ(static_cast<int>(data->gachaSum), 0);
    EXPECT_FALSE(gacha->isGachaOpen);
}

TEST_F(GachaDraw, AWatchedVideoGivesOneFreeCardAndStartsTheCoolDown) {
    LoadGacha();
    // With no gems at all, the card can only come from the free draw.
    data->gem = 0;
    const int before = Total(1);
    world->operations.Call("GachaManager.AdsGachaBtn", 8);
    EXPECT_EQ(gacha->pendingAdsKind, 8);
    EXPECT_EQ(Total(1), before);                     // nothing before the video ends
    world->operations.Call("Implementation.CompleteRewardedVideo", 1);
    EXPECT_EQ(Total(1), before + 1);
    EXPECT_EQ(static_cast<int>(data->gem), 0);
    // A free card does not count towards the gacha level, unlike a paid one.
    EXPECT_EQ(static_cast<int>(data->gachaSum), 0);
    EXPECT_EQ(static_cast<int>(data->adsGachaCostumeRemainTime), 600);
    EXPECT_EQ(static_cast<int>(data->adsSum), 1);
    EXPECT_TRUE(Shown(gacha->Gacha1ResultPanel));
    // Clearing the pending kind is what keeps a second completion from giving another card.
    EXPECT_EQ(gacha->pendingAdsKind, 0);

    world->operations.Call("Implementation.CompleteRewardedVideo", 1);   // no video pending: nothing
    EXPECT_EQ(Total(1), before + 1);
    const long refusals = Played("BtnNo01Efx");
    gacha->AdsGachaBtn(8);                                   // cooling down
    EXPECT_EQ(Played("BtnNo01Efx"), refusals + 1);
    EXPECT_EQ(gacha->pendingAdsKind, 0);
    Seconds(10.0f);
    // The cool-down runs in whole seconds, so the start of the step may shift the value by one.
    EXPECT_NEAR(static_cast<int>(data->adsGachaCostumeRemainTime), 590, 1);
}

TEST_F(GachaDraw, TheFreeCardIsOfTheKindTheVideoWasAskedFor) {
    LoadGacha();
    gacha->AdsGachaBtn(10);   // coach
    data->gem = 10;
    // This paid draw changes the current kind and locks the result. The free card must still
    // arrive, and its kind must come from the stored request and not from the last draw.
    gacha->GachaHairBtn(1);   // a racket drawn before the video ends
    const int coach = Total(3);
    world->operations.Call("Implementation.CompleteRewardedVideo", 1);
    EXPECT_EQ(Total(3), coach + 1);
    EXPECT_EQ(static_cast<int>(data->adsGachaCoachRemainTime), 600);
    EXPECT_EQ(static_cast<int>(data->adsGachaRacketRemainTime), 0);
}

TEST_F(GachaDraw, AnEndedCoolDownAllowsTheNextFreeDraw) {
    // Set before the scene loads, so the cool-down is already running when the gacha starts.
    data->adsGachaShoseRemainTime = 2;
    LoadGacha();
    Seconds(2.5f);
    EXPECT_EQ(static_cast<int>(data->adsGachaShoseRemainTime), 0);
    gacha->AdsGachaBtn(9);
    world->operations.Call("Implementation.CompleteRewardedVideo", 1);
    EXPECT_TRUE(Shown(gacha->Gacha1ResultPanel));
    EXPECT_EQ(static_cast<int>(data->adsGachaShoseRemainTime), 600);
}

}  // namespace
}  // namespace edgeball::testing
