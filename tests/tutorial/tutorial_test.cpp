// The tutorial: the intro on a fresh profile, the typed dialogue, the how-to panel and the
// goal frame, the steps along the hit kinds, the closing talk with its gems, the skip and
// the help pages.
#include <array>
#include <string>

#include "platform/runtime/Markup.h"
#include "progression/TrainingManager.h"
#include "ui/TutorialManager.h"
#include "ui/hud_fixture.h"

namespace edgeball::testing {
namespace {

// Kind numbers index currentLv and follow the argument order of SetLevels. kFree is one past the
// kinds and is used as a value of currentTraining, not as an index. The tutorial runs the kinds in
// another order: Stroke, Block, Cut, Drive, Smash, Serve.
constexpr int kServe = 0, kBlock = 1, kCut = 2, kStroke = 3, kDrive = 4, kSmash = 5, kFree = 6;

// Tests write the profile through data first and then call LoadScene, because the start of the
// scene decides from those levels whether a talk, the goal frame or neither appears. The manager
// pointers are null until then.
class TutorialTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        data->userName = std::string("Mina");
        data->touchKind = 0;
    }

    // Fetches the instances again after each Load, since several tests load the scene repeatedly
    // as a new run on the same data. The pointers then follow whatever managers the latest load
    // put in place.
    void LoadScene() {
        Load();
        tutorial = TutorialManager::instance;
        training = TrainingManager::instance;
        messages = MessageManager::instance;
        ASSERT_NE(tutorial, nullptr);
        ASSERT_NE(training, nullptr);
    }

    // Every level in hit-kind order (Serve, Block, Cut, Stroke, Drive, Smash).
    void SetLevels(std::array<int, 6> lv, int currentTraining) {
        data->serveLv = lv[0];
        data->blockLv = lv[1];
        data->cutLv = lv[2];
        data->strokeLv = lv[3];
        data->driveLv = lv[4];
        data->smashLv = lv[5];
        data->currentTraining = currentTraining;
    }
    std::array<int, 6> Levels() const {
        return {data->serveLv, data->blockLv, data->cutLv, data->strokeLv, data->driveLv, data->smashLv};
    }

    // Credits exactly what completes the kind's level and lets the bar fill.
    void LevelUp(int kind) {
        // The cost is looked up at the kind's current level, so repeated calls climb one level
        // each. The 60 frames give the level-up time to happen before the caller checks it.
        training->CreditExp(kind, training->lvExp[static_cast<std::size_t>(training->currentLv[kind])]);
        Frames(60);
    }

    // A missing node counts as hidden, and so does an active node under an inactive parent.
    static bool Shown(const Node* node) { return node != nullptr && node->activeInHierarchy(); }

    // Taps the dialogue box until it closes (a tap completes a typed line, the next moves on).
    void ReadToTheEnd() {
        // The limit of 100 taps stops a box that does not close from hanging the test; the
        // assertion then reports it. With the box already closed this does nothing, which lets
        // callers use it at any step.
        for (int i = 0; i < 100 && Shown(tutorial->CoachTutorialPanel); ++i) Tap(tutorial->CoachTutorialPanel);
        ASSERT_FALSE(Shown(tutorial->CoachTutorialPanel));
    }

    // What is on screen so far, as opposed to m_Text, which holds the full line from the start.
    std::string Typed() const { return TextOf(tutorial->CoachText); }

    TutorialManager* tutorial = nullptr;
    TrainingManager* training = nullptr;
};

// --- Intro and typing ------------------------------------------------------------------------

TEST_F(TutorialTest, FreshProfilePlaysTheIntroWithThePlayersName) {
    LoadScene();
    EXPECT_TRUE(Shown(tutorial->CoachTutorialPanel));
    EXPECT_EQ(tutorial->m_Text, Str(268) + " Mina!");
    EXPECT_EQ(tutorial->currentCoachTutorial, 1);
    EXPECT_TRUE(tutorial->isTyping);
    EXPECT_FALSE(Shown(tutorial->TutorialGoalFrame));
    EXPECT_FALSE(Shown(ui->BottomBtns));
    EXPECT_GE(Played("Dialogue"), 1);
}

