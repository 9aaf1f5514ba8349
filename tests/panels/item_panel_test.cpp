/*
 * Drives the item panel (panel 3), which lists racket or costume grades in pages and lets the
 * player equip or combine them. Counts and equipped grades live in the store; a test puts them
 * there, mostly before loading, and the item manager turns them into rows. Taps, holds and tab
 * changes then go through the scene, and the result is read back from the rows or from the store.
 */
#include "panels/panel_fixture.h"

#include "equipment/ItemManager.h"
#include "profile/ItemProperties.h"
#include "text/UnitNumber.h"
#include "ui/PanelKit.h"

namespace edgeball::testing {
namespace {

class ItemPanelTest : public PanelSceneTest {
protected:
    ItemManager& items() { return *ItemManager::instance; }
    const ItemManager::RowScreen& Row(int grade) { return items().Rows[static_cast<std::size_t>(grade)]; }
    // Sets a count before the scene loads.
    void Own(int kind, int grade, int count) { *ItemProperties(store).GradeSum(kind, grade) = count; }
    std::vector<int> ShownRows() {
        std::vector<int> shown;
        for (int g = 0; g < ItemManager::kGradeCount; ++g) {
            // Looks at the whole parent chain, so a row also counts as hidden when something above
            // it is switched off. The grades come back in ascending order.
            if (Row(g).ItemFrame->activeInHierarchy()) shown.push_back(g);
        }
        return shown;
    }
    void NextPage() { Tap(*world->FindNode("ItemPageNext")); }
};

TEST_F(ItemPanelTest, RowsUpToTheRevealedGradeAPageAtATime) {
    Load();
    Open(3);
    // Four rows make a page. Grades 0 to 6 are seven rows, so the second page holds the last
    // three.
    EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Text(items().RowPageText), "1 / 2");
    NextPage();
    EXPECT_EQ(ShownRows(), (std::vector<int>{4, 5, 6}));   // D to SS on a fresh profile
    // Already on the last page, so the button changes nothing.
    NextPage();
    EXPECT_EQ(ShownRows(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(Text(items().RowPageText), "2 / 2");

    // Revealing up to grade 10 gives eleven rows and a third page. Choosing the same tab again
    // redraws the list but keeps page 2.
    ItemProperties(store).maxRacketGrade = 10;
    world->operations.Call("ItemManager.TabChange", 0);
    Frames(1);
    EXPECT_EQ(Text(items().RowPageText), "2 / 3");
    NextPage();
    EXPECT_EQ(ShownRows(), (std::vector<int>{8, 9, 10}));
    // The costume list has only two pages, so the page is pulled back from 3 to 2 instead of
    // showing an empty one.
    world->operations.Call("ItemManager.TabChange", 1);   // costumes still reveal up to SS
    Frames(1);
    EXPECT_EQ(ShownRows(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(Text(items().RowPageText), "2 / 2");
}

TEST_F(ItemPanelTest, OwnedAndUnownedRowsLookApart) {
    // Gives the three looks side by side: grade 0 equipped (yellow button), grade 1 not owned
    // (dark picture, "?" and red buttons) and grade 2 owned but not equipped (white button).
    Own(0, 2, 3);
    Load();
    Open(3);
    const ItemManager& m = items();
    EXPECT_EQ(Text(Row(0).InfoText), "Power x1.0 times\nEXP x1.0 times\nBall speed 100%\nCritical power x1 times");
    EXPECT_EQ(Text(Row(0).EquipBtnText), LocalText(33));
    EXPECT_EQ(Row(0).EquipBtnImage->image->sprite, panel::kBtnYellow.sprite);
    EXPECT_EQ(Row(0).ItemBgImage->image->color, m.gradeColor[0]);
    EXPECT_EQ(Row(0).ItemImage->image->color, Color::White());
    EXPECT_EQ(Row(0).GradeText->text->color, Color::White());

    EXPECT_EQ(Text(Row(1).InfoText), "?");
    EXPECT_EQ(Text(Row(1).NumText), "x 0");
    EXPECT_EQ(Text(Row(1).GradeText), "C");
    EXPECT_EQ(Row(1).GradeText->text->color, panel::kGrey);
    EXPECT_EQ(Row(1).ItemImage->image->color, Color::Black());
    EXPECT_EQ(Text(Row(1).EquipBtnText), LocalText(32));
    EXPECT_EQ(Row(1).EquipBtnImage->image->sprite, panel::kBtnRed.sprite);
    EXPECT_EQ(Row(1).CombineBtnImage->image->sprite, panel::kBtnRed.sprite);

    // Three B rackets: 25 + 25 x 0.2 and 33.64 x 1.2, ball speed 110 %, critical x1.5.
    EXPECT_EQ(Text(Row(2).InfoText), "Power x30.0 times\nEXP x40.4 times\nBall speed 110%\nCritical power x1.5 times");
    EXPECT_EQ(Text(Row(2).NumText), "x 3");
    EXPECT_EQ(Row(2).EquipBtnImage->image->sprite, panel::kBtnWhite.sprite);
    EXPECT_EQ(Text(Row(2).CombineBtnText), LocalText(34));
}

TEST_F(ItemPanelTest, BonusesFromTenThousandUpShowInUnitForm) {
    Own(0, 6, 1);
    Load();
    Open(3);
    NextPage();
    const ItemManager& m = items();
    // Guards the test itself: with a bonus below 10,000 the unit form would not be reached.
    ASSERT_GE(m.racketBuff[6], 10000.0f);
    EXPECT_EQ(Text(Row(6).InfoText), "Power x" + AmountText(m.racketBuff[6]) + " times\nEXP x" +
                                         AmountText(m.expBuff[6]) + " times\nBall speed 130%\nCritical power x2.5 times");
    world->operations.Call("ItemManager.TabChange", 1);
    Frames(1);
    // Row 0 is not on the page shown now, but its text must be filled in for the new tab all the
    // same.
    EXPECT_EQ(Text(Row(0).InfoText), "HP x1.0 times\nGold x1.0 times\nMove speed 100%\nCritical chance 0%");
    EXPECT_EQ(Text(items().TabBtnLabel[1]), LocalText(29));
    EXPECT_EQ(items().TabBtnImage[1]->image->sprite, panel::kBtnYellow.sprite);
    EXPECT_EQ(items().TabBtnImage[0]->image->sprite, panel::kBtnWhite.sprite);
}

// Each combine takes five items and makes one of the next grade. From 23, four combines leave 23 -
// 20 = 3 and make 4, and three are too few for a fifth.
TEST_F(ItemPanelTest, HoldingACombineButtonCombinesOncePerFrame) {
    Own(0, 1, 23);
    Load();
    Open(3);
    EXPECT_EQ(Row(1).CombineBtnImage->image->sprite, panel::kBtnGreen.sprite);
    Node& combine = *Row(1).CombineBtnImage;
    Press(combine);
    // One second of holding is more than four combines need, so the remaining frames also show
    // that a held button stops when the items run out.
    Seconds(1.0f);
    Release(combine);
    ItemProperties counts(store);
    EXPECT_EQ(*counts.GradeSum(0, 1), 3);   // four combines, then the release's click is refused
    EXPECT_EQ(*counts.GradeSum(0, 2), 4);
    // Combining also moves the equipped racket from grade 0 to the new grade 2, though no equip
    // button was tapped.
    EXPECT_EQ(counts.currentRacket, 2);
    EXPECT_EQ(Row(1).CombineBtnImage->image->sprite, panel::kBtnRed.sprite);
}

TEST_F(ItemPanelTest, EquipButtonEquipsAnOwnedRowOnly) {
    Own(0, 2, 1);
    Load();
    Open(3);
    // Grade 1 is not owned, so its button can be tapped but the equipped racket stays at grade 0.
    Tap(*Row(1).EquipBtnImage);
    EXPECT_EQ(ItemProperties(store).currentRacket, 0);
    Tap(*Row(2).EquipBtnImage);
    EXPECT_EQ(ItemProperties(store).currentRacket, 2);
    // The equipped label moves with the choice: row 2 takes text 33 and row 0 goes back to 32.
    EXPECT_EQ(Text(Row(2).EquipBtnText), LocalText(33));
    EXPECT_EQ(Text(Row(0).EquipBtnText), LocalText(32));
}

}  // namespace
}  // namespace edgeball::testing
