// The main screen's HUD: labels, the challenge cool-down, counters, training bars, the
// coach comment, the level-up summary with the one-time review request, banner layouts.
#include <ostream>
#include <set>

#include "equipment/ItemManager.h"
#include "progression/TrainingManager.h"
#include "rally/RaketControll.h"
#include "ui/hud_fixture.h"

namespace edgeball::testing {
namespace {

using HudLabels = HudTest;

TEST_F(HudLabels, ButtonLabelsComeFromTheirEntries) {
    LoadPastTutorial();
    // The position in this table is the index in BtnText and the value is the text entry. The two
    // do not run in step: index 2 uses entry 3 and index 3 uses entry 2, so a new button needs its
    // own value here.
    constexpr int kEntries[16] = {0, 1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 200, 201, 196, 197, 383};
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TextOf(ui->BtnText[static_cast<std::size_t>(i)]), Str(kEntries[i]));
    }
    EXPECT_EQ(TextOf(ui->DeuceTextObj), Str(190));
    EXPECT_EQ(TextOf(ui->GamePointTextObj), Str(191));
    EXPECT_EQ(TextOf(ui->StartTextObj), Str(199));
}

// The double-speed button says whether double speed is on, and lights up while it is.
TEST_F(HudLabels, DoubleSpeedShowsItsState) {
    LoadPastTutorial();
    Node* state = ui->TimeScaleStateText;
    ASSERT_NE(state, nullptr);
    // The colour right after loading serves as the reference for "off", so no colour value is
    // fixed in the test.
    const Color off = state->parent()->image->color;
    EXPECT_EQ(TextOf(state), Str(459));
    // Each round presses the button once, and the third round shows that double speed can be
    // switched on again after it was off.
    for (bool fast : {true, false, true}) {
        SCOPED_TRACE(fast);
        game->TimeScaleBtn();
        Frames(1);
        EXPECT_EQ(TextOf(state), Str(fast ? 458 : 459));
        EXPECT_EQ(state->parent()->image->color == off, !fast);
    }
    EXPECT_EQ(TextOf(ui->BtnText[15]), Str(383));
}

TEST_F(HudLabels, ChallengeCoolDownShowsSecondsModuloAMinuteThenTheLabel) {
    // Set before the scene loads, so that the cool-down is already running when the labels are
    // first written.
    data->challengeRemainTime = 75;
    LoadPastTutorial();
    // Start keeps the label the routine owns while a cool-down runs.
    EXPECT_NE(TextOf(ui->BtnText[6]), Str(6));
    Seconds(1.0f);
    EXPECT_EQ(static_cast<int>(data->challengeRemainTime), 74);
    // 75 - 1 leaves 74 seconds, and 74 modulo 60 is 14. The minutes are not shown.
    EXPECT_EQ(TextOf(ui->BtnText[6]), "14" + Str(156));
    Seconds(14.0f);
    EXPECT_EQ(TextOf(ui->BtnText[6]), "0" + Str(156));  // 60 seconds remain
    // 60 modulo 60 is 0, so the button reads zero with a whole minute to go. Only when the
    // remaining time itself reaches 0 does the normal label return.
    Seconds(60.0f);
    EXPECT_EQ(static_cast<int>(data->challengeRemainTime), 0);
    EXPECT_EQ(TextOf(ui->BtnText[6]), Str(6));
}

TEST_F(HudLabels, MainButtonsStayHiddenDuringTheTutorial) {
    Load();  // a fresh profile: Serve level 1
    for (Node* button : {ui->BottomBtns, ui->HelpBtn, ui->AchieveBtn, ui->DailyRewardBtn, ui->AdsPanelBtn,
                         ui->ChallegeBtn, ui->GoldShopBtn, ui->GemShopBtn}) {
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->activeSelf()) << button->name;
    }
    data->serveLv = 4;
    // The new level is applied by calling IconsOn, so the buttons appear without loading the scene
    // again.
    ui->IconsOn();
    EXPECT_TRUE(ui->BottomBtns->activeSelf());
    EXPECT_TRUE(ui->ChallegeBtn->activeSelf());
}

