#include "panels/panel_fixture.h"

#include "equipment/ItemManager.h"
#include "progression/HitKindProperties.h"
#include "progression/TrainingManager.h"
#include "text/UnitNumber.h"
#include "ui/MessageManager.h"
#include "ui/PanelKit.h"

namespace edgeball::testing {
namespace {

class TrainingPanelTest : public PanelSceneTest {
protected:
    TrainingManager& training() { return *TrainingManager::instance; }
    void SetLevels(std::array<int, 6> levels) {
        for (int k = 0; k < 6; ++k) hit_kind::Lv(*data, k) = levels[k];
    }
    int LockedRows() {
        int locked = 0;
        for (Node* cover : training().LockImage) locked += cover->activeInHierarchy() ? 1 : 0;
        return locked;
    }
    int GoldButtonsShown() {
        int shown = 0;
        for (Node* b : training().TrainingGoldBtn) shown += b->activeInHierarchy() ? 1 : 0;
        return shown;
    }
    // Attack buttons shown, each only over an open row.
    int AttackButtonsShown() {
        int shown = 0;
        for (int k = 0; k < 6; ++k) {
            const bool attack = training().AttackBtn[k]->activeInHierarchy();
            EXPECT_FALSE(attack && training().LockImage[k]->activeInHierarchy()) << "attack button under lock " << k;
            shown += attack ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(TrainingPanelTest, FreshProfileOpensOnlyStroke) {
    Load();
    Open(1);
    TrainingManager& t = training();
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(t.LockImage[k]->activeInHierarchy(), k != 3);
        EXPECT_EQ(Text(t.LockText[k]), LocalText(261));
        EXPECT_FALSE(t.TrainingGoldBtn[k]->activeInHierarchy());
    }
    EXPECT_EQ(LocalText(261), "Opens at Stroke Lv.4");
    EXPECT_FALSE(t.FreeTrainingFrame->activeInHierarchy());
    EXPECT_EQ(Text(t.NameText[3]), "Stroke Lv.1\nPower 1");
    EXPECT_EQ(Text(t.NameText[1]), "Block Lv.1\nPower 1");   // raised from 0 on the first frame
    EXPECT_EQ(Text(t.ExpText[3]), "0 / 3");
    EXPECT_EQ(Text(t.BtnText[3]), LocalText(27));
    EXPECT_EQ(t.BtnImage[3]->image->sprite, panel::kBtnYellow.sprite);
    EXPECT_EQ(Text(t.BtnText[0]), LocalText(26));
    EXPECT_EQ(t.BtnImage[0]->image->sprite, panel::kBtnWhite.sprite);
    EXPECT_EQ(AttackButtonsShown(), 1);
    EXPECT_TRUE(t.AttackBtn[3]->activeInHierarchy());
    EXPECT_EQ(Text(t.AttackBtnText[3]), LocalText(21));
    EXPECT_EQ(Text(t.AttackBtnCostText[3]), "10");
}

// A tap buys one attack level at the shown price; the button then shows the next price,
// red while gold is short, and a tap without enough gold only shows message 1.
TEST_F(TrainingPanelTest, AttackButtonBuysALevelAndShowsTheNextPrice) {
    data->gold = 12.0;
    Load();
    Open(1);
    TrainingManager& t = training();
    Node& attack = *t.AttackBtn[3];
    ASSERT_EQ(Text(t.AttackBtnCostText[3]), "10");
    EXPECT_EQ(attack.image->sprite, panel::kBtnWhite.sprite);

    Tap(attack);
    EXPECT_DOUBLE_EQ(data->gold, 2.0);
    EXPECT_EQ(static_cast<int>(data->strokeAttackLv), 2);
    EXPECT_EQ(t.attackCost[3], 12.999999523162842);
    EXPECT_NEAR(data->strokeAttackCost.Get(), 12.999999523162842, 1e-12);   // saved with 15 digits
    EXPECT_EQ(static_cast<int>(data->cutAttackLv), 1);   // only the tapped kind
    EXPECT_EQ(Text(t.AttackBtnCostText[3]), AmountText(12.999999523162842));
    EXPECT_EQ(Text(t.AttackBtnCostText[3]), "13");
    EXPECT_EQ(attack.image->sprite, panel::kBtnRed.sprite);

    const long refusals = Played("BtnNo01Efx");
    Tap(attack);
    EXPECT_EQ(MessageManager::instance->lastMessageKind, 1);
    EXPECT_EQ(Played("BtnNo01Efx"), refusals + 1);
    EXPECT_DOUBLE_EQ(data->gold, 2.0);
    EXPECT_EQ(static_cast<int>(data->strokeAttackLv), 2);
    EXPECT_EQ(Text(t.AttackBtnCostText[3]), "13");

    data->gold = 13.0;
    Frames(1);
    EXPECT_EQ(attack.image->sprite, panel::kBtnWhite.sprite);
}

// Each rule of the opening chain in turn: the rows it opens and the lock text it leaves.
TEST_F(TrainingPanelTest, LockTextNamesTheFirstUnmetRule) {
    struct Case {
        std::array<int, 6> levels;   // Serve, Block, Cut, Stroke, Drive, Smash
        int lockedRows;
        int lockText;
    };
    const Case cases[] = {
        {{1, 1, 1, 4, 1, 1}, 4, 262},
        {{1, 4, 1, 4, 1, 1}, 3, 263},
        {{1, 4, 4, 4, 1, 1}, 2, 264},
        {{1, 4, 4, 4, 4, 1}, 1, 265},
        {{1, 1, 1, 1, 1, 4}, 4, 261},   // Smash alone opens Serve only; Stroke is still the first rule
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lockText);
        SetLevels(c.levels);
        Load();
        Open(1);
        EXPECT_EQ(LockedRows(), c.lockedRows);
        for (Node* text : training().LockText) EXPECT_EQ(Text(text), LocalText(c.lockText));
        EXPECT_EQ(GoldButtonsShown(), 0);
        EXPECT_EQ(AttackButtonsShown(), 6 - c.lockedRows);
    }
}

TEST_F(TrainingPanelTest, ServeAtTheOpeningLevelShowsFreeRowAndGoldButtons) {
    SetLevels({1, 1, 1, 4, 1, 1});
    Load();
    Open(1);
    ASSERT_EQ(Text(training().LockText[0]), LocalText(262));
    SetLevels({4, 4, 4, 4, 4, 4});
    training().CostUpdate();
    Frames(1);
    TrainingManager& t = training();
    EXPECT_EQ(LockedRows(), 0);
    EXPECT_EQ(GoldButtonsShown(), 6);
    EXPECT_TRUE(t.FreeTrainingFrame->activeInHierarchy());
    EXPECT_EQ(Text(t.NameText[6]), LocalText(25));
    for (Node* text : t.LockText) EXPECT_EQ(Text(text), LocalText(262));   // no rule unmet: kept
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Text(t.Training1BtnCostText[k]), AmountText(t.traning1Cost[k]));
}

TEST_F(TrainingPanelTest, GoldButtonTurnsWhiteInTheFrameAfterGoldReachesThePrice) {
    SetLevels({4, 4, 4, 4, 4, 4});
    Load();
    Open(1);
    TrainingManager& t = training();
    const double price = t.traning1Cost[2];
    ASSERT_GT(price, 0.0);
    data->gold = price - 0.5;
    Frames(1);
    EXPECT_EQ(t.Training1BtnImage[2]->image->sprite, panel::kBtnRed.sprite);
    data->gold = price;
    Frames(1);
    EXPECT_EQ(t.Training1BtnImage[2]->image->sprite, panel::kBtnWhite.sprite);
}

TEST_F(TrainingPanelTest, FullBarShowsTheTopTextAndColour) {
    Load();
    Open(1);
    TrainingManager& t = training();
    data->cutExp = t.lvExp[1];
    t.UpdatePanel();   // before the level-up of the frame step
    EXPECT_EQ(Text(t.ExpText[2]), LocalText(384));
    EXPECT_EQ(t.ExpSlider[2]->slider->fillColor, panel::kExpMaxLvColor);
    EXPECT_FLOAT_EQ(t.ExpSlider[2]->slider->value, 1.0f);
    EXPECT_EQ(t.ExpSlider[3]->slider->fillColor, panel::kExpOriginalColor);
}

// The bar is the saved experience over the requirement; top-level requirements pass the
// float range, and their bars still show the share.
TEST_F(TrainingPanelTest, BarsShowTheShareOfTheRequirementAtEveryLevel) {
    Load();
    Open(1);
    TrainingManager& t = training();
    struct Case {
        int level;
        double share;
        float shown;
    };
    const Case cases[] = {{1, 0.0, 0.0f}, {1, 0.5, 0.5f}, {40, 0.25, 0.25f}, {800, 0.5, 0.5f}, {999, 0.75, 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        data->serveLv = c.level;
        data->serveExp = t.lvExp[c.level] * c.share;
        t.UpdatePanel();
        EXPECT_NEAR(t.ExpSlider[0]->slider->value, c.shown, 1e-6f);
    }
    data->serveExp = t.lvExp[999] * 3.0;   // past the last requirement: full, top text
    t.UpdatePanel();
    EXPECT_FLOAT_EQ(t.ExpSlider[0]->slider->value, 1.0f);
    EXPECT_EQ(Text(t.ExpText[0]), LocalText(384));
}

TEST_F(TrainingPanelTest, HoldingAGoldButtonRepeatsUntilRelease) {
    SetLevels({4, 4, 4, 4, 4, 4});
    data->gold = 1e9;
    Load();
    Open(1);
    Node& button = *training().TrainingGoldBtn[3];
    auto attempts = [this] { return Played("UpgradeEfx") + Played("BtnNo01Efx"); };
    const long before = attempts();
    Press(button);
    Seconds(1.0f);
    Release(button);
    // About 48 repeats after the 0.2 s delay, one per frame, plus the click of the release.
    const long made = attempts() - before;
    EXPECT_GE(made, 46);
    EXPECT_LE(made, 51);
    Frames(30);
    EXPECT_EQ(attempts() - before, made);
}

TEST_F(TrainingPanelTest, ModeButtonsSelectOnlyOpenKinds) {
    Load();
    Open(1);
    Tap(*training().BtnImage[1]);   // Block is still under its cover
    EXPECT_EQ(data->currentTraining, 3);
    data->strokeLv = 4;
    training().CostUpdate();
    Frames(1);
    Tap(*training().BtnImage[1]);
    EXPECT_EQ(data->currentTraining, 1);
    EXPECT_EQ(Text(training().BtnText[1]), LocalText(27));
    EXPECT_EQ(Text(training().BtnText[3]), LocalText(26));
}

}  // namespace
}  // namespace edgeball::testing
