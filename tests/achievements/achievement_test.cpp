// The achievement tracks: thresholds, gem rewards, refusals, hold-to-repeat and the panel.
#include <climits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "panels/panel_fixture.h"
#include "platform/automation/FieldsJson.h"
#include "progression/AchieveManager.h"
#include "ui/MessageManager.h"
#include "ui/PanelKit.h"
#include "ui/PanelOnOffManager.h"

namespace edgeball::testing {
namespace {

// Drives the achievement manager through real profile fields. Tests set progress and thresholds by
// their profile names, claim by direct call or by pressing the button, then read back thresholds,
// gems, sounds and messages.
class AchievementTest : public PanelSceneTest {
protected:
    void SetUp() override {
        PanelSceneTest::SetUp();
        data->serveLv = 4;   // past the tutorial: the lobby buttons are shown
    }

    AchieveManager& achieve() { return *AchieveManager::instance; }
    MessageManager& messages() { return *MessageManager::instance; }

    // The assertions here end only this helper, not the calling test, but they keep Open from
    // running without its managers.
    void LoadAndOpen() {
        Load();
        ASSERT_NE(AchieveManager::instance, nullptr);
        ASSERT_NE(MessageManager::instance, nullptr);
        Open(AchieveManager::kAchievePanel);
    }

    // Writes through the profile's text interface, so an unknown field name fails with the key in
    // the message instead of passing unnoticed.
    void Set(const std::string& key, int value) {
        ASSERT_TRUE(data->SetPropertyFromText(key, std::to_string(value))) << key;
    }
    // Reads the value back from a JSON dump of the whole profile, so a check also covers the name
    // under which the field is dumped.
    int Get(const std::string& key) const { return FieldsJson([this](FieldVisitor& out) { data->DumpProfile(out); })[key].get<int>(); }