TEST_F(TutorialTest, LinesGrowOneCharacterEveryTwentiethOfASecond) {
    LoadScene();
    const std::string line = tutorial->m_Text;
    Seconds(0.5f);
    const std::size_t shown = Utf8Length(Typed());
    // Half a second at 0.05 s per character allows ten; the lower bound leaves two for frame
    // timing.
    EXPECT_GE(shown, 8u);
    EXPECT_LE(shown, 10u);
    EXPECT_EQ(line.rfind(Typed(), 0), 0u) << "the typed text is the start of the line";
    Seconds(0.05f * static_cast<float>(Utf8Length(line)));
    EXPECT_EQ(Typed(), line);
    EXPECT_FALSE(tutorial->isTyping);
    EXPECT_EQ(tutorial->currentCoachTutorial, 1) << "the line waits for a tap";
}

TEST_F(TutorialTest, TypingNeverCutsACharacterInHalf) {
    data->Language = 0;
    texts->LocalizeChanged();
    LoadScene();
    const std::string line = tutorial->m_Text;
    ASSERT_GT(line.size(), Utf8Length(line)) << "the line has characters of several bytes";
    // Checked frame by frame, since a cut character could be whole again one step later. Cutting
    // the line to the number of characters shown must give back exactly the shown bytes.
    for (int frame = 0; frame < 120 && tutorial->isTyping; ++frame) {
        Frames(1);
        const std::string typed = Typed();
        ASSERT_EQ(TruncateUtf8(line, Utf8Length(typed)), typed);
    }
    EXPECT_EQ(Typed(), line);
}

TEST_F(TutorialTest, ATapWhileTypingCompletesTheLineAndTheNextTapMovesOn) {
    LoadScene();
    // About four characters' worth of time, so the line is still growing when the tap comes.
    Seconds(0.2f);
    ASSERT_TRUE(tutorial->isTyping);
    Tap(tutorial->CoachTutorialPanel);
    EXPECT_EQ(Typed(), Str(268) + " Mina!");
    EXPECT_FALSE(tutorial->isTyping);
    EXPECT_EQ(tutorial->currentCoachTutorial, 1);
    Tap(tutorial->CoachTutorialPanel);
    EXPECT_EQ(tutorial->m_Text, Str(269));
    EXPECT_EQ(tutorial->currentCoachTutorial, 2);
    EXPECT_TRUE(tutorial->isTyping);
}

TEST_F(TutorialTest, ALanguageChangeRestartsTheIntroInTheNewLanguage) {
    LoadScene();
    Tap(tutorial->CoachTutorialPanel);
    Tap(tutorial->CoachTutorialPanel);
    ASSERT_EQ(tutorial->currentCoachTutorial, 2);
    data->Language = 2;
    texts->LocalizeChanged();
    world->operations.Call("TutorialManager.TutorialTextOnStart");
    EXPECT_EQ(tutorial->m_Text, Str(268) + " Mina!");
    EXPECT_EQ(tutorial->currentCoachTutorial, 1);
    Seconds(0.05f * static_cast<float>(Utf8Length(tutorial->m_Text) + 2));
    EXPECT_EQ(Typed(), tutorial->m_Text);
}

// --- End of a block: how-to panel and goal frame --------------------------------------------