TEST_F(HudLabels, CountersAndAutoTimer) {
    data->gold = 123456789.0;
    data->gem = 5400;
    LoadPastTutorial();
    data->adsAutoTouchRemainTime = 245;   // set after the start: the cool-down routine steps at once
    Frames(1);
    // Amounts are cut into groups of four digits and the two highest groups are shown: 123456789
    // splits into 1, 2345 and 6789, which gives 1B and 2,345A, and the last group is dropped.
    EXPECT_EQ(TextOf(ui->GoldText), "1B 2,345A");
    EXPECT_EQ(TextOf(ui->GemText), "5,400");
    // 245 seconds are 4 minutes and 5 seconds, with the seconds padded to two digits.
    EXPECT_EQ(TextOf(ui->AutoBtnText), "4:05");

    // With a package the button reads AUTO in the lobby and keeps its text in a match.
    data->packageItemLv = 1;
    Frames(1);
    EXPECT_EQ(TextOf(ui->AutoBtnText), Str(11));
    // A text the HUD would not write itself, so if a frame in the match touched the label, the
    // check below would see it.
    ui->AutoBtnText->text->text = "kept";
    StartMatch(1);
    Frames(1);
    EXPECT_EQ(TextOf(ui->AutoBtnText), "kept");
}

TEST_F(HudLabels, RecoveryButtonsShowTheirCounts) {
    data->recoveryHpItem = 1234;
    LoadPastTutorial();
    Frames(1);
    EXPECT_TRUE(ui->RecoverHpBtn->activeSelf());
    EXPECT_EQ(TextOf(ui->RecoverHpNumText), "x1,234");
    // Only the first counter was filled, so the other button stays hidden.
    EXPECT_FALSE(ui->RecoverMentalBtn->activeSelf());
}

TEST_F(HudLabels, FullBarShowsMaxInYellow) {
    data->currentTraining = 3;
    LoadPastTutorial();
    const TrainingManager* training = TrainingManager::instance;
    ASSERT_NE(training, nullptr);
    // The need is read from the training table instead of being written here, but the text below
    // still expects it to be 3: one point less reads "2 / 3".
    const double need = training->lvExp[1];
    data->strokeExp = need - 1.0;
    Frames(1);
    EXPECT_EQ(TextOf(ui->TrainingExpText), "2 / 3");
    EXPECT_EQ(ui->TrainingExpSliderFillImage->color, ui->ExpOriginalColor);
    data->strokeExp = need;
    // The bar is updated directly, so no frame runs between filling it and reading it. At exactly
    // the needed experience the numbers give way to the text of entry 384 and the fill changes
    // colour.
    ui->UpdateExpSlider();
    EXPECT_EQ(TextOf(ui->TrainingExpText), Str(384));
    EXPECT_EQ(ui->TrainingExpSliderFillImage->color, ui->ExpMaxLvColor);
}

TEST_F(HudLabels, FreeTrainingShowsSixBarsAndHidesTheSingleOne) {
    data->currentTraining = 6;
    LoadPastTutorial();
    Frames(1);
    EXPECT_TRUE(ui->FreeTraningSlider->activeSelf());
    EXPECT_FALSE(ui->TraningSlider->activeSelf());
    EXPECT_EQ(TextOf(ui->TrainingKindText), "");
    // Level 4 is the serve level that LoadPastTutorial sets, so this bar changes with that helper.
    EXPECT_EQ(TextOf(ui->ExpNameText[0]), Str(12) + " Lv.4");
}

TEST_F(HudLabels, RewardNumbersFadeOutsideAMatch) {
    LoadPastTutorial();
    UIManager::ShowRewardNumber(ui->TrainingGoldRewardText, "+5");
    // The two waits add up: 0.4 seconds in, the number is still nearly opaque, and after 1.4
    // seconds its alpha is exactly zero.
    Seconds(0.4f);
    EXPECT_GT(ui->TrainingGoldRewardText->text->color.a, 0.8f);  // nearly opaque for half a second
    Seconds(1.0f);
    EXPECT_EQ(ui->TrainingGoldRewardText->text->color.a, 0.0f);
}

// ----- Score bar and flags ---------------------------------------------------------------------

