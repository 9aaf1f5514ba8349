// The attendance reward: its table and cycle, one claim per UTC+9 date, refusals, and the
// panel's texts, on the whole main scene with a scripted network time.
#include "daily/daily_fixture.h"

namespace edgeball::testing {
namespace {

// Drives the attendance panel from button press to payout. LoadDaily must run before a test
// touches the panel, since it sets the daily and messages pointers. OpenAt scripts a network time
// and lets the answer arrive; ClaimAt then presses the slot numbered attendanceDay % 10, so days 1
// to 9 use their own number and day 10 uses 0. The checks read the shared profile, the panel's
// nodes and the last message kind: 19 for a paid claim, 20 for a date already taken, 18 for no
// usable date, 15 for a running match.
constexpr int kTable[10] = {100, 200, 200, 300, 500, 100, 200, 300, 300, 1000};

TEST_F(DailyRewardTest, AFreshProfileShowsDaysOneToTenWithTheirRewardsAndNoMarks) {
    LoadDaily();
    OpenAt(2027, 3, 10, 3);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Text(daily->NameText), "<Daily Attendance>");
    const char* rewards[10] = {"x100", "x200", "x200", "x300", "x500", "x100", "x200", "x300", "x300", "x1,000"};
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(Text(daily->RewardText[i]), rewards[i]) << i;
        EXPECT_EQ(Text(daily->DayText[i]), std::to_string(i + 1) + LocalText(118)) << i;
        EXPECT_FALSE(daily->CheckImage[i]->activeSelf()) << i;
    }
    // Pins the English wording literally, because the loop above builds its expectation through
    // LocalText and would follow a changed text.
    EXPECT_EQ(Text(daily->DayText[0]), "1 day");
}

TEST_F(DailyRewardTest, TenClaimsOnTenDatesPayTheTableThenTheNextBlockStartsUnmarked) {
    LoadDaily();
    int expected = 0;
    for (int k = 0; k < 10; ++k) {
        // 03:00 UTC is noon in UTC+9, so each claim falls on its own date, 10 to 19 January.
        ClaimAt(2027, 1, 10 + k, 3);
        expected += kTable[k];
        ASSERT_EQ(Gems(), expected) << "claim " << k + 1;
        EXPECT_EQ(LastMessage(), 19);
        EXPECT_EQ(Text(messages->MessageText), std::to_string(k + 1) + " day attendance reward received!");
        Frames(1);
        // The tenth claim turns the panel to days 11 to 20 at once, so there is no mark left to
        // see for k = 9.
        if (k < 9) {
            EXPECT_TRUE(daily->CheckImage[static_cast<std::size_t>(k)]->activeSelf()) << k;
        }
    }
    EXPECT_EQ(static_cast<int>(data->attendanceDay), 11);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(Text(daily->DayText[i]), std::to_string(11 + i) + " day");
        EXPECT_FALSE(daily->CheckImage[i]->activeSelf()) << i;
    }
    ClaimAt(2027, 1, 20, 3);   // day 11: slot 1 again
    // 11 % 10 = 1 pays the first table entry again: the ten claims gave 3200, and this one makes
    // it 3300.
    EXPECT_EQ(Gems(), expected + 100);
    EXPECT_EQ(static_cast<int>(data->attendanceDay), 12);
}

TEST_F(DailyRewardTest, OnlyTheNextDaysSlotAnswersAndASecondClaimThatDayIsRefused) {
    LoadDaily();
    ClaimAt(2027, 5, 1, 3);
    ASSERT_EQ(Gems(), 100);
    const std::size_t sounds = audio.played.size();
    // The paid claim left kind 19 here; clearing it shows whether the wrong slot raises a message
    // of its own.
    messages->lastMessageKind = 0;
    daily->GetRewardBtn(3);   // not the next day's slot: refusal sound only
    EXPECT_EQ(LastMessage(), 0);
    // The count taken before the press proves that the sound below is new and not left from the
    // claim.
    ASSERT_GT(audio.played.size(), sounds);
    EXPECT_EQ(audio.played.back(), "BtnNo01Efx");
    daily->GetRewardBtn(2);   // the next day's slot, the same date
    EXPECT_EQ(LastMessage(), 20);
    EXPECT_EQ(Gems(), 100);
    EXPECT_EQ(static_cast<int>(data->attendanceDay), 2);
}

