// The generated ladder, the opponent panel and the table figure.
#include <cmath>

#include "progression/progression_fixture.h"
#include "text/LanguageManager.h"

namespace edgeball::testing {
namespace {

using OpponentLadder = ProgressionTest;

// The second opponent's base is 17.5, so five percent either way gives 16.625 to 18.375. The
// second run shows that generating again starts from the same base and does not build on the
// earlier levels.
TEST_F(OpponentLadder, FirstOpponentIsFixedAndTheSecondSpreadsFivePercent) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ladder->OpponentLvSetting();
        for (int kind = 0; kind < 6; ++kind) {
            EXPECT_EQ(ladder->LvOf(kind, 0), 5.0);
            EXPECT_GE(ladder->LvOf(kind, 1), 16.625);
            EXPECT_LE(ladder->LvOf(kind, 1), 18.375);
        }
        EXPECT_EQ(ladder->opponentMaxHp[0], 50.0);
        EXPECT_EQ(ladder->opponentMaxMental[0], 50);
        EXPECT_EQ(ladder->serveLvFix[1], 17.5);
    }
}

// The index starts at 0, so 10 is the eleventh opponent, the first of the second stage. Its factor
// is 10 / 10 + 3 = 4, and index 50 gets 8.
TEST_F(OpponentLadder, StageBoundariesJumpByStageNumberPlusThree) {
    for (int i : {10, 20, 30, 40, 50}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ladder->serveLvFix[i], ladder->serveLvFix[i - 1] * (i / 10 + 3));
        EXPECT_EQ(ladder->smashLvFix[i], ladder->smashLvFix[i - 1] * (i / 10 + 3));
    }
    EXPECT_EQ(ladder->strokeLvFix[10], 4.0 * ladder->strokeLvFix[9]);
    // Inside this stage the step is 2.3 in float precision. The exact comparison needs the widened
    // 2.3f, because the double 2.3 is a slightly different number.
    EXPECT_EQ(ladder->blockLvFix[12], ladder->blockLvFix[11] * static_cast<double>(2.3f));
}

TEST_F(OpponentLadder, BaseLevelsMatchTheReferenceTable) {
    const struct {
        int n;
        double base;
    } rows[] = {{10, 394078.0}, {11, 1.5763e6}, {20, 2.8392e9}, {31, 3.2744e12}, {41, 4.5466e15}, {60, 5.3755e19}};
    // The bases run from about 4e5 to 5e19 and the table is rounded, so the ratio is compared, not
    // the difference. Rows hold opponent numbers, hence n - 1.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.n);
        EXPECT_NEAR(ladder->cutLvFix[r.n - 1] / r.base, 1.0, 1e-4);
    }
}

// HP uses the spread levels from LvOf, not the fixed bases: an average of 17.5 at index 1 would
// give 17.5 x 21 = 367.5. Index 0 is left out because its HP is fixed at 50, where the formula
// would give 5 x 20 = 100.
TEST_F(OpponentLadder, HpIsTheAverageLevelTimesIndexPlusTwentyAndMentalGrowsByFive) {
    for (int i = 1; i < 60; ++i) {
        double sum = 0.0;
        for (int kind = 0; kind < 6; ++kind) sum += ladder->LvOf(kind, i);
        EXPECT_DOUBLE_EQ(ladder->opponentMaxHp[i], sum / 6.0 * (i + 20)) << i;
        EXPECT_EQ(ladder->opponentMaxMental[i], 50 + 5 * i) << i;
    }
    EXPECT_EQ(ladder->opponentMaxMental[59], 345);
}

TEST_F(OpponentLadder, FreshPanelShowsOnlyTheFirstStageWithOneOpenSlot) {
    ladder->UpdatePanel();
    for (int t = 0; t < 6; ++t) EXPECT_EQ(ladder->tabShown[t], t == 0) << t;
    EXPECT_FALSE(ladder->slotLocked[0]);
    EXPECT_TRUE(ladder->slotSelected[0]);
    for (int b = 1; b < 10; ++b) {
        EXPECT_TRUE(ladder->slotLocked[b]) << b;
        EXPECT_FALSE(ladder->slotSelected[b]) << b;
    }
}

// maxOpponent is the highest unlocked number, so 11 opens just the first slot of the second stage.
// Its portrait index is 10 because portraits count from 0.
TEST_F(OpponentLadder, SecondStageOpensAfterTenWins) {
    data.maxOpponent = 11;
    ladder->ChangeStage(1);
    EXPECT_EQ(ladder->CurrentStage, 1);
    EXPECT_TRUE(ladder->tabShown[1]);
    EXPECT_FALSE(ladder->tabShown[2]);
    EXPECT_FALSE(ladder->slotLocked[0]);
    for (int b = 1; b < 10; ++b) EXPECT_TRUE(ladder->slotLocked[b]) << b;
    EXPECT_EQ(ladder->slotPortrait[0], 10);
}

// An unlocked stage can show its tab and still refuse to open. Moving to stage 2 first proves that
// the refusal keeps the current stage, and the message count stays at 1.
TEST_F(OpponentLadder, StagesAboveThreeOnlyInTestMode) {
    data.maxOpponent = 41;
    ladder->ChangeStage(2);
    ladder->ChangeStage(4);
    EXPECT_TRUE(ladder->tabShown[4]);
    EXPECT_EQ(MessageCount(28), 1);
    EXPECT_EQ(ladder->CurrentStage, 2);
    Game().isTest = true;
    ladder->ChangeStage(4);
    EXPECT_EQ(ladder->CurrentStage, 4);
}