struct FlagCase {
    int opponent;
    std::string flag;   // "" keeps the previous picture
};

// Readable case names in test listings.
void PrintTo(const FlagCase& c, std::ostream* out) {
    *out << "opponent " << c.opponent << " -> " << (c.flag.empty() ? "unchanged" : c.flag);
}

// Each case loads the scene and starts its own match, so no picture is left over from an earlier
// opponent.
class OpponentFlags : public HudTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(OpponentFlags, ByOpponentNumber) {
    LoadPastTutorial();
    StartMatch(GetParam().opponent);
    // The marker takes the place of the picture the match start may have set. If UpdateScore picks
    // a flag the marker is replaced, and if it has none for this opponent the marker stays, which
    // is what an empty flag in the case stands for.
    ui->OpponentFlagImage->image->sprite = "before";
    ui->UpdateScore();
    EXPECT_EQ(ui->OpponentFlagImage->image->sprite, GetParam().flag.empty() ? "before" : GetParam().flag);
}

// The cases sit on both sides of a change: 10 still has flag_9 while 11 has flag_1. From 11 to 20
// the listed flags are the opponent's number less ten, so 15 gives flag_5 and 20 gives flag_10.
// The cases for 35 and 60 keep the previous picture.
INSTANTIATE_TEST_SUITE_P(HudScoreBar, OpponentFlags,
                         ::testing::Values(FlagCase{1, "flag_9"}, FlagCase{10, "flag_9"}, FlagCase{11, "flag_1"},
                                           FlagCase{15, "flag_5"}, FlagCase{20, "flag_10"}, FlagCase{25, "flag_2"},
                                           FlagCase{35, ""}, FlagCase{60, ""}));

// ----- Coach comment -------------------------------------------------------------------------

struct CoachCase {
    // num is what CoachTipOn receives; first and second are the text entries of its two wordings.
    int num;
    int first, second;
};

void PrintTo(const CoachCase& c, std::ostream* out) {
    *out << "comment " << c.num << " -> " << c.first << " or " << c.second;
}

class CoachComments : public HudTest, public ::testing::WithParamInterface<CoachCase> {};

TEST_P(CoachComments, PickOneOfTheTwoWordings) {
    LoadPastTutorial();
    StartMatch(1);
    const CoachCase c = GetParam();
    std::set<std::string> seen;
    // The wording is drawn at random, so the call is repeated until both have surely been seen:
    // with even odds, 40 draws miss one of them about twice in a million million runs. Comparing
    // whole sets also fails on any third text.
    for (int i = 0; i < 40; ++i) {
        ui->CoachTipOn(c.num);
        seen.insert(TextOf(ui->CoachTipText));
    }
    EXPECT_EQ(seen, (std::set<std::string>{Str(c.first), Str(c.second)}));
    EXPECT_TRUE(ui->CoachTip->activeSelf());
}

// The two entries of a comment are not always neighbours: comment 8 uses 180 and 182 while comment
// 9 uses 181 and 183.
INSTANTIATE_TEST_SUITE_P(HudCoach, CoachComments,
                         ::testing::Values(CoachCase{1, 166, 167}, CoachCase{5, 174, 175}, CoachCase{8, 180, 182},
                                           CoachCase{9, 181, 183}, CoachCase{10, 184, 185}, CoachCase{11, 186, 187}));

TEST_F(HudLabels, CoachStaysQuietOutsideAMatchAndForZero) {
    LoadPastTutorial();
    // The same kind of call that opens the bubble in a match must do nothing in the lobby.
    ui->CoachTipOn(3);
    EXPECT_FALSE(ui->CoachTip->activeSelf());
    StartMatch(1);
    ui->CoachTipOn(0);
    EXPECT_FALSE(ui->CoachTip->activeSelf());
    ui->CoachTipOn(12);  // outside the table: shown, text unchanged
    EXPECT_TRUE(ui->CoachTip->activeSelf());
    // No comment has been given yet in this match, so the unchanged text is still empty.
    EXPECT_EQ(TextOf(ui->CoachTipText), "");
}

