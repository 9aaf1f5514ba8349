// The panel switch (one lobby panel at a time, tab colours, refusals of the challenge
// panel) and the pop-up messages (text, sound, the level-up message's silences).
#include <algorithm>
#include <ostream>

#include "equipment/ItemManager.h"
#include "progression/TrainingManager.h"
#include "ui/AudioManager.h"
#include "ui/hud_fixture.h"

namespace edgeball::testing {
namespace {

class PanelSwitch : public HudTest {
protected:
    // Counts over all panels, so a result of 1 proves both that a panel is open and that no other
    // is.
    int OpenCount() const {
        int shown = 0;
        for (int n = 0; n < PanelOnOffManager::kPanelCount; ++n) shown += panels->IsShown(n) ? 1 : 0;
        return shown;
    }
    // The index picks a tab, so it must belong to a panel that has one; 7 and 8 do not.
    std::string TabSprite(int panel) const { return panels->BtnImage[static_cast<std::size_t>(panel)]->image->sprite; }
};

// The zero sound count shows that loading the scene does not go through an audible panel switch.
TEST_F(PanelSwitch, StartsWithEveryPanelClosedAndSilent) {
    LoadPastTutorial();
    EXPECT_EQ(OpenCount(), 0);
    EXPECT_FALSE(panels->isStart);
    EXPECT_EQ(Played("PanelOnEfx"), 0);
    for (int n = 0; n < PanelOnOffManager::kPanelCount; ++n) EXPECT_NE(panels->Panel[static_cast<std::size_t>(n)], nullptr);
}

// Walks through three taps: open panel 1, move straight to panel 3, then tap the same tab again to
// close. The training flag must follow panel 1 both ways, even when another tab closes it.
TEST_F(PanelSwitch, TappingATabOpensItsPanelAloneAndTappingItAgainClosesAll) {
    LoadPastTutorial();
    Node* trainingTab = panels->BtnImage[1];
    Node* itemTab = panels->BtnImage[3];
    Tap(trainingTab);
    EXPECT_TRUE(panels->IsShown(1));
    EXPECT_EQ(OpenCount(), 1);
    EXPECT_EQ(TabSprite(1), "BtnYellow");
    EXPECT_TRUE(panels->PanelImage->activeSelf());
    EXPECT_TRUE(panels->Xbtn->activeSelf());
    EXPECT_TRUE(TrainingManager::instance->isTrainingPanelOpen);

    Tap(itemTab);
    EXPECT_TRUE(panels->IsShown(3));
    EXPECT_EQ(OpenCount(), 1);
    EXPECT_EQ(TabSprite(1), "BtnWhite");
    EXPECT_EQ(TabSprite(3), "BtnYellow");
    EXPECT_FALSE(TrainingManager::instance->isTrainingPanelOpen);

    // Counted just before the closing tap, so the check sees the sound of closing alone and not
    // those of the two openings.
    const long sounds = Played("PanelOnEfx");
    Tap(itemTab);
    EXPECT_EQ(OpenCount(), 0);
    EXPECT_EQ(Played("PanelOnEfx"), sounds + 1);
    for (int t = 0; t < PanelOnOffManager::kTabCount; ++t) EXPECT_EQ(TabSprite(t), "BtnWhite");
    EXPECT_FALSE(panels->PanelImage->activeSelf());
    EXPECT_FALSE(panels->Xbtn->activeSelf());
}

// Panel 0 brings up the player's display as well, so closing has to hide that along with the
// panel.
TEST_F(PanelSwitch, CloseButtonClosesAll) {
    LoadPastTutorial();
    panels->PanelOnOff(0);
    EXPECT_TRUE(panels->PlayerDisplay->activeSelf());
    Tap(panels->Xbtn);
    EXPECT_EQ(OpenCount(), 0);
    EXPECT_FALSE(panels->PlayerDisplay->activeSelf());
}

// Panel 8 is opened while 7 is still open, so the second pass also covers a switch between two
// panels without tabs.
TEST_F(PanelSwitch, PanelsWithoutTabsLeaveEveryTabWhite) {
    LoadPastTutorial();
    for (int n : {7, 8}) {
        panels->PanelOnOff(n);
        EXPECT_TRUE(panels->IsShown(n));
        for (int t = 0; t < PanelOnOffManager::kTabCount; ++t) EXPECT_EQ(TabSprite(t), "BtnWhite");
    }
}

// One way to be refused the challenge panel, with the id of the message it must show.
struct Refusal {
    bool autoPlay;
    int coolDown;
    int message;
};

// Readable case names in test listings.
void PrintTo(const Refusal& r, std::ostream* out) {
    *out << (r.autoPlay ? "auto play" : "by hand") << ", cool-down " << r.coolDown << " -> message " << r.message;
}

// Inherits the panel helpers and adds the parameter, so the test body runs once for each Refusal
// in the list below.
class ChallengeRefusal : public PanelSwitch, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ChallengeRefusal, OnlyShowsItsMessage) {
    const Refusal r = GetParam();
    // Set before the scene loads, so the cool-down is already there when the panels start.
    data->challengeRemainTime = r.coolDown;
    LoadPastTutorial();
    panels->PanelOnOff(2);  // an open panel stays open
    game->isAuto = r.autoPlay;
    // Both counts are taken after panel 2 has opened; otherwise its opening sound would be
    // mistaken for one made by the refusal.
    const long refusals = Played("BtnNo01Efx");
    const long panelSounds = Played("PanelOnEfx");
    panels->PanelOnOff(6);
    EXPECT_EQ(messages->lastMessageKind, r.message);
    // Message 3, the cool-down, shows text 129; message 31, auto play, shows text 152.
    EXPECT_EQ(TextOf(messages->MessageText), Str(r.message == 3 ? 129 : 152));
    EXPECT_EQ(Played("BtnNo01Efx"), refusals + 1);
    EXPECT_EQ(Played("PanelOnEfx"), panelSounds);
    EXPECT_TRUE(panels->IsShown(2));
    EXPECT_FALSE(panels->IsShown(6));
    EXPECT_FALSE(panels->ChallengePanelCanvas->activeSelf());
}

// The last case has both reasons at once and expects 31: auto play is reported ahead of the
// cool-down.
INSTANTIATE_TEST_SUITE_P(PanelSwitch, ChallengeRefusal,
                         ::testing::Values(Refusal{false, 30, 3}, Refusal{true, 0, 31}, Refusal{true, 30, 31}));

// The challenge panel has its own canvas, so the shared backdrop and close button stay hidden. The
// two displays must stand exactly at the positions the panel marks for them.
TEST_F(PanelSwitch, ChallengePanelShowsBothDisplaysWithoutTheBackdrop) {
    LoadPastTutorial();
    Tap(ui->ChallegeBtn);
    EXPECT_TRUE(panels->IsShown(6));
    EXPECT_TRUE(panels->ChallengePanelCanvas->activeSelf());
    EXPECT_FALSE(panels->PanelImage->activeSelf());
    EXPECT_FALSE(panels->Xbtn->activeSelf());
    EXPECT_TRUE(panels->PlayerDisplay->activeSelf());
    EXPECT_TRUE(panels->OpponentDisplay->activeSelf());
    EXPECT_EQ(panels->PlayerDisplay->position(), panels->ChallengePlayerDisplayPos->position());
    EXPECT_EQ(panels->OpponentDisplay->position(), panels->ChallengeOpponentDisplayPos->position());
}

// The summary is opened through the UI manager and not through the panel switch, yet AllPanelOff
// must close it too.
TEST_F(PanelSwitch, ClosingAllAlsoClosesTheLevelUpSummary) {
    LoadPastTutorial();
    ui->LvUpInfoPanelOnOff();
    ASSERT_TRUE(ui->LvUpInfoPanel->activeSelf());
    panels->AllPanelOff();
    EXPECT_FALSE(ui->LvUpInfoPanel->activeSelf());
}

// ----- Messages --------------------------------------------------------------------------------

using Messages = HudTest;

TEST_F(Messages, TextSoundAndPopUp) {
    LoadPastTutorial();
    messages->MessageOn(2);
    EXPECT_EQ(TextOf(messages->MessageText), Str(128));
    EXPECT_EQ(Played("BtnNo01Efx"), 1);
    // One frame passes before the pop-up is looked for; two seconds later it must be gone.
    Frames(1);
    EXPECT_TRUE(messages->IsShown());
    Seconds(2.0f);
    EXPECT_FALSE(messages->IsShown());

    // Auto play on and off are silent; unknown ids only replay the last text.
    messages->MessageOn(29);
    EXPECT_EQ(TextOf(messages->MessageText), Str(151) + " ON");
    messages->MessageOn(30);
    EXPECT_EQ(TextOf(messages->MessageText), Str(151) + "OFF");
    // Compares the count of all sounds played, so a sound of whatever name would fail the check.
    const std::size_t sounds = audio.played.size();
    for (int id : {0, 10, 27, 55, -3}) messages->MessageOn(id);
    EXPECT_EQ(audio.played.size(), sounds);
    EXPECT_EQ(TextOf(messages->MessageText), Str(151) + "OFF");
    // The unknown ids kept the old text, but the pop-up itself must still appear.
    Frames(1);
    EXPECT_TRUE(messages->IsShown());
}

// Joined texts read as sentences: the amount of gold stands apart from its word where the
// language writes words apart, and each refusal names what it refuses.
TEST_F(Messages, JoinedTextsReadAsSentences) {
    LoadPastTutorial();
    // Replaces the value the message looks up by this name with a fixed amount, so the expected
    // texts do not depend on a real purchase.
    messages->values["ShopManager.purchasedGold"] = [] { return std::string("440"); };
    struct Case {
        int language;
        int id;
        std::string text;
    };
    // Languages 1 and 6 put a space between the amount and the word, 0 and 2 do not. The last two
    // cases check the grade named in the refusal.
    const Case cases[] = {
        {1, 13, "440 Gold Purchased!"},
        {6, 13, "440 Or Acheté!"},
        {0, 13, "440골드 구매 완료!"},
        {2, 13, "440ゴールド 購入完了!"},
        {1, ItemManager::kMessageTopLowGrade, "Grade L shoes and coaches cannot be combined."},
        {1, 9, "Grade OO items cannot be combined."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        data->Language = c.language;
        // The texts are switched before the message is shown, so that it is put together in the
        // language of this case.
        texts->LocalizeChanged();
        messages->MessageOn(c.id);
        EXPECT_EQ(TextOf(messages->MessageText), c.text);
    }
}

// Turning effects off silences the message but must not stop its text.
TEST_F(Messages, SoundsFollowTheEffectsOption) {
    LoadPastTutorial();
    data->isEfx = 0;
    messages->MessageOn(1);
    EXPECT_EQ(TextOf(messages->MessageText), Str(127));
    EXPECT_EQ(Played("BtnNo01Efx"), 0);
}

class LevelUpMessage : public HudTest {
protected:
    // Writes the kind and its level straight into the training manager, then asks for message 8,
    // which reads them. No training takes place. The kind is an index into currentLv and must be
    // in range.
    void LevelUp(int kind, int level) {
        TrainingManager* training = TrainingManager::instance;
        training->lvUpKind = kind;
        training->currentLv[static_cast<std::size_t>(kind)] = level;
        messages->MessageOn(8);
    }
};

TEST_F(LevelUpMessage, ShowsNameLevelAndSound) {
    LoadPastTutorial();
    LevelUp(2, 7);
    // For kind 2 at level 7 the message is text 14, then " Lv.7 ", then text 133.
    EXPECT_EQ(TextOf(messages->MessageText), Str(14) + " Lv.7 " + Str(133));
    EXPECT_EQ(Played("LevelUp"), 1);
}

// A suppressed message must leave no trace: the shown count stays, the text is still empty after
// loading, and no sound is played.
TEST_F(LevelUpMessage, SilentAtLevelOne) {
    LoadPastTutorial();
    const int shown = messages->shownCount;
    LevelUp(1, 1);
    EXPECT_EQ(messages->shownCount, shown);
    EXPECT_EQ(TextOf(messages->MessageText), "");
    EXPECT_EQ(Played("LevelUp"), 0);
}

TEST_F(LevelUpMessage, SilentForTwoSecondsAfterAMatchReward) {
    LoadPastTutorial();
    StartMatch(1);
    // Sets the result by hand so that the reward can be collected without playing the match out.
    ball->matchResult = 1;
    ui->MatchResultPanelOnOff();
    ui->GetReward();
    EXPECT_GT(ui->lvUpMessageLock, 1.9f);
    const int shown = messages->shownCount;
    // The lock starts just under or at two seconds. After 1.5 seconds the message is still held
    // back; another 0.6 makes 2.1, and the same call must now show it and play its sound once.
    Seconds(1.5f);
    LevelUp(3, 5);
    EXPECT_EQ(messages->shownCount, shown);
    EXPECT_EQ(Played("LevelUp"), 0);
    Seconds(0.6f);
    LevelUp(3, 5);
    EXPECT_EQ(messages->shownCount, shown + 1);
    EXPECT_EQ(Played("LevelUp"), 1);
}

}  // namespace
}  // namespace edgeball::testing
