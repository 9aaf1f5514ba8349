/*
 * Checks the texts, colours and flags that two lobby panels draw from the profile and the running
 * managers: the player's own info (panel 0) and the comparison with the next opponent (panel 6). A
 * test sets the profile, loads the scene, opens the panel and reads the text nodes. Values changed
 * after that need one more frame, because the panels redraw as frames run. Two plain tests at
 * either end pin down the rules the panels rely on: how small numbers are written, and which shot
 * kinds an early opponent lacks.
 */
#include "panels/panel_fixture.h"

#include "equipment/ItemManager.h"
#include "profile/ItemProperties.h"
#include "rally/BallControll.h"
#include "text/UnitNumber.h"
#include "ui/MatchDataManager.h"
#include "ui/MyInfoManager.h"
#include "ui/PanelKit.h"

namespace edgeball::testing {
namespace {

// Without a newline, find gives npos and the whole text comes back.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(SmallValueRule, OneDecimalBelowTenThousandUnitFormFromThere) {
    struct Case {
        float value;
        std::string text;
    };
    // The last decimal form is 9999.9 and the first unit form is 10000, so the pair pins the limit
    // from both sides.
    const Case cases[] = {{0.5f, "0.5"}, {1.0f, "1.0"}, {1234.5f, "1,234.5"}, {9999.9f, "9,999.9"},
                          {10000.0f, AmountText(10000.0f)}, {123456.0f, AmountText(123456.0f)}};
    for (const Case& c : cases) EXPECT_EQ(MyInfoManager::SmallValueText(c.value), c.text) << c.value;
    // Shows that the two forms really differ at the limit; otherwise the 10000 row could not tell
    // which rule was applied.
    EXPECT_NE(AmountText(10000.0f), "10,000.0");
}

class InfoPanelTest : public PanelSceneTest {
protected:
    // Looks up the current instance on each call, so a test has to load the scene before using it.
    MyInfoManager& info() { return *MyInfoManager::instance; }
    ItemManager& items() { return *ItemManager::instance; }
};

TEST_F(InfoPanelTest, RacketBonusAtTheEdgeOfTheSmallValueRule) {
    Load();
    Open(0);
    // Set on the manager directly, to place the bonus just below and then right on the limit,
    // which owned items would hardly hit exactly.
    items().racketProficiencyBuffSum = 9999.9f;
    Frames(1);
    EXPECT_EQ(FirstLine(Text(info().RacketBuffText)), "Power x9,999.9 times");
    items().racketProficiencyBuffSum = 10000.0f;
    Frames(1);
    EXPECT_EQ(FirstLine(Text(info().RacketBuffText)), "Power x" + AmountText(10000.0f) + " times");
}

TEST_F(InfoPanelTest, HpRecoveryLineChecksTheValueWithoutThePackageFactor) {
    data->packageItemLv = 6;
    Load();
    Open(0);
    // The base is 200,000 x 0.01 = 2,000, and the package factor of 7 makes it 14,000. The shown
    // value is past 10,000, yet it keeps its decimal, because the limit is checked against the
    // 2,000.
    items().playerMaxHpSum = 200000.0;
    Frames(1);
    EXPECT_EQ(Text(info().AbilityText[7]), "+14,000.0/s");
    items().playerMaxHpSum = 2000000.0;   // x 0.01 reaches 10,000: unit form
    Frames(1);
    EXPECT_EQ(Text(info().AbilityText[7]), "+" + AmountText(140000.0) + "/s");
}

TEST_F(InfoPanelTest, FreshProfileShowsEveryLine) {
    data->userName = "Mina";
    Load();
    Open(0);
    MyInfoManager& m = info();
    EXPECT_EQ(Text(m.PlayerNameText), "Mina");
    // Each block is one text node with its lines in a fixed order, so a changed line order or a
    // missing break fails as well as a wrong value.
    EXPECT_EQ(Text(m.RacketBuffText), "Power x1.0 times\nEXP x1.0 times\nBall speed 100%\nCritical power x1 times");
    EXPECT_EQ(Text(m.CostumeBuffText), "HP x1.0 times\nGold x1.0 times\nMove speed 100%\nCritical chance 0%");
    EXPECT_EQ(Text(m.CoachBuffText), "Basic Coach\nPower, HP x1 times\nEXP, Gold x1 times\nMental +0\nLuck 1%\n"
                                     "Fever time 10s\nFever gauge 100 hits\nLobby HP recovery 1 times");
    EXPECT_EQ(Text(m.ItemGradeText[0]), "D");
    EXPECT_EQ(Text(m.NameText[3]), "Stroke Lv.1");
    EXPECT_EQ(Text(m.NameText[7]), LocalText(19));
    EXPECT_EQ(Text(m.AbilityText[3]), "1");
    EXPECT_EQ(Text(m.AbilityText[6]), AmountText(items().playerMaxHpSum));
    EXPECT_EQ(Text(m.AbilityText[8]), "100");
    EXPECT_EQ(Text(m.AbilityText[9]), "100%");
    EXPECT_EQ(Text(m.AbilityText[10]), "100%");
    EXPECT_EQ(Text(m.AbilityText[11]), "1%");
}

TEST_F(InfoPanelTest, FlagFollowsTheNation) {
    data->userNation = 3;
    Load();
    Open(0);
    // Nations count from 1 and sprites from 0, so nation 3 uses sprite 2.
    EXPECT_EQ(info().FlagImage->image->sprite, ui->FlagSprite[2]);
}

TEST_F(InfoPanelTest, TestModeShowsTheTestFlag) {
    data->userNation = 3;
    Load(MainSceneOptions{true});
    Open(0);
    // The nation is still 3, but test mode overrides it with sprite 8.
    EXPECT_EQ(info().FlagImage->image->sprite, ui->FlagSprite[8]);
}

// Damaged values must not index past the tables. Racket grade 99 shows as OO, costume grade -3 as
// D, the letter of grade 0, and package level 40 still gives a coach name.
TEST_F(InfoPanelTest, OutOfRangeGradesAndPackageLevelsDoNotBreakThePanel) {
    data->packageItemLv = 40;
    Load();
    // Written after loading but before opening, so the panel itself has to cope with the bad
    // grades. A temporary is enough, because the values go into the store behind it.
    ItemProperties(store).currentRacket = 99;
    ItemProperties(store).currentCostume = -3;
    Open(0);
    EXPECT_EQ(Text(info().ItemGradeText[0]), "OO");
    EXPECT_EQ(Text(info().ItemGradeText[1]), "D");
    EXPECT_EQ(FirstLine(Text(info().CoachBuffText)), LocalText(226));
}

class ChallengePanelTest : public PanelSceneTest {
protected:
    MatchDataManager& match() { return *MatchDataManager::instance; }
    // Raises the highest opponent when needed but does not lower it, so the current opponent is
    // never beyond it. Open(6) toggles the panel, so it must be closed when this is called.
    void OpenFor(int opponent, int unlocked) {
        data->currentOpponent = opponent;
        data->maxOpponent = std::max(opponent, static_cast<int>(data->maxOpponent));
        data->unlockOpponent = unlocked;
        Open(6);
    }
};

TEST_F(ChallengePanelTest, FirstOpponentLacksFourKinds) {
    Load();
    OpenFor(1, 0);
    MatchDataManager& m = match();
    EXPECT_EQ(Text(m.OpponentNameText), LocalText(43));
    // These are the kinds the first opponent lacks. A dash counts as a win for the player: red on
    // the opponent's side, green on the player's.
    for (int kind : {1, 2, 4, 5}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Text(m.OpponentHitAbilityText[kind]), "-");
        EXPECT_EQ(m.OpponentHitAbilityText[kind]->text->color, panel::kRed);
        EXPECT_EQ(m.PlayerHitAbilityText[kind]->text->color, panel::kGreen);
    }
    for (int kind : {0, 3}) {   // never challenged: hidden, both white
        SCOPED_TRACE(kind);
        EXPECT_EQ(Text(m.OpponentHitAbilityText[kind]), "?");
        EXPECT_EQ(m.OpponentHitAbilityText[kind]->text->color, Color::White());
        EXPECT_EQ(m.PlayerHitAbilityText[kind]->text->color, Color::White());
    }
    EXPECT_EQ(Text(m.PlayerHitNameText[3]), LocalText(15));
    EXPECT_EQ(Text(m.PlayerHitAbilityText[3]), "1");
}