    const std::string& Info(int track) { return Text(achieve().InfoText[static_cast<std::size_t>(track)]); }
    // The sprite name tells the state of a claim button: white when the track can be claimed, red
    // when it can't.
    const std::string& Face(int track) { return achieve().BtnImage[static_cast<std::size_t>(track)]->image->sprite; }
    Node& ClaimButton(int track) { return *achieve().BtnImage[static_cast<std::size_t>(track)]; }
};

// One claim: with progress and threshold set, a single press must move the threshold to
// nextThreshold and pay gems.
struct TrackCase {
    int track;
    const char* progressKey;
    const char* thresholdKey;
    int progress;
    int threshold;
    int nextThreshold;
    int gems;
};

// The level tracks step by 1, gacha and ads by 10. Play time is in seconds and goes 600, 1800,
// 3600 and then on by 3600. Block level 8 against threshold 5 moves only to 6, since one press
// never skips ahead. The opponent track needs more than its threshold, hence 2 against 1.
const TrackCase kTrackCases[] = {
    {0, "playerLv", "achieveLv", 2, 2, 3, 3},
    {1, "serveLv", "achieveServeLv", 5, 5, 6, 3},
    {2, "blockLv", "achieveBlockLv", 8, 5, 6, 3},
    {3, "cutLv", "achieveCutLv", 5, 5, 6, 3},
    {4, "strokeLv", "achieveStrokeLv", 5, 5, 6, 3},
    {5, "driveLv", "achieveDriveLv", 5, 5, 6, 3},
    {6, "smashLv", "achieveSmashLv", 5, 5, 6, 3},
    {7, "maxOpponent", "achieveOpponentLv", 2, 1, 2, 100},
    {8, "gachaSum", "achieveGachaSum", 10, 10, 20, 3},
    {9, "adsSum", "achieveAdsSum", 14, 10, 20, 3},
    {10, "playTime", "achievePlayTime", 600, 600, 1800, 10},
    {10, "playTime", "achievePlayTime", 1800, 1800, 3600, 10},
    {10, "playTime", "achievePlayTime", 3600, 3600, 7200, 10},
    {10, "playTime", "achievePlayTime", 9000, 7200, 10800, 10},
};

TEST_F(AchievementTest, FreshProfileHoldsTheDefaultThresholds) {
    // Nothing is set beforehand, so these are the values a new profile starts with, and none of
    // them may be claimable yet.
    Load();
    const std::pair<const char*, int> defaults[] = {
        {"achieveLv", 2},       {"achieveServeLv", 5},  {"achieveBlockLv", 5},   {"achieveCutLv", 5},
        {"achieveStrokeLv", 5}, {"achieveDriveLv", 5},  {"achieveSmashLv", 5},   {"achieveOpponentLv", 1},
        {"achieveGachaSum", 10}, {"achieveAdsSum", 10}, {"achievePlayTime", 600}};
    for (auto [key, value] : defaults) EXPECT_EQ(Get(key), value) << key;
    EXPECT_FALSE(AchieveManager::AnyClaimable());
    EXPECT_EQ(achieve().rewardGem, 3);
}

TEST_F(AchievementTest, EachTrackClaimsOnceMovingItsThresholdAndPayingItsGems) {
    Load();
    for (const TrackCase& c : kTrackCases) {
        SCOPED_TRACE(std::string(c.progressKey) + " " + std::to_string(c.progress));
        Set(c.progressKey, c.progress);
        Set(c.thresholdKey, c.threshold);
        // Starting from 7 instead of 0 shows that gems are added to the balance, not written over
        // it: a reward of 3 must give 10.
        data->gem = 7;
        // The counter runs on through all the cases, so each one compares with its own starting
        // value.
        const int shown = messages().shownCount;
        EXPECT_TRUE(AchieveManager::IsClaimable(c.track));
        EXPECT_TRUE(AchieveManager::AnyClaimable());

        achieve().GetAchieveRewardBtn(c.track);

        EXPECT_EQ(Get(c.thresholdKey), c.nextThreshold);
        EXPECT_EQ(static_cast<int>(data->gem), 7 + c.gems);
        EXPECT_EQ(messages().shownCount, shown + 1);
        EXPECT_EQ(messages().lastMessageKind, 14);
        Set(c.progressKey, 0);   // leaves no other track claimable for the next case
        Set(c.thresholdKey, c.threshold);
    }
}

TEST_F(AchievementTest, BelowTheThresholdOnlyTheRefusalSoundPlays) {
    Load();
    for (const TrackCase& c : kTrackCases) {
        SCOPED_TRACE(std::string(c.progressKey) + " " + std::to_string(c.threshold));
        // The opponent track needs a higher opponent open than its threshold.
        const int below = c.track == AchieveManager::kOpponentTrack ? c.threshold : c.threshold - 1;
        // One step short of a claim: 599 seconds for the threshold of 600, but opponent 1 for the
        // threshold of 1, because being equal isn't enough on that track.
        Set(c.progressKey, below);
        Set(c.thresholdKey, c.threshold);
        data->gem = 7;
        const int shown = messages().shownCount;
        const long refusals = Played("BtnNo01Efx");
        EXPECT_FALSE(AchieveManager::IsClaimable(c.track));

        achieve().GetAchieveRewardBtn(c.track);

        // A refusal must leave threshold, gems and messages untouched; the sound is its only
        // effect.
        EXPECT_EQ(Get(c.thresholdKey), c.threshold);
        EXPECT_EQ(static_cast<int>(data->gem), 7);
        EXPECT_EQ(messages().shownCount, shown);
        EXPECT_EQ(Played("BtnNo01Efx"), refusals + 1);
        Set(c.progressKey, 0);
    }
}

// Several presses in a row on one track: claims of them pay, and the next one must be refused with
// finalThreshold and gems unchanged.
struct SequenceCase {
    const char* name;
    int track;
    const char* progressKey;
    const char* thresholdKey;
    int progress;
    int threshold;
    int claims;          // presses that pay before the first refusal
    int finalThreshold;
    int gems;
};

TEST_F(AchievementTest, RepeatedClaimsCollectEveryEarnedLevelThenRefuse) {
    // The opponent row passes thresholds 1, 2, 3 and 4 and stops at 5, which needs a sixth
    // opponent: 4 x 100 gems. Gacha 25 passes 10 and 20 and stops at 30. Play time 12300 passes
    // 600, 1800, 3600, 7200 and 10800 and stops at 14400, which makes five claims of 10 gems.
    const SequenceCase cases[] = {
        {"opponents 5 from 1", 7, "maxOpponent", "achieveOpponentLv", 5, 1, 4, 5, 400},
        {"gacha 25 from 10", 8, "gachaSum", "achieveGachaSum", 25, 10, 2, 30, 6},
        {"player level stays closed", 0, "playerLv", "achieveLv", 1, 2, 0, 2, 0},
        {"3 h 25 min from 10 min", 10, "playTime", "achievePlayTime", 12300, 600, 5, 14400, 50},
    };
    Load();
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Set(c.progressKey, c.progress);
        Set(c.thresholdKey, c.threshold);
        data->gem = 0;
        for (int press = 0; press < c.claims; ++press) achieve().GetAchieveRewardBtn(c.track);
        EXPECT_EQ(Get(c.thresholdKey), c.finalThreshold);
        EXPECT_EQ(static_cast<int>(data->gem), c.gems);

        // The extra press after the last paid one: it has to sound the refusal once and add
        // nothing.
        const long refusals = Played("BtnNo01Efx");
        achieve().GetAchieveRewardBtn(c.track);
        EXPECT_EQ(Played("BtnNo01Efx"), refusals + 1);
        EXPECT_EQ(static_cast<int>(data->gem), c.gems);
        Set(c.progressKey, 0);
    }
}

TEST_F(AchievementTest, TrackNumbersOutsideTheTableDoNothing) {
    LoadAndOpen();
    // Makes the gacha track claimable, so a bad number that was wrongly mapped to a real track
    // could show up as gems.
    data->gachaSum = 100;
    const long refusals = Played("BtnNo01Efx");
    const int shown = messages().shownCount;
    // Tracks run from 0 to 10, so -1 and 11 are the nearest values outside. Both the single claim
    // and the start of a hold get each number.
    for (int num : {-1, 11, 1000, INT_MIN}) {
        achieve().GetAchieveRewardBtn(num);
        achieve().IsAchieveBtnDownBtn(num);
        EXPECT_FALSE(AchieveManager::IsClaimable(num));
    }
    // Longer than the repeat delay, so a hold wrongly started above would have fired by now. Bad
    // numbers are ignored in silence, unlike a refused claim, which plays its sound.
    Frames(30);
    EXPECT_EQ(static_cast<int>(data->gem), 0);
    EXPECT_EQ(Played("BtnNo01Efx"), refusals);
    EXPECT_EQ(messages().shownCount, shown);
}

TEST_F(AchievementTest, ThresholdAtTheTopOfTheRangeIsRefusedInsteadOfPayingForever) {
    Load();
    data->gachaSum = INT_MAX;
    // The usual step of 10 would overflow an int from here. The threshold has to stop at INT_MAX
    // instead, and this move still pays its 3 gems.
    data->achieveGachaSum = INT_MAX - 4;
    achieve().GetAchieveRewardBtn(AchieveManager::kGachaTrack);   // moves to the top and pays once
    EXPECT_EQ(static_cast<int>(data->achieveGachaSum), INT_MAX);
    EXPECT_EQ(static_cast<int>(data->gem), 3);

    // Progress now equals the threshold, which would normally pay. The threshold can't rise any
    // further, so the claim is refused; otherwise each press would pay again.
    achieve().GetAchieveRewardBtn(AchieveManager::kGachaTrack);
    EXPECT_EQ(static_cast<int>(data->achieveGachaSum), INT_MAX);
    EXPECT_EQ(static_cast<int>(data->gem), 3);
}

TEST_F(AchievementTest, GemsStopAtTheTopOfTheRange) {
    Load();
    // Only 50 gems of room for a reward of 100: the balance stops at INT_MAX instead of wrapping
    // round to a negative number, and the threshold still moves from 1 to 2.
    data->gem = INT_MAX - 50;
    data->maxOpponent = 2;
    achieve().GetAchieveRewardBtn(AchieveManager::kOpponentTrack);
    EXPECT_EQ(static_cast<int>(data->gem), INT_MAX);
    EXPECT_EQ(static_cast<int>(data->achieveOpponentLv), 2);
}

// ----- Hold-to-repeat ------------------------------------------------------------------

TEST_F(AchievementTest, HoldingCollectsOneLevelPerFrameThenRefusesEachFrame) {
    // Level 9 against the default threshold of 5 leaves five claims, for 5, 6, 7, 8 and 9. That
    // makes 15 gems and a final threshold of 10.
    data->serveLv = 9;
    LoadAndOpen();
    data->gem = 0;
    Press(ClaimButton(1));
    EXPECT_EQ(achieve().achieveBtnNum, 1);
    // Nothing repeats before the 0.2 second delay.
    Frames(9);
    EXPECT_EQ(static_cast<int>(data->gem), 0);

    std::vector<int> gemsPerFrame;
    // Twelve frames cover the end of the delay and all five paying frames.
    for (int f = 0; f < 12; ++f) {
        Frames(1);
        gemsPerFrame.push_back(data->gem);
    }
    // Once the delay fires the claims come one per frame: 3, 6, ..., 15, then nothing more.
    std::vector<int> paying;
    // Keeps only the changes of the balance, so the exact frame on which the delay ends doesn't
    // matter. Two claims in one frame would still show, as a step of 6 instead of 3.
    for (int g : gemsPerFrame)
        if (paying.empty() ? g > 0 : g != paying.back()) paying.push_back(g);
    EXPECT_EQ(paying, (std::vector<int>{3, 6, 9, 12, 15}));
    EXPECT_EQ(static_cast<int>(data->achieveServeLv), 10);

    const long refusals = Played("BtnNo01Efx");
    // With nothing left to collect, the held button is refused once per frame: five frames, five
    // sounds.
    Frames(5);
    EXPECT_EQ(Played("BtnNo01Efx"), refusals + 5);
    EXPECT_EQ(static_cast<int>(data->gem), 15);

    Release(ClaimButton(1));   // the click on release claims once more: refused
    // Read after the release, so the refusal from the release click is already counted and any
    // later sound would mean that the repeat is still running.
    const long afterRelease = Played("BtnNo01Efx");
    Frames(10);
    EXPECT_EQ(Played("BtnNo01Efx"), afterRelease);
    EXPECT_FALSE(achieve().isAchieveBtnDown[1]);
}

TEST_F(AchievementTest, ATapClaimsOnceAndReleaseStopsTheRepeat) {
    LoadAndOpen();
    // Progress 100 against the threshold of 10 leaves many claims open, so a single payment after
    // the tap shows that the tap itself stopped, not that the track ran out.
    data->gachaSum = 100;
    data->gem = 0;
    Tap(ClaimButton(AchieveManager::kGachaTrack));
    Frames(30);
    EXPECT_EQ(static_cast<int>(data->gem), 3);
    EXPECT_EQ(static_cast<int>(data->achieveGachaSum), 20);

    Press(ClaimButton(AchieveManager::kGachaTrack));
    // Holds until the delay is over, and the two frames after it let the repeat pay at least once.
    Seconds(0.2f);
    Frames(2);
    Release(ClaimButton(AchieveManager::kGachaTrack));
    // Taken after the release because the click on release claims too. The check is only for more
    // than 3, as the number of repeats depends on the frame where the delay ends.
    const int afterRelease = data->gem;
    EXPECT_GT(afterRelease, 3);
    Frames(30);
    EXPECT_EQ(static_cast<int>(data->gem), afterRelease);
}

TEST_F(AchievementTest, AHeldClaimDoesNotRepeatWhileThePanelIsClosed) {
    LoadAndOpen();
    data->adsSum = 100;
    data->gem = 0;
    // Starts the hold by calling the handler directly, so no release follows and the flag stays
    // set while the panel closes.
    achieve().IsAchieveBtnDownBtn(AchieveManager::kAdsTrack);
    world->operations.Call("PanelOnOffManager.PanelOnOff", AchieveManager::kAchievePanel);   // closes it
    Frames(30);
    // The hold is still recorded, so the missing gems come from the closed panel and not from a
    // hold that ended.
    EXPECT_TRUE(achieve().isAchieveBtnDown[AchieveManager::kAdsTrack]);
    EXPECT_EQ(static_cast<int>(data->gem), 0);
}

// ----- Panel ---------------------------------------------------------------------------

TEST_F(AchievementTest, TheHudButtonOpensTheSheetWithEveryTabWhite) {
    Load();
    // Fatal checks come first, because the lines after them use the button.
    ASSERT_NE(ui->AchieveBtn, nullptr);
    ASSERT_TRUE(ui->AchieveBtn->activeInHierarchy());
    Tap(*ui->AchieveBtn);
    Frames(1);
    EXPECT_TRUE(PanelOnOffManager::instance->IsShown(AchieveManager::kAchievePanel));
    EXPECT_TRUE(achieve().AchievePanel->activeInHierarchy());
    EXPECT_EQ(Text(PanelOnOffManager::instance->PanelTitle[AchieveManager::kAchievePanel]), "Achievements");
    for (const Node* tab : PanelOnOffManager::instance->BtnImage) EXPECT_EQ(tab->image->sprite, panel::kBtnWhite.sprite);
}

TEST_F(AchievementTest, FreshPanelShowsTitlesProgressAndLabels) {
    LoadAndOpen();
    const char* titles[] = {"<Player Level>",  "<Serve Master>", "<Block Master>", "<Cut Master>",
                            "<Stroke Master>", "<Drive Master>", "<Smash Master>", "<Ladder Climber>",
                            "<Gacha Collector>", "<Ad Supporter>", "<Play Time>"};
    const char* infos[] = {"Player level: Lv.2", "Serve level: Lv.5",  "Block level: Lv.5", "Cut level: Lv.5",
                           "Stroke level: Lv.5", "Drive level: Lv.5",  "Smash level: Lv.5", "Defeat: Tommy",
                           "0 times / 10 times", "0 times / 10 times", "0 min / 10 min"};
    // Expected texts are listed in track order. The labels differ only for track 7, which pays 100
    // gems, and track 10, which pays 10.
    for (int t = 0; t < AchieveManager::kTrackCount; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Text(achieve().NameText[static_cast<std::size_t>(t)]), titles[t]);
        EXPECT_EQ(Info(t), infos[t]);
        EXPECT_EQ(Face(t), panel::kBtnRed.sprite);
        const char* label = t == 7 ? "x 100" : t == 10 ? "x 10" : "x 3";
        EXPECT_EQ(Text(achieve().BtnText[static_cast<std::size_t>(t)]), label);
    }
}