TEST_F(DailyRewardTest, TheWholeDateIsTakenInUtcPlusNine) {
    // The first five numbers time a claim that is paid, the next five a second attempt; allowed
    // says whether that attempt falls on a new UTC+9 date.
    struct Case {
        const char* name;
        int firstYear, firstMonth, firstDay, firstHour, firstMinute;
        int year, month, day, hour, minute;
        bool allowed;
    };
    // In the first case 14:59 UTC is 23:59 on 31 January in UTC+9 and 15:01 is 00:01 on 1
    // February, so both claims are paid although the UTC date is the same.
    const Case cases[] = {
        {"14:59 then 15:01 UTC on 31 January: already 1 February", 2027, 1, 31, 14, 59, 2027, 1, 31, 15, 1, true},
        {"15:30 on 31 January then 10:00 on 1 February: both 1 February", 2027, 1, 31, 15, 30, 2027, 2, 1, 10, 0, false},
        {"the year turns at 15:00 UTC on 31 December", 2027, 12, 31, 14, 0, 2027, 12, 31, 15, 0, true},
        {"28 February 15:00 UTC of a leap year is 29 February", 2028, 2, 28, 10, 0, 2028, 2, 28, 15, 0, true},
        {"the same day and month a year later is a new day", 2027, 3, 14, 3, 0, 2028, 3, 14, 3, 0, true},
        {"the same day and month ten years later is a new day", 2027, 3, 14, 3, 0, 2037, 3, 14, 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one profile, so the day counter, the saved claim date and the gems go
        // back to a fresh state; otherwise an earlier case's claim could block this one.
        data->attendanceDay = 1;
        data->dayCheck = 0;
        data->monthCheck = 0;
        data->yearCheck = 0;
        data->gem = 0;
        LoadDaily();
        ClaimAt(c.firstYear, c.firstMonth, c.firstDay, c.firstHour, c.firstMinute);
        ASSERT_EQ(Gems(), 100);
        ClaimAt(c.year, c.month, c.day, c.hour, c.minute);
        // Day 1 pays 100 and day 2 pays 200, so an allowed second claim makes 300 and a refused
        // one leaves 100.
        EXPECT_EQ(Gems(), c.allowed ? 300 : 100);
        EXPECT_EQ(LastMessage(), c.allowed ? 19 : 20);
    }
}

// A claim saved before the year was kept still counts for its day and month, so an update
// on the day of a claim pays nothing twice.
TEST_F(DailyRewardTest, AClaimSavedWithoutItsYearStillCountsForItsDate) {
    data->attendanceDay = 2;
    data->dayCheck = 14;
    data->monthCheck = 3;
    // Year 0 stands for a claim whose year was not kept; only day 14 and month 3 can match.
    data->yearCheck = 0;
    LoadDaily();
    ClaimAt(2027, 3, 14, 3);
    EXPECT_EQ(LastMessage(), 20);
    ClaimAt(2027, 3, 15, 3);
    EXPECT_EQ(LastMessage(), 19);
    // The paid claim fills in the missing year along with the new date.
    EXPECT_EQ(static_cast<int>(data->yearCheck), 2027);
}

TEST_F(DailyRewardTest, MissedDaysCostNothing) {
    LoadDaily();
    ClaimAt(2027, 4, 1, 0);
    ClaimAt(2027, 4, 9, 0);   // a week skipped
    // The claim on 9 April pays day 2, 100 + 200, so a gap neither restarts the block nor skips a
    // slot.
    EXPECT_EQ(Gems(), 300);
    EXPECT_EQ(static_cast<int>(data->attendanceDay), 3);
}

TEST_F(DailyRewardTest, AfterARestartTheSameDateIsStillTaken) {
    LoadDaily();
    ClaimAt(2027, 6, 2, 8);
    LoadDaily();   // the scene anew on the same profile
    // 08:00 and 09:00 UTC are both 2 June in UTC+9. The manager is new after the reload, so the
    // refusal has to come from the date saved in the profile.
    ClaimAt(2027, 6, 2, 9);
    EXPECT_EQ(LastMessage(), 20);
    EXPECT_EQ(Gems(), 100);
}

TEST_F(DailyRewardTest, WithoutAGoodTimeAnswerThePanelStaysClosedAndNothingIsPaid) {
    struct Case {
        const char* name;
        NetworkTimeAnswer answer;
        bool reachable;
    };
    // These three answers arrive as successful replies, so only a check of the date's own fields
    // can turn them down.
    NetworkTimeAnswer badMonth = ScriptedNetworkTime::At(2027, 13, 1, 0);
    NetworkTimeAnswer badDay = ScriptedNetworkTime::At(2027, 2, 30, 0);
    NetworkTimeAnswer badHour = ScriptedNetworkTime::At(2027, 2, 3, 24);
    const Case cases[] = {
        {"airplane mode", ScriptedNetworkTime::Failed("offline"), false},
        {"the request failed", ScriptedNetworkTime::Failed("timeout"), true},
        {"month 13", badMonth, true},
        {"30 February", badDay, true},
        {"hour 24", badHour, true},
    };
    LoadDaily();
    data->rewardReceived = 0;   // an unclaimed day saved earlier must not help
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        time.reachable = c.reachable;
        time.answer = c.answer;
        daily->DailyRewardPanelOnOff();
        // Kind 17 appears at the press itself, before any answer is delivered; the failed answer
        // then replaces it with 18.
        EXPECT_EQ(LastMessage(), 17);
        EXPECT_FALSE(Shown());
        Deliver();
        EXPECT_EQ(LastMessage(), 18);
        EXPECT_FALSE(Shown());
        // Pressing a slot while the panel is closed must not pay either.
        daily->GetRewardBtn(1);
        EXPECT_EQ(Gems(), 0);
        EXPECT_EQ(static_cast<int>(data->attendanceDay), 1);
    }
}