TEST_F(TutorialTest, TheIntroEndsAtItsMarkerWithTheHowToPanelThenTheGoalFrame) {
    LoadScene();
    // The marker is consumed without being typed, so the index ends one past it. The how-to panel
    // comes first, and the goal frame waits for its OK button.
    ReadToTheEnd();
    EXPECT_EQ(tutorial->currentCoachTutorial, 6) << "line 5 is the marker";
    EXPECT_NE(Typed(), "@");
    EXPECT_TRUE(Shown(tutorial->TutorialPanel));
    EXPECT_EQ(TextOf(tutorial->TutorialInfoText01), Str(296) + "\n" + Str(298));
    EXPECT_EQ(TextOf(tutorial->TutorialInfoText02), Str(462) + "\n" + Str(463));
    EXPECT_EQ(TextOf(tutorial->TutorialOkBtnText), Str(326));
    EXPECT_FALSE(Shown(tutorial->TutorialGoalFrame));

    Tap(world->FindNode("TutorialOkBtn"));
    EXPECT_FALSE(Shown(tutorial->TutorialPanel));
    EXPECT_TRUE(Shown(tutorial->TutorialGoalFrame));
    EXPECT_EQ(TextOf(tutorial->TutorialGoalText), Str(318) + " (1/6)\n" + Str(319));

    // The how-to button of the goal frame opens it again.
    Tap(world->FindNode("HowToBtn"));
    EXPECT_TRUE(Shown(tutorial->TutorialPanel));
}

TEST_F(TutorialTest, HowToAndGoalTextsFollowTheStepAndTheInputScheme) {
    struct Case {
        int training;
        int touchKind;
        std::string info;
        std::string goal;
    };
    const std::string g0 = Str(318);
    // The input scheme swaps the leading lines and keeps the shared ones: Stroke has 296 or 297
    // before 298, and Serve has 311 to 313 or 390 to 392 before 314 to 316. Goals depend on the
    // step alone, as the two Serve rows show.
    const Case cases[] = {
        {kStroke, 1, Str(297) + "\n" + Str(298), g0 + " (1/6)\n" + Str(319)},
        {kBlock, 0, Str(299) + "\n" + Str(301), g0 + " (2/6)\n" + Str(320)},
        {kCut, 1, Str(303) + "\n" + Str(304), g0 + " (3/6)\n" + Str(321)},
        {kDrive, 0, Str(305) + "\n" + Str(307), g0 + " (4/6)\n" + Str(322)},
        {kSmash, 1, Str(309) + "\n" + Str(310), g0 + " (5/6)\n" + Str(323)},
        {kServe, 0, Str(311) + "\n" + Str(312) + "\n" + Str(313) + "\n" + Str(314) + "\n" + Str(315) + "\n" + Str(316),
         g0 + " (6/6)\n" + Str(324)},
        {kServe, 1, Str(390) + "\n" + Str(391) + "\n" + Str(392) + "\n" + Str(314) + "\n" + Str(315) + "\n" + Str(316),
         g0 + " (6/6)\n" + Str(324)},
    };
    // Stroke at 4 puts the start past the intro. After that the loop changes just currentTraining
    // and touchKind, as UpdateTutorialPanelText reads those on each call.
    SetLevels({1, 1, 1, 4, 1, 1}, kBlock);
    LoadScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "training " << c.training << " touch " << c.touchKind);
        data->currentTraining = c.training;
        data->touchKind = c.touchKind;
        tutorial->UpdateTutorialPanelText();
        EXPECT_EQ(TextOf(tutorial->TutorialInfoText01), c.info);
        EXPECT_EQ(TextOf(tutorial->TutorialGoalText), c.goal);
    }
    // Free training keeps the last texts.
    data->currentTraining = kFree;
    tutorial->UpdateTutorialPanelText();
    EXPECT_EQ(TextOf(tutorial->TutorialGoalText), cases[6].goal);
}

TEST_F(TutorialTest, AStartMidTutorialShowsTheGoalFrameWithoutTalk) {
    // Stroke is done and Block is under way, so the start resumes at step 2 of 6.
    SetLevels({1, 2, 1, 4, 1, 1}, kBlock);
    LoadScene();
    EXPECT_FALSE(Shown(tutorial->CoachTutorialPanel));
    EXPECT_TRUE(Shown(tutorial->TutorialGoalFrame));
    EXPECT_EQ(TextOf(tutorial->TutorialGoalText), Str(318) + " (2/6)\n" + Str(320));
    EXPECT_EQ(TextOf(tutorial->SkipTutorialPanelBtnText02), Str(473));
}

// --- Steps -----------------------------------------------------------------------------------