// A reason without a comment of its own opens the bubble with nothing in it: bubble and coach
// stay clear until the first comment, which shows them.
TEST_F(HudLabels, AnEmptyBubbleStaysClearUntilTheCoachSpeaks) {
    LoadPastTutorial();
    StartMatch(1);
    ui->CoachTipOn(14);
    Frames(1);
    // Active and visible are different things here: the bubble is switched on, but bubble and
    // coach are drawn with zero alpha until there is a text.
    EXPECT_TRUE(ui->CoachTip->activeSelf());
    EXPECT_EQ(ui->CoachTip->image->color.a, 0.0f);
    EXPECT_EQ(ui->CoachTipImage->image->color.a, 0.0f);
    ui->CoachTipOn(1);
    Frames(1);
    EXPECT_GT(ui->CoachTip->image->color.a, 0.9f);
    EXPECT_EQ(ui->CoachTipImage->image->color.a, 1.0f);
    ui->CoachTipOn(14);  // the last comment stays and so does the bubble
    Frames(1);
    EXPECT_GT(ui->CoachTip->image->color.a, 0.9f);
}

// ----- Level-up summary and review request -------------------------------------------------------

class ReviewRequest : public HudTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReviewRequest, OnlyOnceAndOnlyAtTheThirdOpponent) {
    const int maxOpponent = GetParam();
    data->maxOpponent = maxOpponent;
    LoadPastTutorial();
    // The second round repeats the same steps with the same opponent count, to show that the
    // request does not come back.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ui->LvUpInfoPanelOnOff();
        ASSERT_TRUE(ui->LvUpInfoPanel->activeSelf());
        // The same call closes the summary, and closing it is what may bring up the review
        // request.
        ui->LvUpInfoPanelOnOff();
        EXPECT_FALSE(ui->LvUpInfoPanel->activeSelf());
        const bool expected = maxOpponent == 3 && round == 0;
        EXPECT_EQ(ui->ReviewRequestPanel->activeSelf(), expected);
        if (ui->ReviewRequestPanel->activeSelf()) {
            EXPECT_EQ(TextOf(ui->ReviewRequestText), Str(452) + "\n" + Str(453) + "\n\n" + Str(454));
            EXPECT_EQ(TextOf(ui->ReviewBtnText), Str(455));
            EXPECT_EQ(TextOf(ui->CancleBtnText), Str(456));
            // Closes the request again, so that the second round finds it hidden and a
            // reappearance would be noticed.
            ui->ReviewRequestPanelOnOff();
        }
    }
    // The stored flag is set only if the request was shown; for 2 and 4 it stays 0.
    EXPECT_EQ(static_cast<int>(data->isReviewRequest), maxOpponent == 3 ? 1 : 0);
}

// The values just below and just above 3 show that the count has to match exactly.
INSTANTIATE_TEST_SUITE_P(HudSummary, ReviewRequest, ::testing::Values(2, 3, 4));

TEST_F(HudLabels, ReviewButtonOpensOnlyAnHttpsStorePage) {
    LoadPastTutorial();
    ui->ReviewRequestPanelOnOff();
    ui->GoToReviewBtn();
    EXPECT_EQ(device.lastOpenedUrl, "https://store.example/edgeball");
    EXPECT_FALSE(ui->ReviewRequestPanel->activeSelf());

    // Cleared so that the address opened above cannot be mistaken for one opened in the loop.
    device.lastOpenedUrl.clear();
    for (const char* bad : {"http://store.example", "javascript:alert(1)", "", "https://a b"}) {
        settings.Set(Settings::kStorePageUrl, bad);
        // The request is opened anew in each round because the button closes it even when no page
        // is opened.
        ui->ReviewRequestPanelOnOff();
        ui->GoToReviewBtn();
        EXPECT_EQ(device.lastOpenedUrl, "") << bad;
        EXPECT_FALSE(ui->ReviewRequestPanel->activeSelf());
    }
}