TEST_F(DailyRewardTest, ASceneWithoutATimeSourceRefusesWithTheDateMessage) {
    world->services.networkTime = nullptr;
    LoadDaily();
    daily->DailyRewardPanelOnOff();
    Frames(2);
    EXPECT_EQ(LastMessage(), 18);
    EXPECT_FALSE(Shown());
}

TEST_F(DailyRewardTest, DuringAMatchThePanelIsRefusedAndNoDateIsAsked) {
    LoadDaily();
    StartMatch(1);
    daily->DailyRewardPanelOnOff();
    Deliver();
    EXPECT_EQ(LastMessage(), 15);
    // No reachability check means that the running match is tested before the network is touched.
    EXPECT_EQ(time.reachabilityChecks, 0);
    EXPECT_FALSE(Shown());
}

TEST_F(DailyRewardTest, AMatchStartedWhileTheDateWasOnItsWayKeepsThePanelClosed) {
    LoadDaily();
    time.answer = ScriptedNetworkTime::At(2027, 3, 1, 0);
    daily->DailyRewardPanelOnOff();
    // The match starts between the press and the answer, so the press-time test has already
    // passed; the match must be tested again on arrival, or the panel would open over the game.
    StartMatch(1);
    Deliver();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(LastMessage(), 15);
}

TEST_F(DailyRewardTest, TheButtonClosesAnOpenPanelWithThePanelSound) {
    LoadDaily();
    OpenAt(2027, 3, 1, 0);
    ASSERT_TRUE(Shown());
    const int requests = time.timeRequests;
    daily->DailyRewardPanelOnOff();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(audio.played.back(), "PanelOnEfx");
    // Closing needs no date, so the request count must stay as it was.
    EXPECT_EQ(time.timeRequests, requests);
}