// Auto play and a running challenge each refuse with their own message. Auto is switched off
// before the timer is set, so the second refusal can come only from the timer. Once both are
// clear, slot 3 on stage 1 selects 1 x 10 + 3 = 13.
TEST_F(OpponentLadder, SelectionRefusals) {
    data.maxOpponent = 30;
    ladder->ChangeStage(1);
    Game().isAuto = true;
    ladder->SelectOpponent(3);
    EXPECT_EQ(MessageCount(31), 1);
    game->isAuto = false;
    data.challengeRemainTime = 12;
    ladder->SelectOpponent(3);
    EXPECT_EQ(MessageCount(3), 1);
    EXPECT_EQ(static_cast<int>(data.currentOpponent), 1);
    data.challengeRemainTime = 0;
    ladder->SelectOpponent(3);
    EXPECT_EQ(static_cast<int>(data.currentOpponent), 13);
}

// The slot argument counts from 1 and the limit is inclusive: with maxOpponent 3, slot 5 changes
// nothing and slot 3 is accepted.
TEST_F(OpponentLadder, LockedSlotNeverSelects) {
    data.maxOpponent = 3;
    world.operations.Call("OpponentManager.SelectOpponent", 5);
    EXPECT_EQ(static_cast<int>(data.currentOpponent), 1);
    world.operations.Call("OpponentManager.SelectOpponent", 3);
    EXPECT_EQ(static_cast<int>(data.currentOpponent), 3);
}

TEST_F(OpponentLadder, TableFigureShowsTheCoachInTheLobbyAndTheOpponentInAMatch) {
    data.packageItemLv = 2;
    data.currentOpponent = 3;
    ladder->OpponentSpriteUpdate();
    // A reference, so the checks after the second update read the new frames without fetching them
    // again.
    const FigureFrames& f = ladder->opponentFrames;
    EXPECT_EQ(static_cast<int>(items->currentCoach), 2);
    EXPECT_EQ(FrameOf(f, FigurePart::Body), 4);
    EXPECT_EQ(FrameOf(f, FigurePart::Head), 10);
    EXPECT_EQ(FrameOf(f, FigurePart::Rarm), 2);
    EXPECT_EQ(FrameOf(f, FigurePart::Lhand), 2);
    EXPECT_EQ(FrameOf(f, FigurePart::Lfoot), 4);

    Game().isMatch = true;
    ladder->OpponentSpriteUpdate();
    EXPECT_EQ(FrameOf(f, FigurePart::Body), 24);
    EXPECT_EQ(FrameOf(f, FigurePart::Head), 60);
    EXPECT_EQ(FrameOf(f, FigurePart::Racket), 12);
    EXPECT_EQ(FrameOf(f, FigurePart::Rfoot), 12);
    EXPECT_EQ(FrameOf(f, FigurePart::Lhand), 14);
    EXPECT_EQ(FrameOf(f, FigurePart::Lfoot), 24);

    // The display figure has its own array and takes the same frame for every part, while the
    // frames of the table figure differ from part to part.
    ladder->OpponentDisplaySpriteUpdate();
    for (int part = 0; part < kFigurePartCount; ++part) EXPECT_EQ(ladder->displayFrames[part], 2) << part;
}

}  // namespace
}  // namespace edgeball::testing

namespace edgeball::testing {
namespace {

TEST_F(OpponentLadder, NamesAndTabsComeFromTheTableByIndex) {
    LanguageManager table;
    // Each row's text names its own index, so an expected string such as "t43" shows which row was
    // read.
    for (int i = 0; i < LanguageManager::kTextRows; ++i) table.str.push_back("t" + std::to_string(i));
    table.Register();
    ladder->UpdateText();
    const struct {
        int index;
        // The first ten names are rows 43 + index. The next ten are rows 54 + (index - 10)
        // followed by row 53, and from index 20 on they are rows 412 + (index - 20), so 59 gives
        // 451.
        const char* name;
    } names[] = {{0, "t43"}, {9, "t52"}, {10, "t54 t53"}, {19, "t63 t53"}, {20, "t412"}, {59, "t451"}};
    for (const auto& n : names) EXPECT_EQ(ladder->OpponentName[n.index], n.name) << n.index;
    EXPECT_EQ(ladder->TabText[0], "t35");
    EXPECT_EQ(ladder->TabText[5], "t40");
    // ChangeStage refreshes the texts itself, so UpdateText is not called again. Going back to
    // stage 0 must also clear the sub info left by stage 2.
    ladder->ChangeStage(2);
    EXPECT_EQ(ladder->OpponentSubInfoText, "t457");
    EXPECT_EQ(ladder->BtnText[0], "t41");
    ladder->ChangeStage(0);
    EXPECT_EQ(ladder->OpponentSubInfoText, "");
    EXPECT_EQ(ladder->BtnText[0], "t42");
    EXPECT_EQ(ladder->InfoText[3], "t46");
}

}  // namespace
}  // namespace edgeball::testing