TEST_F(HudLabels, LevelUpSummaryListsGainsInItsOrder) {
    LoadPastTutorial();
    // These are the levels before the gain, one per hit kind: index 0 is the serve and index 3 the
    // stroke. With the stroke now at 3, its line reads 1 to 3 with +2, while the serve stays at 4
    // and gets no bracket.
    ui->lvTemp = {4, 0, 0, 1, 0, 0};
    data->strokeLv = 3;
    ui->LvUpInfoPanelOnOff();
    EXPECT_EQ(TextOf(ui->LvUpInfoNameText), Str(267));
    const std::string first = Str(15) + " Lv.1   =>   Lv.3 (<color=#71FF00>+2</color>)";
    const std::string last = Str(12) + " Lv.4   =>   Lv.4";
    const std::string text = TextOf(ui->LvUpInfoText);
    // Only the start and the end of the text are compared: the stroke comes first and the serve
    // last, although the serve has the lowest index. The lines between them are not checked.
    EXPECT_EQ(text.substr(0, first.size()), first);
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

// ----- Banner layouts --------------------------------------------------------------------------

TEST_F(HudLabels, WithoutBannerTheBottomMovesDownByTheBannerHeight) {
    LoadPastTutorial();
    // The positions with the banner are remembered first, as both later checks are relative to
    // them. Screen y grows downwards, so adding the banner's height moves a node down.
    const float tabsY = ui->BottomBtns->position().y;
    const float panelY = ui->PanelPos->position().y;
    EXPECT_TRUE(ui->TempBanner->activeSelf());
    data->purchaseRemoveBanner = 1;
    ui->UpdateBannerPos();
    EXPECT_FALSE(ui->TempBanner->activeSelf());
    EXPECT_FLOAT_EQ(ui->BottomBtns->position().y, tabsY + ui->bannerHeight);
    EXPECT_FLOAT_EQ(ui->PanelPos->position().y, panelY + ui->bannerHeight);
    // The lowest row still ends on the screen.
    const Rect tab = ui->BottomBtns->children().front()->screenRect();
    // The lower edge is the centre plus half the height.
    EXPECT_LE(tab.center.y + tab.size.y * 0.5f, kScreenHeight);
    data->purchaseRemoveBanner = 0;
    ui->UpdateBannerPos();
    // Returning to the exact starting height shows that repeated updates do not add up their
    // shifts.
    EXPECT_FLOAT_EQ(ui->BottomBtns->position().y, tabsY);
}

}  // namespace
}  // namespace edgeball::testing

namespace edgeball::testing {
namespace {

// The first three fields are what the tip line is chosen from, and entry is the text expected to
// follow the fixed opening of entry 410.
struct TipCase {
    int ballKind;
    bool fast, spin;
    int entry;
};

void PrintTo(const TipCase& c, std::ostream* out) {
    *out << "ball kind " << c.ballKind << (c.fast ? " fast" : "") << (c.spin ? " spin" : "") << " -> " << c.entry;
}

class TipLine : public HudTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(TipLine, NamesTheAnswerAndPopsUp) {
    data->currentTraining = 6;
    LoadPastTutorial();
    const TipCase c = GetParam();
    // The ball's kind and serve flags are written by hand, so no rally has to be played to reach a
    // given tip.
    RaketControll::instance->tipTextBallKind = c.ballKind;
    ball->isFastServe = c.fast;
    ball->isSpinServe = c.spin;
    ui->TipTextUpdate();
    EXPECT_EQ(TextOf(ui->TipText), "*" + Str(410) + " " + Str(c.entry));
    Frames(2);
    // Visibility is asked through the whole hierarchy, since the line can be hidden by switching
    // off a node above it.
    EXPECT_TRUE(ui->TipText->activeInHierarchy());
    // By this time the line has to be gone without any further call.
    Seconds(4.5f);
    EXPECT_FALSE(ui->TipText->activeInHierarchy());
}

// For kind 0 the serve flags decide, and fast wins when both are set: 402 for fast, 403 for spin
// alone, 401 for neither. The other two cases both fit 403 plus the kind: 1 gives 404 and 6 gives
// 409.
INSTANTIATE_TEST_SUITE_P(HudTip, TipLine,
                         ::testing::Values(TipCase{0, true, true, 402}, TipCase{0, false, true, 403},
                                           TipCase{0, false, false, 401}, TipCase{1, false, false, 404},
                                           TipCase{6, false, false, 409}));

}  // namespace
}  // namespace edgeball::testing