TEST_F(DailyRewardTest, TheHudButtonAndTheSlotButtonsAreBound) {
    LoadDaily();
    time.answer = ScriptedNetworkTime::At(2027, 3, 1, 0);
    world->operations.Call("DailyRewardManager.DailyRewardPanelOnOff", 0);
    Deliver();
    ASSERT_TRUE(Shown());
    Node* slot1 = world->FindNode("RewardSlot0");
    Node* slot10 = world->FindNode("RewardSlot9");
    ASSERT_NE(slot1, nullptr);
    ASSERT_NE(slot10, nullptr);
    // Node names count from 0 while the arguments are the day modulo 10: RewardSlot0 sends 1, and
    // RewardSlot9 sends 10 % 10 = 0.
    EXPECT_EQ(slot1->button->argument, 1);
    EXPECT_EQ(slot10->button->argument, 0);
    world->operations.Call(slot1->button->onClick, slot1->button->argument);
    EXPECT_EQ(Gems(), 100);
}

TEST_F(DailyRewardTest, TapsOnTheSlotsAndTheCloseButtonReachThePanel) {
    LoadDaily();
    OpenAt(2027, 3, 1, 0);
    ASSERT_TRUE(Shown());
    Tap(world->FindNode("RewardSlot1"));   // day 2: not yet
    EXPECT_EQ(Gems(), 0);
    Tap(world->FindNode("RewardSlot0"));
    EXPECT_EQ(Gems(), 100);
    Tap(world->FindNode("DailyRewardCloseBtn"));
    EXPECT_FALSE(Shown());
}

TEST_F(DailyRewardTest, TwoPressesBeforeTheAnswerBothOpenWithTheSameVerdict) {
    LoadDaily();
    time.answer = ScriptedNetworkTime::At(2027, 3, 1, 0);
    daily->DailyRewardPanelOnOff();
    // The panel is still closed at the second press, so it sends another request instead of
    // closing; the second answer must then leave the panel open and not toggle it shut.
    daily->DailyRewardPanelOnOff();
    Deliver();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(time.timeRequests, 2);
    EXPECT_EQ(static_cast<int>(data->rewardReceived), 0);
}

TEST_F(DailyRewardTest, AnAnswerAfterTheSceneWentIsDropped) {
    LoadDaily();
    time.answer = ScriptedNetworkTime::At(2027, 3, 1, 0);
    daily->DailyRewardPanelOnOff();
    // The scene goes while its request is pending, so the answer delivered below has no manager
    // left to reach.
    world->LoadSceneNow("Title");
    Frames(1);
    EXPECT_NO_FATAL_FAILURE(Deliver());
    EXPECT_EQ(DailyRewardManager::instance, nullptr);
}

TEST_F(DailyRewardTest, DamagedSavedValuesNeitherCrashNorPayTwice) {
    // A negative day counter has to act as day 1: the first label reads "1 day" and the claim
    // moves the counter to 2.
    data->attendanceDay = -7;
    data->gem = 2147483600;
    LoadDaily();
    OpenAt(2027, 3, 1, 0);
    EXPECT_EQ(Text(daily->DayText[0]), "1 day");
    daily->GetRewardBtn(1);
    // Only 47 gems fit below the int maximum, so the reward of 100 stops at 2147483647 and does
    // not wrap to a negative number.
    EXPECT_EQ(Gems(), 2147483647);
    EXPECT_EQ(static_cast<int>(data->attendanceDay), 2);
}

TEST_F(DailyRewardTest, TheLanguageRefreshRetitlesThePanel) {
    LoadDaily();
    ASSERT_NE(LanguageManager::languageManager, nullptr);
    data->Language = 0;
    LanguageManager::languageManager->LocalizeChanged();   // runs the scene's text refreshes
    // The panel was not opened in this test, so its texts must change without waiting for the next
    // opening.
    EXPECT_EQ(Text(daily->NameText), "<출석 체크>");
    EXPECT_EQ(Text(daily->DayText[1]), "2일차");
}

}  // namespace
}  // namespace edgeball::testing