TEST_F(AchievementTest, ProgressLinesFollowTheThresholds) {
    struct Case {
        int track;
        std::vector<std::pair<const char*, int>> values;
        const char* text;
    };
    // The profile is loaded once, so values set by one row stay for the next; each row sets what
    // its line depends on. 123456789 splits into 1, 2345 and 6789, and the last four digits are
    // dropped. Minutes are rounded down, so 599 seconds read 9 min. From a threshold of one hour
    // both sides use hours, which gives 0 h 59 min.
    const Case cases[] = {
        {8, {{"gachaSum", 25}, {"achieveGachaSum", 30}}, "25 times / 30 times"},
        {9, {{"adsSum", 123456789}, {"achieveAdsSum", 10}}, "1B 2,345A times / 10 times"},
        {2, {{"achieveBlockLv", 17}}, "Block level: Lv.17"},
        {7, {{"achieveOpponentLv", 11}}, "Defeat: Hans (Pro)"},
        {7, {{"achieveOpponentLv", 61}}, "Defeat: "},
        {10, {{"playTime", 599}, {"achievePlayTime", 600}}, "9 min / 10 min"},
        {10, {{"playTime", 1000}, {"achievePlayTime", 1800}}, "16 min / 30 min"},
        {10, {{"playTime", 12300}, {"achievePlayTime", 7200}}, "3 h 25 min / 2 h"},
        {10, {{"playTime", 3599}, {"achievePlayTime", 3600}}, "0 h 59 min / 1 h"},
    };
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (auto [key, value] : c.values) Set(key, value);
        // Refreshed by hand, as the panel is never opened in this test.
        achieve().UpdatePanel();
        EXPECT_EQ(Info(c.track), c.text);
    }
}