TEST_F(TutorialTest, StrokeReachingTheTutorialLevelStartsTheBlockTalk) {
    SetLevels({1, 1, 1, 3, 1, 1}, kStroke);
    LoadScene();
    // Set to false so that the later check proves the step hands the serve back to the player.
    game->isPlayerServe = false;
    LevelUp(kStroke);
    ASSERT_EQ(static_cast<int>(data->strokeLv), 4);
    EXPECT_EQ(static_cast<int>(data->currentTraining), kBlock);
    EXPECT_TRUE(game->isPlayerServe);
    EXPECT_EQ(game->currentGameNumber, 1);
    EXPECT_TRUE(Shown(tutorial->CoachTutorialPanel));
    EXPECT_EQ(tutorial->m_Text, Str(274));
    ReadToTheEnd();
    EXPECT_EQ(tutorial->currentCoachTutorial, 9);
    EXPECT_TRUE(Shown(tutorial->TutorialPanel));
    EXPECT_EQ(TextOf(tutorial->TutorialGoalText), Str(318) + " (2/6)\n" + Str(320));
}

TEST_F(TutorialTest, EachStepHandsOverToTheNextKindInTheChain) {
    struct Case {
        std::array<int, 6> levels;   // before the level-up
        int kind;                    // the kind that levels up
        int line;                    // first line of the talk
        int nextTraining;
    };
    const Case cases[] = {
        {{1, 3, 1, 4, 1, 1}, kBlock, 9, kCut},
        {{1, 4, 3, 4, 1, 1}, kCut, 12, kDrive},
        {{1, 4, 4, 4, 3, 1}, kDrive, 15, kSmash},
        {{1, 4, 4, 4, 4, 3}, kSmash, 18, kServe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SetLevels(c.levels, c.kind);
        LoadScene();
        LevelUp(c.kind);
        EXPECT_EQ(static_cast<int>(data->currentTraining), c.nextTraining);
        EXPECT_EQ(tutorial->currentCoachTutorial, c.line + 1);
        EXPECT_EQ(tutorial->m_Text, Str(268 + c.line));
    }
}

TEST_F(TutorialTest, ALevelUpOutsideTheChainMovesNothing) {
    SetLevels({1, 2, 1, 4, 1, 1}, kBlock);
    LoadScene();
    LevelUp(kCut);   // Cut 1 to 2 while Block is still training
    EXPECT_EQ(static_cast<int>(data->cutLv), 2);
    EXPECT_EQ(static_cast<int>(data->currentTraining), kBlock);
    EXPECT_FALSE(Shown(tutorial->CoachTutorialPanel));
}

TEST_F(TutorialTest, KindsSetUpAtLevelOneDoNotCountAsSteps) {
    // Serve at the tutorial level with kinds still stored at 0: their first-frame level 1
    // is no level-up of the tutorial, so no closing talk starts.
    SetLevels({4, 0, 0, 4, 0, 0}, kFree);
    LoadScene();
    // The first frames raise the stored zeros to level 1, which the assertion confirms before the
    // absence of a talk means anything.
    Frames(2);
    ASSERT_EQ(static_cast<int>(data->blockLv), 1);
    EXPECT_FALSE(Shown(tutorial->CoachTutorialPanel));
    EXPECT_EQ(static_cast<int>(data->gem), 0);
}

// --- Closing talk ------------------------------------------------------------------------------

TEST_F(TutorialTest, TheClosingTalkPaysTheGemsOnceAndOpensTheGame) {
    data->gem = 7;
    // Serve is the last step, so one level-up completes the tutorial. Starting from 7 gems shows
    // that the 100 are added and do not replace the balance.
    SetLevels({3, 4, 4, 4, 4, 4}, kServe);
    LoadScene();
    ASSERT_FALSE(Shown(ui->BottomBtns));
    LevelUp(kServe);
    ASSERT_EQ(static_cast<int>(data->serveLv), 4);
    EXPECT_EQ(tutorial->m_Text, Str(289));
    EXPECT_EQ(static_cast<int>(data->gem), 7) << "the gems come at the end of the talk";
    EXPECT_FALSE(Shown(world->FindNode("DialogueSkipBtn"))) << "the tutorial is already done";

    ReadToTheEnd();
    EXPECT_EQ(static_cast<int>(data->gem), 107);
    EXPECT_EQ(messages->lastMessageKind, 45);
    EXPECT_EQ(TextOf(messages->MessageText), Str(325));
    EXPECT_EQ(static_cast<int>(data->currentTraining), kFree);
    EXPECT_TRUE(Shown(ui->BottomBtns));
    EXPECT_TRUE(Shown(ui->ChallegeBtn));
    EXPECT_FALSE(Shown(tutorial->TutorialGoalFrame));
    EXPECT_FALSE(Shown(tutorial->TutorialPanel));

    // Later level-ups pass the tutorial level: no second talk, no second payment.
    LevelUp(kStroke);
    LevelUp(kServe);
    EXPECT_FALSE(Shown(tutorial->CoachTutorialPanel));
    EXPECT_EQ(static_cast<int>(data->gem), 107);
}

TEST_F(TutorialTest, ServePassingTheTutorialLevelDuringTheClosingTalkStillEndsTheTutorial) {
    SetLevels({3, 4, 4, 4, 4, 4}, kServe);
    LoadScene();
    LevelUp(kServe);
    ASSERT_TRUE(Shown(tutorial->CoachTutorialPanel));
    // Serve goes from 4 to 5 before the talk ends, so the payout must not depend on Serve standing
    // exactly at the tutorial level.
    LevelUp(kServe);   // the player keeps serving while the coach talks
    ASSERT_EQ(static_cast<int>(data->serveLv), 5);
    ReadToTheEnd();
    EXPECT_EQ(static_cast<int>(data->gem), 100);
    EXPECT_EQ(static_cast<int>(data->currentTraining), kFree);
    EXPECT_TRUE(Shown(ui->BottomBtns));
}

// The game ends during the closing talk (after its first line, or twice in a row): the next
// start tells the talk again, and its end pays the gems once and opens the game.
TEST_F(TutorialTest, TheClosingTalkPaysOnceAfterTheGameEndedDuringIt) {
    for (int quits : {1, 2}) {
        SCOPED_TRACE(quits);
        // Both rounds share one profile, so the balance, tutorialRewardDue and the levels are put
        // back before each.
        data->gem = 7;
        data->tutorialRewardDue = 0;
        SetLevels({3, 4, 4, 4, 4, 4}, kServe);
        LoadScene();
        LevelUp(kServe);
        ASSERT_TRUE(Shown(tutorial->CoachTutorialPanel));
        Tap(tutorial->CoachTutorialPanel);
        for (int q = 0; q < quits; ++q) {
            // The levels are not reset here: Serve is stored at 4 and the gems are still unpaid,
            // so the talk must come back from its first line.
            LoadScene();   // a new run on the same profile
            EXPECT_TRUE(Shown(tutorial->CoachTutorialPanel));
            EXPECT_EQ(tutorial->m_Text, Str(289)) << "the talk starts over";
            EXPECT_EQ(static_cast<int>(data->gem), 7);
        }
        ReadToTheEnd();
        EXPECT_EQ(static_cast<int>(data->gem), 107);
        EXPECT_EQ(messages->lastMessageKind, 45);
        EXPECT_EQ(static_cast<int>(data->currentTraining), kFree);
        EXPECT_TRUE(Shown(ui->BottomBtns));

        // One more run after the payment checks that the paid state is kept too, so a restart
        // neither repeats the talk nor pays again.
        LoadScene();
        EXPECT_FALSE(Shown(tutorial->CoachTutorialPanel));
        EXPECT_EQ(static_cast<int>(data->gem), 107);
    }
}

// --- Skip --------------------------------------------------------------------------------------

TEST_F(TutorialTest, SkipRaisesEveryKindToTheTutorialLevelWithoutGems) {
    struct Case {
        const char* step;
        std::array<int, 6> levels;
        int training;
    };
    const Case cases[] = {{"intro", {1, 0, 0, 1, 0, 0}, kStroke},
                          {"block step", {1, 2, 1, 4, 1, 1}, kBlock},
                          {"serve step", {2, 4, 4, 4, 4, 4}, kServe}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        data->gem = 3;
        SetLevels(c.levels, c.training);
        LoadScene();
        // In the intro case this reads the talk, and the how-to panel then has to be closed to
        // reach the goal frame. A start mid-tutorial opens no talk, so there both steps do
        // nothing.
        ReadToTheEnd();
        if (Shown(tutorial->TutorialPanel)) Tap(world->FindNode("TutorialOkBtn"));
        Tap(world->FindNode("GoalSkipBtn"));
        ASSERT_TRUE(Shown(tutorial->SkipTutorialPanel));
        EXPECT_EQ(TextOf(tutorial->SkipTutorialInfoText), Str(474));
        Tap(world->FindNode("SkipBtn"));

        EXPECT_EQ(Levels(), (std::array<int, 6>{4, 4, 4, 4, 4, 4}));
        // TrainingManager keeps its own levels beside the stored ones, and the skip has to raise
        // both.
        for (int k = 0; k < 6; ++k) EXPECT_EQ(training->currentLv[k], 4) << k;
        EXPECT_EQ(static_cast<int>(data->gem), 3);
        EXPECT_NE(messages->lastMessageKind, 45);
        EXPECT_EQ(static_cast<int>(data->currentTraining), kFree);
        EXPECT_FALSE(Shown(tutorial->SkipTutorialPanel));
        EXPECT_FALSE(Shown(tutorial->TutorialGoalFrame));
        EXPECT_FALSE(Shown(tutorial->CoachTutorialPanel));
        EXPECT_TRUE(Shown(ui->BottomBtns));

        // The next level-up leaves the tutorial alone.
        LevelUp(kDrive);
        EXPECT_FALSE(Shown(tutorial->CoachTutorialPanel));
        EXPECT_EQ(static_cast<int>(data->gem), 3);
    }
}

TEST_F(TutorialTest, SkipFromTheDialogueBoxAndTheWayBack) {
    LoadScene();
    Tap(world->FindNode("DialogueSkipBtn"));
    ASSERT_TRUE(Shown(tutorial->SkipTutorialPanel));
    EXPECT_EQ(tutorial->currentCoachTutorial, 1) << "the skip button is not a tap on the line";
    Tap(world->FindNode("NoSkipBtn"));
    EXPECT_FALSE(Shown(tutorial->SkipTutorialPanel));
    EXPECT_TRUE(Shown(tutorial->CoachTutorialPanel));
    EXPECT_EQ(static_cast<int>(data->strokeLv), 1);

    // The skip now goes through with the dialogue still open, so it must also close the box and
    // stop the typing.
    Tap(world->FindNode("DialogueSkipBtn"));
    Tap(world->FindNode("SkipBtn"));
    EXPECT_FALSE(Shown(tutorial->CoachTutorialPanel));
    EXPECT_FALSE(tutorial->isTyping);
    EXPECT_EQ(static_cast<int>(data->serveLv), 4);
}

TEST_F(TutorialTest, SkipKeepsALevelAlreadyPastTheTutorialLevel) {
    SetLevels({1, 2, 1, 6, 1, 1}, kBlock);
    LoadScene();
    // Called by name, without the confirmation panel. Levels below 4 rise to 4 and Stroke stays at
    // 6, in the profile and in currentLv.
    world->operations.Call("TutorialManager.SkipTutorialBtn");
    EXPECT_EQ(Levels(), (std::array<int, 6>{4, 4, 4, 6, 4, 4}));
    EXPECT_EQ(training->currentLv[kStroke], 6);
}

TEST_F(TutorialTest, SkipDoesNothingOnceTheTutorialIsOver) {
    // Training is set to Stroke because a skip that ran would change it to free training;
    // unchanged, it shows that the call did nothing.
    SetLevels({4, 4, 4, 4, 4, 4}, kStroke);
    LoadScene();
    world->operations.Call("TutorialManager.SkipTutorialBtn");
    EXPECT_EQ(static_cast<int>(data->currentTraining), kStroke);
}

// --- Help --------------------------------------------------------------------------------------

TEST_F(TutorialTest, HelpPanelSwitchesPagesAndMarksThePageButton) {
    SetLevels({4, 4, 4, 4, 4, 4}, kFree);
    LoadScene();
    ASSERT_TRUE(Shown(ui->HelpBtn));
    Tap(ui->HelpBtn);
    ASSERT_TRUE(Shown(tutorial->GameHelpPanel));
    EXPECT_EQ(TextOf(tutorial->GameHelpBtn01Text), Str(327));
    EXPECT_EQ(TextOf(tutorial->GameHelpBtn02Text), Str(382));
    EXPECT_EQ(TextOf(tutorial->GameHelpBtn03Text), Str(372));

    struct Page {
        int button;
        std::string starts;
        std::string ends;
    };
    // Page 0 comes last, so its tap is a real change from page 2, whatever page the panel opened
    // with. The entries are not in numeric order: page 0 starts at 336 and ends at 335.
    const Page pages[] = {{1, Str(352) + "\n" + Str(353), Str(370) + "\n" + Str(371)},
                          {2, Str(373) + "\n" + Str(374) + "\n\n" + Str(375), Str(381)},
                          {0, Str(336) + "\n" + Str(337) + "\n" + Str(338) + "\n\n" + Str(339), Str(335)}};
    for (const Page& p : pages) {
        SCOPED_TRACE(p.button);
        Tap(tutorial->GameHelpBtnImage[static_cast<std::size_t>(p.button)]);
        EXPECT_EQ(tutorial->gameHelpNum, p.button);
        const std::string text = TextOf(tutorial->GameHelpText);
        EXPECT_EQ(text.rfind(p.starts, 0), 0u);
        EXPECT_EQ(text.substr(text.size() - p.ends.size()), p.ends);
        for (int k = 0; k < 3; ++k) {
            const Node* b = tutorial->GameHelpBtnImage[static_cast<std::size_t>(k)];
            EXPECT_EQ(b->image->sprite, k == p.button ? "BtnYellow" : "BtnWhite") << k;
        }
    }
    Tap(world->FindNode("GameHelpCloseBtn"));
    EXPECT_FALSE(Shown(tutorial->GameHelpPanel));
}

TEST_F(TutorialTest, HelpControlsPageShowsTheMouseVariantsWithMouseControl) {
    const std::string touch = TutorialManager::GameHelpPageText(0, false);
    const std::string mouse = TutorialManager::GameHelpPageText(0, true);
    struct Variant {
        int touchEntry;
        int mouseEntry;
    };
    const Variant variants[] = {{337, 395}, {340, 396}, {343, 397}, {346, 398},
                                {350, 399}, {329, 390}, {330, 391}, {331, 392}};
    for (auto [touchEntry, mouseEntry] : variants) {
        SCOPED_TRACE(touchEntry);
        // The line break ties the match to the end of an entry, so a longer entry that merely
        // begins with the same words does not count.
        EXPECT_NE(touch.find(Str(touchEntry) + "\n"), std::string::npos);
        EXPECT_EQ(mouse.find(Str(touchEntry) + "\n"), std::string::npos);
        EXPECT_NE(mouse.find(Str(mouseEntry)), std::string::npos);
    }
    // Page 1 has no control-dependent text, and a number past the three pages gives an empty text.
    EXPECT_EQ(TutorialManager::GameHelpPageText(1, true), TutorialManager::GameHelpPageText(1, false));
    EXPECT_EQ(TutorialManager::GameHelpPageText(3, false), "");
}

TEST_F(TutorialTest, TheTutorialLevelComesFromTheTutorial) {
    EXPECT_EQ(TrainingManager::TutorialMaxLv(), 4);
    LoadScene();
    // Changing the manager's field shows in the next call, so TutorialMaxLv reads it each time
    // rather than holding a constant.
    tutorial->tutorialMaxLv = 5;
    EXPECT_EQ(TrainingManager::TutorialMaxLv(), 5);
}

}  // namespace
}  // namespace edgeball::testing