TEST_F(ChallengePanelTest, KnownOpponentIsComparedKindByKind) {
    Load();
    // The fifth opponent is the first who lacks no kind, and it is unlocked, so all six columns
    // show numbers with no mark among them.
    OpenFor(5, 5);
    MatchDataManager& m = match();
    BallControll& b = *BallControll::instance;
    // Against a player level of 1 in each kind, 0.5 puts the player ahead (green against red), 1.0
    // is a tie with both white, and 2.0 puts the player behind with the colours swapped.
    b.opponentDisplayLv = {0.5, 1.0, 2.0, 1.0, 3.0, 1e6};
    ItemManager::instance->playerLvSum = {1, 1, 1, 1, 1, 1};
    Frames(1);
    for (int kind = 0; kind < 6; ++kind) {
        EXPECT_EQ(Text(m.OpponentHitAbilityText[kind]), AmountText(b.opponentDisplayLv[kind])) << kind;
    }
    EXPECT_EQ(m.PlayerHitAbilityText[0]->text->color, panel::kGreen);
    EXPECT_EQ(m.OpponentHitAbilityText[0]->text->color, panel::kRed);
    EXPECT_EQ(m.PlayerHitAbilityText[1]->text->color, Color::White());
    EXPECT_EQ(m.OpponentHitAbilityText[1]->text->color, Color::White());
    EXPECT_EQ(m.PlayerHitAbilityText[2]->text->color, panel::kRed);
    EXPECT_EQ(m.OpponentHitAbilityText[2]->text->color, panel::kGreen);
}

