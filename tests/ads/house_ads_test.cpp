// The desktop's house advertisement: a rewarded video that runs for its set seconds and is
// reported watched as soon as it has run out, with no further input; closed before that it
// pays nothing. Through the provider alone and through the whole game driven by script.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "e2e/scripted_game.h"
#include "platform/Ads.h"

namespace edgeball::testing {
namespace {

using nlohmann::json;

// Checks the timed house video twice: on the provider with hand-fed time, and in the whole game
// through script commands. Answers records how often and with what result a video was answered, so
// a double answer shows up as well as a wrong one. On the provider, Advance moves the clock and
// Poll gives the answer a chance to be delivered, so the tests call them in that order. In the
// game, a script asks for the video and lets time pass, and the dump shows the card, the reward
// and the cool-down.
struct Answers {
    int count = 0;
    bool last = false;
    Ads::VideoDone Done() {
        // The callback captures this, so the Answers object must stay alive and in place for as
        // long as the video can be answered.
        return [this](bool watched) {
            ++count;
            last = watched;
        };
    }
};

TEST(HouseAds, AVideoIsWatchedOnceItHasRunItsSeconds) {
    HouseAds ads(15.0);
    Answers answers;
    ads.ShowRewardedVideo(answers.Done());
    // 14 * 60 + 54 is 894 frames, and 894 / 60 is 14.9 seconds.
    for (int frame = 0; frame < 14 * 60 + 54; ++frame) {   // 14.9 s at 60 frames a second
        ads.Advance(1.0 / 60.0);
        ads.Poll();
    }
    EXPECT_EQ(answers.count, 0) << "still running";
    EXPECT_TRUE(ads.VideoShowing());
    // Adding 1/60 hundreds of times gathers rounding error, so the remaining 0.1 is compared with
    // a tolerance.
    EXPECT_NEAR(ads.VideoSecondsLeft(), 0.1, 1e-6);
    // Six frames would land on 15 seconds give or take rounding; the seventh goes clearly past it,
    // to about 15.02.
    for (int frame = 0; frame < 7; ++frame) {
        ads.Advance(1.0 / 60.0);
        ads.Poll();
    }
    EXPECT_EQ(answers.count, 1);
    EXPECT_TRUE(answers.last) << "run out: watched, with no input";
    EXPECT_FALSE(ads.VideoShowing());
    ads.Advance(30.0);
    ads.Poll();
    EXPECT_EQ(answers.count, 1) << "answered exactly once";
}

TEST(HouseAds, AVideoClosedEarlyIsNotWatched) {
    HouseAds ads(15.0);
    Answers answers;
    ads.ShowRewardedVideo(answers.Done());
    ads.Advance(14.0);
    ads.Poll();
    EXPECT_TRUE(ads.FinishVideo(false));
    EXPECT_EQ(answers.count, 1);
    EXPECT_FALSE(answers.last);
    // 14 + 5 seconds passes the full length, so a clock still running for the closed video would
    // give a second answer here.
    ads.Advance(5.0);
    ads.Poll();
    EXPECT_EQ(answers.count, 1);
    EXPECT_FALSE(ads.FinishVideo(true)) << "nothing left to end";
}

class HouseAdGame : public ScriptedGame {
protected:
    void Start(const std::string& adSeconds) {
        Settings settings;
        // An empty string leaves the setting out altogether, which is how the default length is
        // tested.
        if (!adSeconds.empty()) settings.Set(Settings::kAdVideoSeconds, adSeconds);
        StartGame({}, settings);
        // Gems are set to 0 so that any amount seen later came from the video.
        Run("scene Main\nframes 2\nset userName Tester\nset gem 0\nframes 2\n");
    }
    static int Profile(const json& dump, const char* key) { return dump.at("profile").at(key).get<int>(); }
    static bool CardShown(const json& dump) { return dump.at("objects").at("HouseAdCard.Card").at("active"); }
};

TEST_F(HouseAdGame, AHouseVideoPaysOnlyWhenItRunsOut) {
    struct Case { const char* setting; float seconds; };
    // A missing setting and one that is not a number both lead to 15 seconds; a number is taken as
    // given.
    for (Case c : {Case{"", 15.0f}, Case{"5", 5.0f}, Case{"not a number", 15.0f}}) {
        SCOPED_TRACE(std::string("adVideoSeconds '") + c.setting + "'");
        Start(c.setting);
        Run("call AdsBuffManager.AdsBtn 1\nframes 1\n");
        json dump = Dump();
        EXPECT_TRUE(CardShown(dump)) << "the house advertisement covers the screen";
        // Stops half a second short: 14.5 seconds for the default, 4.5 for the setting of 5. The
        // next 0.6 then crosses the end.
        Run("seconds " + std::to_string(c.seconds - 0.5f) + "\n");
        dump = Dump();
        EXPECT_EQ(Profile(dump, "gem"), 0) << "not before it has run out";
        EXPECT_EQ(Profile(dump, "adsSum"), 0);
        EXPECT_TRUE(CardShown(dump));
        Run("seconds 0.6\n");
        dump = Dump();
        EXPECT_GE(Profile(dump, "gem"), 10) << "paid at its end, with no input";
        EXPECT_LE(Profile(dump, "gem"), 50);
        EXPECT_EQ(Profile(dump, "adsSum"), 1);
        // The dump comes about a tenth of a second after the payment, so the cool-down still holds
        // its full 300.
        EXPECT_EQ(Profile(dump, "adsRandomGemRemainTime"), 300);
        EXPECT_FALSE(CardShown(dump));
    }
}

TEST_F(HouseAdGame, ClosingTheHouseVideoEarlyPaysNothing) {
    Start("");
    Run("call AdsBuffManager.AdsBtn 3\nseconds 10\n"
        "tap 930 400\n"   // the card's close button
        "frames 1\n");
    json dump = Dump();
    EXPECT_FALSE(CardShown(dump));
    // With the 10 seconds before the tap this goes well past 15, so a video that was merely hidden
    // would have paid by now.
    Run("seconds 20\n");
    dump = Dump();
    EXPECT_EQ(Profile(dump, "recoveryHpItem"), 0);
    EXPECT_EQ(Profile(dump, "adsRandomRecoveryHpRemainTime"), 0) << "no cool-down either";
    EXPECT_EQ(Profile(dump, "adsSum"), 0);
    EXPECT_EQ(dump.at("fields").at("Implementation.videosClosed"), 1);
}

}  // namespace
}  // namespace edgeball::testing