TEST_F(AchievementTest, ReachedTracksTurnWhite) {
    // Gacha 10 meets its threshold exactly, which is enough; opponent 3 is above its threshold of
    // 1. The other tracks keep their fresh values and must stay red.
    data->gachaSum = 10;
    data->maxOpponent = 3;
    LoadAndOpen();
    for (int t = 0; t < AchieveManager::kTrackCount; ++t) {
        const bool reached = t == AchieveManager::kGachaTrack || t == AchieveManager::kOpponentTrack;
        EXPECT_EQ(Face(t), reached ? panel::kBtnWhite.sprite : panel::kBtnRed.sprite) << t;
    }
}

TEST_F(AchievementTest, TenMinutesOfPlayOpenThePlayTimeTrack) {
    data->playTime = 598;
    LoadAndOpen();
    EXPECT_EQ(Face(AchieveManager::kPlayTimeTrack), panel::kBtnRed.sprite);
    // Lets the clock carry 598 past 600 with some slack. The face and text must change while the
    // panel stays open, without any press.
    Seconds(2.5f);
    ASSERT_GE(static_cast<int>(data->playTime), 600);
    EXPECT_EQ(Face(AchieveManager::kPlayTimeTrack), panel::kBtnWhite.sprite);
    EXPECT_EQ(Info(AchieveManager::kPlayTimeTrack), "10 min / 10 min");

    data->gem = 0;
    Tap(ClaimButton(AchieveManager::kPlayTimeTrack));
    Frames(1);
    EXPECT_EQ(static_cast<int>(data->gem), 10);
    // The claim moves the threshold to 1800, so the same ten minutes no longer suffice and the
    // button turns red again.
    EXPECT_EQ(static_cast<int>(data->achievePlayTime), 1800);
    EXPECT_EQ(Info(AchieveManager::kPlayTimeTrack), "10 min / 30 min");
    EXPECT_EQ(Face(AchieveManager::kPlayTimeTrack), panel::kBtnRed.sprite);
}

TEST_F(AchievementTest, TextsFollowTheLanguage) {
    LoadAndOpen();
    SetLanguage(4);
    Frames(1);
    EXPECT_EQ(Text(achieve().NameText[1]), "<" + LocalText(102) + ">");
    // Compares with a literal because the check above takes both sides from the same text table
    // and would also pass if the language hadn't changed.
    EXPECT_EQ(LocalText(102), "Мастер подачи");
    EXPECT_EQ(Info(1), "Уровень подачи: Lv.5");
    EXPECT_EQ(Info(AchieveManager::kPlayTimeTrack), "0 мин / 10 мин");
}

}  // namespace
}  // namespace edgeball::testing