// A legend says what "?" and "-" mean whenever either is shown, and goes with them.
TEST_F(ChallengePanelTest, ALegendExplainsTheMarks) {
    Load();
    struct Case {
        int opponent, unlocked;
        bool legend;
    };
    // Opponent 1 shows both marks. Opponent 3 is unlocked but lacks two kinds, so only "-"
    // appears. Opponent 7 lacks nothing but is still locked at 6, which gives "?". Once unlocked
    // at 7 there is no mark, and so no legend.
    for (const Case& c : {Case{1, 0, true}, Case{3, 3, true}, Case{7, 6, true}, Case{7, 7, false}}) {
        // Packs both numbers into one trace value: 706 is opponent 7 with 6 unlocked.
        SCOPED_TRACE(c.opponent * 100 + c.unlocked);
        OpenFor(c.opponent, c.unlocked);
        const Node* legend = match().LegendText;
        ASSERT_NE(legend, nullptr);
        EXPECT_EQ(Text(legend), c.legend ? LocalText(468) : "");
        // The node stays active even without marks; only its text is emptied.
        EXPECT_TRUE(legend->activeInHierarchy());
        Open(6);   // closes it again
    }
}

TEST(MatchDataKinds, EarlyOpponentsLackKindsUntilTheFifth) {
    // One row per opponent from 1 to 5, one column per kind. Kinds 0 and 3 are present from the
    // start, and the others arrive one opponent at a time, kind 5 last.
    const bool lacks[5][6] = {{false, true, true, false, true, true},
                              {false, false, true, false, true, true},
                              {false, false, false, false, true, true},
                              {false, false, false, false, false, true},
                              {false, false, false, false, false, false}};
    for (int n = 1; n <= 5; ++n) {
        for (int kind = 0; kind < 6; ++kind) {
            EXPECT_EQ(MatchDataManager::LacksKind(n, kind), lacks[n - 1][kind]) << n << " " << kind;
        }
    }
}

}  // namespace
}  // namespace edgeball::testing
