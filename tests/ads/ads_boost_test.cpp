// What the boosts do while they run and when they end, the auto-play switch, the banner
// with the layout that follows it, the boost panel and the attention icons.
#include "ads/ads_fixture.h"
#include "equipment/ShopManager.h"
#include "progression/TrainingManager.h"
#include "rally/RaketControll.h"
#include "text/LanguageManager.h"
#include "ui/BgManager.h"

namespace edgeball::testing {
namespace {

// ---- Auto-play --------------------------------------------------------------------------

TEST_F(AdsTest, AutoPlayFromAVideoLastsFiveMinutesOutsideMatchesOnly) {
    // LoadAds has to run before anything touches boosts: it loads the scene and only then takes
    // the pointer from AdsBuffManager::instance.
    LoadAds();
    EXPECT_FALSE(game->isAuto);
    EXPECT_FALSE(Shown(boosts->AutoBtn)) << "no auto time: no switch";
    // AdsBtn(2) merely asks for the video. The scripted service holds it on screen until EndVideo,
    // so isAuto and the 300 seconds appear at that call.
    boosts->AdsBtn(2);
    ASSERT_TRUE(EndVideo(true));
    EXPECT_TRUE(game->isAuto);
    EXPECT_TRUE(Shown(boosts->AutoBtn));
    EXPECT_EQ(data->adsAutoTouchRemainTime.Get(), 300);

    game->isMatch = true;   // the timer waits during a match
    Seconds(5.0f);
    EXPECT_EQ(data->adsAutoTouchRemainTime.Get(), 300);
    boosts->AutoOnOff();
    EXPECT_EQ(LastMessage(), 15);
    EXPECT_TRUE(game->isAuto) << "not switched in a match";
    game->isMatch = false;

    // Switching off stops the playing but not the countdown, so ten seconds take 300 to about 290.
    // The tolerance of 1 allows for where the second boundary falls.
    boosts->AutoOnOff();   // off: the time keeps running
    EXPECT_FALSE(game->isAuto);
    EXPECT_EQ(LastMessage(), 30);
    EXPECT_FLOAT_EQ(boosts->AutoBtnImage->image->color.a, 0.5f);
    Seconds(10.0f);
    // The remaining time is kept here to prove that switching back on neither refills it nor takes
    // anything off.
    const int left = data->adsAutoTouchRemainTime;
    EXPECT_NEAR(left, 290, 1);
    boosts->AutoOnOff();
    EXPECT_TRUE(game->isAuto);
    EXPECT_EQ(LastMessage(), 29);
    EXPECT_EQ(data->adsAutoTouchRemainTime.Get(), left);
    EXPECT_GE(Played("TurnOff"), 2);

    // The wait is measured from the time actually left, plus 1.5 seconds of slack for the last
    // tick: with 290 left it runs 291.5 seconds.
    Seconds(static_cast<float>(left) + 1.5f);
    EXPECT_EQ(data->adsAutoTouchRemainTime.Get(), 0);
    EXPECT_FALSE(game->isAuto);
    EXPECT_FALSE(Shown(boosts->AutoBtn)) << "at 0 the switch disappears";
}

TEST_F(AdsTest, AutoPlayTimeLeftSurvivesARestart) {
    // Written before the scene loads, so the manager finds it at start as it would find a saved
    // value.
    data->adsAutoTouchRemainTime = 120;
    LoadAds();
    EXPECT_TRUE(game->isAuto);
    EXPECT_TRUE(Shown(boosts->AutoBtn));
    // A refusal is seen as an unchanged number of ShowRewardedVideo calls, because AdsBtn itself
    // is not asked for a result.
    const long asked = VideosAsked();
    boosts->AdsBtn(2);
    EXPECT_EQ(VideosAsked(), asked) << "refused while auto time remains";
}

TEST_F(AdsTest, APackageTierHoldsAutoPlayForGood) {
    data->packageItemLv = 1;
    LoadAds();
    EXPECT_TRUE(game->isAuto);
    EXPECT_TRUE(Shown(boosts->AutoBtn));
    EXPECT_EQ(data->adsAutoTouchRemainTime.Get(), 300);
    // 320 seconds is longer than the 300 of a video boost, so a timer that counted down would have
    // switched auto-play off by now.
    Seconds(320.0f);
    EXPECT_TRUE(game->isAuto) << "never expires";
    EXPECT_EQ(data->adsAutoTouchRemainTime.Get(), 300);

    const long asked = VideosAsked();
    boosts->AdsBtn(2);
    EXPECT_EQ(VideosAsked(), asked);

    PanelOnOffManager::instance->PanelOnOff(AdsBuffManager::kAdsPanel);
    Frames(1);
    // Rows count from 0, so auto-play, kind 2, is row 1.
    EXPECT_EQ(TextOf(boosts->AdsBtnText[1]), LocalText(100));
    EXPECT_EQ(boosts->AdsBtnImage[1]->image->sprite, "BtnYellow");

    // This differs from the boost earned by a video, whose time is kept when switched off. With a
    // package the time goes to 0 and comes back as a full 300 when switched on.
    boosts->AutoOnOff();   // off with a package: its time goes to 0
    EXPECT_FALSE(game->isAuto);
    EXPECT_EQ(data->adsAutoTouchRemainTime.Get(), 0);
    boosts->AutoOnOff();
    EXPECT_TRUE(game->isAuto);
    EXPECT_EQ(data->adsAutoTouchRemainTime.Get(), 300);
}

TEST_F(AdsTest, TheHudAutoButtonIsTheBoostSwitch) {
    data->adsAutoTouchRemainTime = 100;
    LoadAds();
    ASSERT_NE(boosts->AutoBtn, nullptr);
    EXPECT_EQ(boosts->AutoBtn->button->onClick, "AdsBuffManager.AutoOnOff");
    // Going through the operation name stored on the button proves that the name leads to the
    // switch, not just that the string matches.
    world->operations.Call(boosts->AutoBtn->button->onClick, 0);
    EXPECT_FALSE(game->isAuto);
}

// ---- Gold and experience ------------------------------------------------------------------

TEST_F(AdsTest, TheGoldExpBoostTriplesLobbyTrainingAndEndsAfterFiveMinutes) {
    LoadAds();
    TrainingManager* training = TrainingManager::instance;
    ASSERT_NE(training, nullptr);
    ASSERT_NE(RaketControll::instance, nullptr);
    // Training and ball kind are fixed so that the plain and the boosted hit start from the same
    // inputs and differ by the boost alone.
    data->currentTraining = 6;
    RaketControll::instance->currentBallKind = 1;
    auto hit = [&] {
        // GetExp leaves its result in the gold and exp fields, so they are copied out before the
        // next hit replaces them.
        training->GetExp();
        return std::pair{training->gold, training->exp};
    };
    const auto plain = hit();
    // Without a positive plain amount the comparison below would prove nothing, since three times
    // 0 is still 0.
    ASSERT_GT(plain.first, 0.0);

    boosts->AdsBtn(4);
    ASSERT_TRUE(EndVideo(true));
    Frames(1);
    EXPECT_TRUE(BgManager::instance->isAdsBg);
    const auto boosted = hit();
    EXPECT_DOUBLE_EQ(boosted.first, 3.0 * plain.first);
    EXPECT_DOUBLE_EQ(boosted.second, 3.0 * plain.second);

    // 300 one-second ticks plus 1.5 seconds of slack. Afterwards the factor must be back at 1, the
    // value that leaves rewards unchanged.
    Seconds(301.5f);
    EXPECT_EQ(data->adsX2GoldExpRemainTime.Get(), 0);
    EXPECT_EQ(boosts->adsGoldExpBuff, 1);
    EXPECT_FALSE(boosts->isGoldExpBuff);
    EXPECT_FALSE(BgManager::instance->isAdsBg);
}

TEST_F(AdsTest, TheGoldExpBoostIsStillOnAfterARestart) {
    // Only the remaining time is set beforehand. The flag, the factor of 3 and the background all
    // have to be rebuilt from it when the scene starts.
    data->adsX2GoldExpRemainTime = 100;
    LoadAds();
    Frames(2);
    EXPECT_TRUE(boosts->isGoldExpBuff);
    EXPECT_EQ(boosts->adsGoldExpBuff, 3);
    EXPECT_TRUE(BgManager::instance->isAdsBg);
}

// ---- Banner ---------------------------------------------------------------------------------

TEST_F(AdsTest, TheBannerShowsAtTheBottomUnlessItsRemovalWasBought) {
    LoadAds();
    // Initialize has to be the very first call on the service, ahead of any request for the
    // banner.
    EXPECT_EQ(service.calls.front(), "Initialize");
    EXPECT_TRUE(service.BannerShown());
    EXPECT_EQ(service.bannerPosition, BannerPosition::Bottom);
    EXPECT_EQ(service.bannerType, BannerType::Smart);
    EXPECT_TRUE(Shown(ui->TempBanner));
    // The position is copied now because the purchase below moves the same node.
    const Vec2 withBanner = ui->BottomBtnsPos->position();

    // With no gems held the removal is still expected to go through.
    data->gem = 0;
    ASSERT_NE(ShopManager::instance, nullptr);
    ShopManager::instance->PurchaseRemoveBanner();
    EXPECT_FALSE(service.BannerShown());
    EXPECT_FALSE(Shown(ui->TempBanner));
    // y grows downwards here, so a larger y is lower on the screen.
    EXPECT_GT(ui->BottomBtnsPos->position().y, withBanner.y) << "the buttons move down into the banner's place";

    world->LoadSceneNow("Title");
    // Clearing the log between the two loads limits the count below to what the second visit to
    // Main asks for.
    service.calls.clear();
    world->LoadSceneNow("Main");
    Frames(1);
    EXPECT_EQ(std::count(service.calls.begin(), service.calls.end(), "ShowBanner"), 0);
    EXPECT_FALSE(service.BannerShown());
    // The instance is read again because the scene was loaded anew after the first checks.
    EXPECT_FALSE(Shown(UIManager::instance->TempBanner));
}

// ---- Panel and icons ------------------------------------------------------------------------

TEST(AdsRemainText, MinutesAndTwoDigitSeconds) {
    // The cases sit around the carry into minutes: 59 stays 0:59, 60 becomes 1:00 and 61 keeps its
    // leading zero as 1:01. A negative time reads as 0:00.
    const std::pair<int, const char*> cases[] = {{0, "0:00"}, {9, "0:09"}, {59, "0:59"}, {60, "1:00"},
                                                 {61, "1:01"}, {300, "5:00"}, {-3, "0:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(AdsBuffManager::RemainText(seconds), text) << seconds;
}

TEST_F(AdsTest, ThePanelTellsEachRewardAndShowsRunningCoolDowns) {
    data->adsRandomRecoveryHpRemainTime = 125;
    LoadAds();
    ASSERT_EQ(PanelOnOffManager::instance->Panel[AdsBuffManager::kAdsPanel], boosts->AdsPanel);
    PanelOnOffManager::instance->PanelOnOff(AdsBuffManager::kAdsPanel);
    Frames(1);
    ASSERT_TRUE(boosts->AdsPanel->activeInHierarchy());
    const int names[] = {90, 92, 233, 96, 240};
    // Both arrays follow the panel's row order. The fourth row is the one whose description joins
    // two texts with a line break.
    const std::string infos[] = {LocalText(91), LocalText(93), LocalText(234), LocalText(97) + "\n" + LocalText(98),
                                 LocalText(241)};
    for (std::size_t r = 0; r < 5; ++r) {
        EXPECT_EQ(TextOf(boosts->AdsNameText[r]), LocalText(names[r])) << r;
        EXPECT_EQ(TextOf(boosts->AdsInfoText[r]), infos[r]) << r;
        EXPECT_FALSE(TextOf(boosts->AdsInfoText[r]).empty()) << "the reward is told before the video";
    }
    EXPECT_EQ(TextOf(boosts->AdsBtnText[0]), LocalText(99));
    EXPECT_EQ(boosts->AdsBtnImage[0]->image->sprite, "BtnWhite");
    // Compared with the timer's present value rather than a fixed 2:05, as a tick may already have
    // taken a second off 125.
    EXPECT_EQ(TextOf(boosts->AdsBtnText[2]), AdsBuffManager::RemainText(data->adsRandomRecoveryHpRemainTime));
    EXPECT_EQ(boosts->AdsBtnImage[2]->image->sprite, "BtnYellow");

    // The row's button asks for its own reward kind.
    world->operations.Call(boosts->AdsBtnImage[4]->button->onClick, boosts->AdsBtnImage[4]->button->argument);
    // Row 4 carries kind 11, so the kind cannot be worked out from the row number; it comes from
    // the button's argument.
    EXPECT_EQ(boosts->adsKind, 11);
}

TEST_F(AdsTest, AttentionIconsFollowTheLadderAndTheAchievements) {
    LoadAds();
    CallIconManager* icons = CallIconManager::instance;
    ASSERT_NE(icons, nullptr);
    ASSERT_NE(icons->CallIconOpponent, nullptr);
    ASSERT_NE(icons->CallIconAchieve, nullptr);
    // A starting point with no reason for either icon: the current opponent is also the highest
    // one, and no achievement target has been passed.
    data->playerLv = 1;
    data->achieveLv = 2;
    data->currentOpponent = 1;
    data->maxOpponent = 1;
    data->achieveOpponentLv = 1;
    // Game time has to pass after each change before the icons are read.
    Seconds(0.2f);
    EXPECT_FALSE(Shown(icons->CallIconOpponent));
    EXPECT_FALSE(Shown(icons->CallIconAchieve));

    // One change raises both icons: 3 is above the current opponent 1 and above the achievement
    // target 1.
    data->maxOpponent = 3;
    Seconds(0.2f);
    EXPECT_TRUE(Shown(icons->CallIconOpponent));
    EXPECT_TRUE(Shown(icons->CallIconAchieve)) << "maxOpponent passed the achievement target";
    // Both earlier reasons are removed here, so the achievement icon can stay lit only because of
    // the ad tally.
    data->currentOpponent = 3;
    data->achieveOpponentLv = 3;
    data->adsSum = 10;   // the ad tally's target
    Seconds(0.2f);
    EXPECT_FALSE(Shown(icons->CallIconOpponent));
    EXPECT_TRUE(Shown(icons->CallIconAchieve));
    data->adsSum = 0;
    Seconds(0.2f);
    EXPECT_FALSE(Shown(icons->CallIconAchieve));
}

// ---- Providers ------------------------------------------------------------------------------

TEST(DesktopAds, AVideoEndsNotWatchedAtTheNextFrameUnlessAScriptEndsItFirst) {
    DesktopAds ads;
    int answers = 0;
    bool last = true;
    auto done = [&](bool watched) {
        ++answers;
        last = watched;
    };
    ads.ShowRewardedVideo(done);
    EXPECT_EQ(answers, 0) << "never from inside the request";
    EXPECT_TRUE(ads.VideoShowing());
    ads.Poll();
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(last);
    ads.Poll();
    EXPECT_EQ(answers, 1) << "answered exactly once";

    // last is false from the first video, so finding it true without another Poll shows that
    // FinishVideo answers at once.
    ads.ShowRewardedVideo(done);
    EXPECT_TRUE(ads.FinishVideo(true));
    EXPECT_TRUE(last);
    // The video has already been ended, so a second attempt finds nothing and reports false.
    EXPECT_FALSE(ads.FinishVideo(true));
    ads.ShowBanner(BannerPosition::Bottom, BannerType::Smart);
    EXPECT_TRUE(ads.BannerShown());
    ads.HideBanner();
    EXPECT_FALSE(ads.BannerShown());
}

}  // namespace
}  // namespace edgeball::testing
