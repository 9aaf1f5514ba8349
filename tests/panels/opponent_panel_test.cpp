/*
 * Opens panel 2 of the main scene and checks which stage tabs and slots the opponent sheet leaves
 * open, reading them through the nodes that OpponentManager holds. The profile fields that decide
 * what is unlocked are written before Load, then taps arrive as pointer input and the checks look
 * at the manager's nodes and the profile. Both accessors go through the manager's static instance,
 * so they are for use after Load.
 */
#include "panels/panel_fixture.h"

#include "progression/OpponentManager.h"
#include "ui/PanelKit.h"

namespace edgeball::testing {
namespace {

class OpponentPanelTest : public PanelSceneTest {
protected:
    OpponentManager& opponents() { return *OpponentManager::instance; }
    const OpponentManager::SlotScreen& Slot(int b) { return opponents().Slots[static_cast<std::size_t>(b)]; }
};

TEST_F(OpponentPanelTest, FreshProfileOpensTheFirstSlotOfTheFirstStage) {
    Load();
    Open(2);
    for (int t = 0; t < OpponentManager::kStageCount; ++t) {
        EXPECT_EQ(opponents().TabBtn[t]->activeInHierarchy(), t == 0) << t;
    }
    EXPECT_EQ(Text(opponents().TabBtnText[0]), LocalText(35));
    EXPECT_EQ(opponents().TabBtnImage[0]->image->sprite, panel::kBtnYellow.sprite);
    EXPECT_EQ(Text(Slot(0).InfoText), LocalText(43));
    EXPECT_EQ(Text(Slot(0).BtnText), LocalText(42));
    EXPECT_EQ(Slot(0).BtnImage->image->sprite, panel::kBtnYellow.sprite);
    EXPECT_FALSE(Slot(0).LockImage->activeInHierarchy());
    for (int b = 1; b < OpponentManager::kSlotsPerStage; ++b) {
        SCOPED_TRACE(b);
        EXPECT_TRUE(Slot(b).LockImage->activeInHierarchy());
        EXPECT_EQ(Text(Slot(b).BtnText), LocalText(41));
        EXPECT_FALSE(Slot(b).Btn->button->interactable);
    }
    EXPECT_EQ(Text(opponents().OpponentSubInfoTextObj), "");
}

TEST_F(OpponentPanelTest, ALockedSlotNeverSelects) {
    // Opponents count from 1 and slots from 0, so with a maximum of 3, slot 2 is opponent 3, the
    // last one open, and slot 5 stays shut.
    data->maxOpponent = 3;
    Load();
    Open(2);
    Tap(*Slot(5).Btn);
    EXPECT_EQ(data->currentOpponent, 1);
    EXPECT_FALSE(opponents().isChallengePanelRequested);
    // Even with the cover out of the way, the button itself stays shut.
    Slot(5).LockImage->SetActive(false);
    Tap(*Slot(5).Btn);
    EXPECT_EQ(data->currentOpponent, 1);
    Tap(*Slot(2).Btn);
    EXPECT_EQ(data->currentOpponent, 3);
}

TEST_F(OpponentPanelTest, StageTabsShowTheirSlotsAndTheExtraLine) {
    // Each stage holds ten opponents, so stage 2 starts at opponent 21, whose picture index is 20.
    // A maximum of 22 opens slots 0 and 1 there, locks slot 2 and keeps the tab of stage 3 hidden.
    data->maxOpponent = 22;
    Load();
    Open(2);
    ASSERT_TRUE(opponents().TabBtn[2]->activeInHierarchy());
    EXPECT_FALSE(opponents().TabBtn[3]->activeInHierarchy());
    Tap(*opponents().TabBtn[2]);
    EXPECT_EQ(opponents().CurrentStage, 2);
    EXPECT_EQ(Text(Slot(0).InfoText), LocalText(412));
    EXPECT_FALSE(Slot(1).LockImage->activeInHierarchy());
    EXPECT_TRUE(Slot(2).LockImage->activeInHierarchy());
    EXPECT_EQ(Text(opponents().OpponentSubInfoTextObj), LocalText(457));
    EXPECT_EQ(opponents().TabBtnImage[2]->image->sprite, panel::kBtnYellow.sprite);
    EXPECT_EQ(opponents().TabBtnImage[0]->image->sprite, panel::kBtnWhite.sprite);
    EXPECT_EQ(Slot(0).OpponentImage->image->sprite, "OpponentSprite_20");
}

}  // namespace
}  // namespace edgeball::testing
