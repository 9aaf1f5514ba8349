// Rewards of rewarded videos: granted only for a video watched to its end, with their
// cool-downs saved, counted down once a second and refusing further requests meanwhile.
#include <functional>
#include <set>

#include "ads/ads_fixture.h"
#include "ui/OptionManager.h"

namespace edgeball::testing {
namespace {

// Runs the reward path from AdsBtn through the scripted video to the grant, with one table row
// describing each boost. AdsBtn records the wanted kind in adsKind and asks for a video; EndVideo
// then completes it, which either grants the reward and starts the cool-down or leaves the request
// pending. The cool-downs live in the saved data, so several tests set a timer by hand or reload
// the scene to reach a given state. A refused request is recognised by its sound and by an
// unchanged count of videos asked for.
struct BoostCase {
    int num;
    const char* name;
    int message;
    Saved<int> DataCtrl::*timer;
    std::function<int(DataCtrl&, const AdsBuffManager&, const GameManager&)> reward;   // grows when granted
};

// The reward functions measure different things, but each one rises on a grant: item counts go up,
// auto-play goes from 0 to 1 and the gold and experience factor from 1 to 3.
const BoostCase kBoosts[] = {
    {1, "gems", 4, &DataCtrl::adsRandomGemRemainTime, [](DataCtrl& d, auto&, auto&) { return d.gem.Get(); }},
    {2, "auto-play", 5, &DataCtrl::adsAutoTouchRemainTime, [](DataCtrl&, auto&, const GameManager& g) { return g.isAuto ? 1 : 0; }},
    {3, "HP items", 6, &DataCtrl::adsRandomRecoveryHpRemainTime, [](DataCtrl& d, auto&, auto&) { return d.recoveryHpItem.Get(); }},
    {4, "gold/exp", 7, &DataCtrl::adsX2GoldExpRemainTime, [](DataCtrl&, const AdsBuffManager& a, auto&) { return a.adsGoldExpBuff; }},
    {11, "mental items", 43, &DataCtrl::adsRandomRecoveryMentalRemainTime, [](DataCtrl& d, auto&, auto&) { return d.recoveryMentalItem.Get(); }},
};

TEST_F(AdsTest, EachBoostIsGrantedOnlyAfterAVideoWatchedToItsEnd) {
    LoadAds();
    for (const BoostCase& c : kBoosts) {
        SCOPED_TRACE(c.name);
        DataCtrl& d = *data;
        // All rows share one scene, so each round compares with values read at its own start
        // instead of assuming zero.
        const int before = c.reward(d, *boosts, *game);
        const int ads = d.adsSum;
        const long asked = VideosAsked();

        boosts->AdsBtn(c.num);
        EXPECT_EQ(VideosAsked(), asked + 1);
        EXPECT_EQ(boosts->adsKind, c.num);
        Frames(2);   // nothing while the video plays
        EXPECT_EQ(c.reward(d, *boosts, *game), before);

        ASSERT_TRUE(EndVideo(false));
        Frames(1);
        EXPECT_EQ(c.reward(d, *boosts, *game), before) << "closed early";
        // The pointer to member picks this row's own timer out of the shared data.
        EXPECT_EQ((d.*c.timer).Get(), 0) << "no cool-down after an incomplete video";
        EXPECT_EQ(d.adsSum.Get(), ads);
        EXPECT_EQ(boosts->adsKind, c.num) << "the request stays pending";

        // The same kind can be asked for again at once because the incomplete video started no
        // cool-down.
        boosts->AdsBtn(c.num);
        ASSERT_TRUE(EndVideo(true));
        // No frame runs between the end of the video and these checks, so the grant has to happen
        // within the completion call itself.
        EXPECT_GT(c.reward(d, *boosts, *game), before);
        EXPECT_EQ((d.*c.timer).Get(), 300);
        EXPECT_EQ(d.adsSum.Get(), ads + 1);
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_EQ(boosts->adsKind, 0);

        const long refusals = Played("BtnNo01Efx");
        const long askedNow = VideosAsked();
        boosts->AdsBtn(c.num);   // cooling down
        EXPECT_EQ(Played("BtnNo01Efx"), refusals + 1);
        EXPECT_EQ(VideosAsked(), askedNow);
        EXPECT_FALSE(EndVideo(true)) << "no video was shown";
    }
}

TEST_F(AdsTest, AVideoEndingWithNothingPendingGrantsNothing) {
    LoadAds();
    EXPECT_FALSE(EndVideo(true));
    // Calls the completion directly, past the service, to show that the pending kind decides about
    // the grant and not the watched flag alone.
    bridge->CompleteMethod(true);   // a stray completion: adsKind is 0
    EXPECT_EQ(data->adsSum.Get(), 0);
    EXPECT_EQ(data->gem.Get(), 0);
}

TEST_F(AdsTest, RandomAmountsCoverTheirWholeRange) {
    LoadAds();
    std::set<int> gems, items;
    for (int i = 0; i < 400; ++i) {
        // Both timers are cleared in each round; otherwise every request after the first would be
        // refused and the sets would hold one value each.
        data->adsRandomGemRemainTime = 0;
        data->adsRandomRecoveryHpRemainTime = 0;
        boosts->AdsBtn(1);
        EndVideo(true);
        gems.insert(boosts->adsGem);
        boosts->AdsBtn(3);
        EndVideo(true);
        items.insert(boosts->adsRecoveryItem);
    }
    EXPECT_EQ(*gems.begin(), 10);
    EXPECT_EQ(*gems.rbegin(), 50);
    // 10 to 50 with both ends included makes 41 amounts. If the draws are even, 400 of them miss a
    // given amount about once in 20,000 runs.
    EXPECT_EQ(gems.size(), 41u);
    EXPECT_EQ(*items.begin(), 1);
    EXPECT_EQ(*items.rbegin(), 5);
    EXPECT_EQ(MessageManager::instance->TextOf(4).find(std::to_string(boosts->adsGem)) != std::string::npos, true);
}

TEST_F(AdsTest, OtherKindsCountTheVideoButStartNoBoostCoolDown) {
    LoadAds();
    boosts->AdsBtn(6);   // the options' coupon video
    ASSERT_TRUE(EndVideo(true));
    EXPECT_EQ(data->adsSum.Get(), 1);
    for (const BoostCase& c : kBoosts) EXPECT_EQ(((*data).*c.timer).Get(), 0) << c.name;
    ASSERT_NE(OptionManager::instance, nullptr);
    EXPECT_TRUE(OptionManager::instance->isAdsCoupon);
}

TEST_F(AdsTest, CoolDownsRunOncePerSecondOfGameTimeAndSurviveARestart) {
    LoadAds();
    boosts->AdsBtn(1);
    EndVideo(true);
    Seconds(10.0f);
    EXPECT_NEAR(data->adsRandomGemRemainTime.Get(), 290, 1);
    const int left = data->adsRandomGemRemainTime;
    world->time.timeScale = 0.0f;   // frozen game: the timers wait
    Seconds(5.0f);
    EXPECT_EQ(data->adsRandomGemRemainTime.Get(), left);
    // Five seconds at double speed count as ten seconds of game time, hence left - 10.
    world->time.timeScale = 2.0f;   // double speed: twice as fast
    Seconds(5.0f);
    EXPECT_NEAR(data->adsRandomGemRemainTime.Get(), left - 10, 1);
    world->time.timeScale = 1.0f;

    // The fallback of -1 can't be mistaken for a real timer, so a missing entry fails the
    // comparison.
    const int saved = store.GetInt("adsRandomGemRemainTime", -1);
    EXPECT_EQ(saved, data->adsRandomGemRemainTime.Get());
    world->LoadSceneNow("Title");
    world->LoadSceneNow("Main");
    Frames(1);
    // The manager of the reloaded scene is a new one, so the pointer must be fetched again before
    // use.
    boosts = AdsBuffManager::instance;
    const long refusals = Played("BtnNo01Efx");
    boosts->AdsBtn(1);
    EXPECT_EQ(Played("BtnNo01Efx"), refusals + 1) << "still cooling down after the restart";

    // Three seconds against 2 remaining would give -1 without the clamp.
    data->adsRandomGemRemainTime = 2;
    Seconds(3.0f);
    EXPECT_EQ(data->adsRandomGemRemainTime.Get(), 0) << "clamped at 0";
    boosts->AdsBtn(1);
    EXPECT_TRUE(EndVideo(true));
}

TEST_F(AdsTest, ANegativeSavedTimerIsClampedAndDoesNotRefuse) {
    data->adsRandomRecoveryMentalRemainTime = -40;
    LoadAds();
    // Long enough for at least one tick, which is what brings -40 up to 0.
    Seconds(1.5f);
    EXPECT_EQ(data->adsRandomRecoveryMentalRemainTime.Get(), 0);
    boosts->AdsBtn(11);
    EXPECT_TRUE(EndVideo(true));
}

TEST_F(AdsTest, ACompletionAfterTheSceneIsGoneGrantsNothingAndDoesNotCrash) {
    LoadAds();
    boosts->AdsBtn(1);
    world->LoadSceneNow("Title");
    Frames(1);
    EXPECT_EQ(Implementation::implementation, nullptr);
    // The service is told directly because the bridge went away with the scene, while the service
    // still holds the unanswered video.
    service.FinishVideo(true);
    EXPECT_EQ(data->gem.Get(), 0);
    EXPECT_EQ(data->adsSum.Get(), 0);
}

}  // namespace
}  // namespace edgeball::testing
