// Item counts, equipping, combining with hold-to-repeat, recovery items and figure frames.
#include "progression/progression_fixture.h"

namespace edgeball::testing {
namespace {

using ItemInventory = ProgressionTest;

TEST_F(ItemInventory, FreshProfileOwnsOneDOfEveryKindAndShowsRowsUpToSS) {
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        // Selecting a tab fills itemSum and the row visibility for that kind, so both are read
        // only after this call.
        items->TabChange(kind);
        EXPECT_EQ(items->itemSum[0], 1);
        EXPECT_EQ(items->itemSum[1], 0);
        EXPECT_EQ(items->EquippedGrade(kind), 0);
        for (int g = 0; g < ItemManager::kGradeCount; ++g) EXPECT_EQ(items->itemFrameShown[g], g <= 6) << g;
    }
}

TEST_F(ItemInventory, CombiningAboveTheEquippedGradeEquipsTheNewItem) {
    SetCount(0, 1, 5);
    items->TabChange(0);
    // Five items of a grade become one of the next. The new grade 2 beats the equipped D, so it is
    // put on without a call to EquipItem.
    items->CombineItem(1);
    EXPECT_EQ(Count(0, 1), 0);
    EXPECT_EQ(Count(0, 2), 1);
    EXPECT_EQ(static_cast<int>(items->currentRacket), 2);
    // A single grade 2 racket gives 5 x 5 = 25, which shows up only if combining runs the ability
    // sum again.
    EXPECT_EQ(items->racketProficiencyBuffSum, 25.0f);  // the abilities were summed again
    EXPECT_EQ(FrameOf(items->playerFrames, FigurePart::Racket), 2);
}

TEST_F(ItemInventory, CombiningBelowTheEquippedGradeKeepsIt) {
    SetCount(1, 2, 5);
    SetCount(1, 5, 1);
    items->currentCostume = 5;
    items->TabChange(1);
    // The result is grade 3, below the equipped 5, so the costume in use has to stay.
    items->CombineItem(2);
    EXPECT_EQ(Count(1, 2), 0);
    EXPECT_EQ(Count(1, 3), 1);
    EXPECT_EQ(static_cast<int>(items->currentCostume), 5);
}

TEST_F(ItemInventory, CombiningRevealsHigherRows) {
    SetCount(0, 7, 5);
    items->TabChange(0);
    items->CombineItem(7);
    // The limit of visible rows rises from 6 to the grade just made. The costume limit is kept
    // separately and does not move.
    EXPECT_EQ(static_cast<int>(items->maxRacketGrade), 8);
    EXPECT_TRUE(items->itemFrameShown[8]);
    EXPECT_EQ(static_cast<int>(items->maxCostumeGrade), 6);
}

TEST_F(ItemInventory, ControlsActOnTheSavedCountsNotAStaleCopy) {
    items->TabChange(0);
    // These counts change after the tab was read, so itemSum still says no C and one D. A combine
    // working from that copy would refuse, and writing the copy back would cut the three D rackets
    // to one.
    SetCount(0, 1, 5);  // drawn while the panel was open
    SetCount(0, 0, 3);
    world.operations.Call("ItemManager.CombineItem", 1);
    EXPECT_EQ(Count(0, 1), 0);
    EXPECT_EQ(Count(0, 2), 1);
    EXPECT_EQ(Count(0, 0), 3);  // saving the combine kept the other draws
}

struct RefusedCombine {
    const char* name;
    int kind;
    int grade;
    int owned;
    int message;  // 0: only the refusal sound
};

TEST_F(ItemInventory, RefusedCombinesChangeNoCount) {
    // Both top grade limits are covered: 18 for rackets and 9 for shoes and coach. Those rows own
    // five or more, so the count cannot be the reason for the refusal, while the costume row is
    // one item short.
    const RefusedCombine cases[] = {
        {"racket OO", 0, 18, 7, 9},
        {"costume with four", 1, 3, 4, 0},
        {"shoes L, the top grade kept for shoes", 2, 9, 6, ItemManager::kMessageTopLowGrade},
        {"coach L", 3, 9, 5, ItemManager::kMessageTopLowGrade},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages are counted per case, so those of the previous case have to go first.
        ClearMessages();
        SetCount(c.kind, c.grade, c.owned);
        items->TabChange(c.kind);
        items->CombineItem(c.grade);
        EXPECT_EQ(Count(c.kind, c.grade), c.owned);
        if (c.message != 0) {
            EXPECT_EQ(MessageCount(c.message), 1);
        }
    }
}

TEST_F(ItemInventory, ShoesAndCoachDrawnAboveLAreKeptAsL) {
    // Grades above 9 are stored at 9 for kinds 2 and 3, while the racket of grade 14 keeps its own
    // slot.
    items->AddItems(2, 14, 2);
    items->AddItems(3, 9, 1);
    items->AddItems(0, 14, 1);
    EXPECT_EQ(Count(2, 9), 2);
    EXPECT_EQ(Count(3, 9), 1);
    EXPECT_EQ(Count(0, 14), 1);
    items->maxCostumeGrade = 14;  // a UU costume was revealed: shoe rows still end at L
    items->TabChange(2);
    EXPECT_TRUE(items->itemFrameShown[9]);
    EXPECT_FALSE(items->itemFrameShown[10]);
    items->TabChange(1);
    EXPECT_TRUE(items->itemFrameShown[14]);
}

TEST_F(ItemInventory, EquippingNeedsAnOwnedItem) {
    items->TabChange(0);
    items->EquipItem(4);
    EXPECT_EQ(static_cast<int>(items->currentRacket), 0);
    SetCount(0, 4, 1);
    items->TabChange(0);
    items->EquipItem(4);
    EXPECT_EQ(static_cast<int>(items->currentRacket), 4);
    items->TabChange(2);
    // Grade 12 exists for rackets and costumes, so the refusal here has to come from the limit of
    // the kind.
    items->EquipItem(12);  // above the top grade of shoes
    EXPECT_EQ(static_cast<int>(items->currentShose), 0);
}

TEST_F(ItemInventory, HoldingACombineButtonCombinesOncePerFrameAfterTheDelay) {
    SetCount(0, 3, 23);
    // No tab is selected in this test, so the hold acts on the racket tab the manager starts with.
    world.operations.Call("ItemManager.IsBtnDownBtn", 3);
    Frames(11);
    EXPECT_EQ(Count(0, 3), 23);
    // Four combines use 20 of the 23 items and leave 3, too few for a fifth. The remaining frames
    // show that the repeat stops by itself.
    Frames(20);
    EXPECT_EQ(Count(0, 3), 3);
    EXPECT_EQ(Count(0, 4), 4);
    world.operations.Call("ItemManager.IsBtnUp", 0);
}

TEST_F(ItemInventory, ReleasingBeforeTheDelayCombinesNothing) {
    SetCount(1, 0, 23);
    // This frame has to pass before the tab changes, or the start would select rackets again and
    // the hold would act on the wrong kind.
    Frames(1);  // the item manager starts on the racket tab
    world.operations.Call("ItemManager.TabChange", 1);
    world.operations.Call("ItemManager.IsBtnDownBtn", 0);
    Frames(6);
    world.operations.Call("ItemManager.IsBtnUp", 0);
    // Six frames lie inside the delay. The long wait afterwards would expose a repeat that
    // survived the release.
    Frames(30);
    EXPECT_EQ(Count(1, 0), 23);
    world.operations.Call("ItemManager.CombineItem", 0);  // a tap combines once
    EXPECT_EQ(Count(1, 0), 18);
}

struct RecoveryCase {
    const char* name;
    int kind;
    double current;
    int owned;
    int message;         // 0: nothing at all
    bool restored;
};

TEST_F(ItemInventory, RecoveryItems) {
    // The maximum HP has to be summed before the cases are built, since one of them is set just
    // 0.05 below it.
    items->AbilitySum();
    const double maxHp = items->playerMaxHpSum;
    const RecoveryCase cases[] = {
        {"HP low with an item", 1, 10.0, 2, 16, true},
        {"HP low without items", 1, 10.0, 0, 0, false},
        {"HP within 0.1 of the maximum", 1, maxHp - 0.05, 2, 34, false},
        {"mental low with an item", 2, 50.0, 1, 40, true},
        {"mental low without items", 2, 50.0, 0, 0, false},
        {"mental full", 2, 100.0, 3, 41, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearMessages();
        // Kind 1 is HP and kind 2 is mental. The references let one body write the profile fields
        // of either kind.
        auto& value = c.kind == 1 ? data.currentHp : data.currentMental;
        auto& stock = c.kind == 1 ? data.recoveryHpItem : data.recoveryMentalItem;
        value = c.current;
        stock = c.owned;
        items->RecoveryHpMentalBtn(c.kind);
        const double full = c.kind == 1 ? maxHp : 100.0;
        EXPECT_EQ(static_cast<double>(value), Stored(c.restored ? full : c.current));
        // An item is used up only when the value is really restored. A value that counts as full
        // leaves the stock alone.
        EXPECT_EQ(static_cast<int>(stock), c.restored ? c.owned - 1 : c.owned);
        if (c.message != 0) {
            EXPECT_EQ(MessageCount(c.message), 1);
        }
        // Going through all four recovery messages also catches a wrong one shown beside or
        // instead of the expected one.
        for (int id : {16, 34, 40, 41}) {
            if (id != c.message) {
                EXPECT_EQ(MessageCount(id), 0) << id;
            }
        }
    }
}

TEST_F(ItemInventory, FigureFramesFollowTheEquippedGrades) {
    SetCount(1, 3, 1);
    SetCount(0, 5, 1);
    items->TabChange(1);
    items->EquipItem(3);
    items->TabChange(0);
    items->EquipItem(5);
    const FigureFrames& court = items->playerFrames;
    const FigureFrames& panel = items->displayPlayerFrames;
    // On the court, body and left foot stand at frame 6 for costume 3, twice the grade, while
    // right foot and right arm use the grade itself. The panel figure uses the grade for body and
    // left foot too, so the two sets cannot share frame numbers.
    EXPECT_EQ(FrameOf(court, FigurePart::Body), 6);
    EXPECT_EQ(FrameOf(court, FigurePart::Lfoot), 6);
    EXPECT_EQ(FrameOf(court, FigurePart::Rfoot), 3);
    EXPECT_EQ(FrameOf(court, FigurePart::Rarm), 3);
    EXPECT_EQ(FrameOf(court, FigurePart::Racket), 5);
    EXPECT_EQ(FrameOf(court, FigurePart::Head), 0);
    EXPECT_EQ(FrameOf(panel, FigurePart::Body), 3);
    EXPECT_EQ(FrameOf(panel, FigurePart::Lfoot), 3);
    EXPECT_EQ(FrameOf(panel, FigurePart::Racket), 5);
    EXPECT_EQ(FrameOf(panel, FigurePart::Lhand), 0);
}

}  // namespace
}  // namespace edgeball::testing
