// The match result panel in the whole main scene: the three outcomes, the plain and the
// advertised reward, the win bonus against the newest opponent and the unlock.
#include <array>
#include <string>

#include "match/main_scene_fixture.h"
#include "progression/TrainingManager.h"
#include "ui/MessageManager.h"

namespace edgeball::testing {
namespace {

// Every kind at level 2 with the D racket and costume; the match collected 1 to 6
// experience per kind (Serve ... Smash).
class MatchReward : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        Load();
        for (auto* lv : {&data->serveLv, &data->blockLv, &data->cutLv, &data->strokeLv, &data->driveLv,
                         &data->smashLv})
            *lv = 2;
        training = TrainingManager::instance;
        training->DestiExpSetting();
        training->destiExp02.fill(0.0);
    }

    // A finished match against opponent `current` with `newest` unlocked, panel opened.
    void Finish(int result, int current, int newest) {
        data->currentOpponent = current;
        data->maxOpponent = newest;
        data->gold = 100.0;
        training->matchExp = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
        ball->matchResult = result;
        ui->MatchResultPanelOnOff();
    }

    bool PanelShown() const { return ui->MatchResultPanel != nullptr && ui->MatchResultPanel->activeSelf(); }
    bool Shown(Node* node) const { return node != nullptr && node->activeSelf(); }
    int LastMessage() const { return MessageManager::instance->lastMessageKind; }
    bool Call(const std::string& op) { return world->operations.Call(op, 0); }
    // Ends the rewarded video on screen: 1 watched to the end, 0 closed early.
    bool EndVideo(int watched) { return world->operations.Call("Implementation.CompleteRewardedVideo", watched); }

    TrainingManager* training = nullptr;
};

// Gold of a win: costume factor 1 x average level 2 x package 1 x (newest x 10 + 100).
double WinGold(int newest) { return 2.0 * (newest * 10 + 100); }

TEST_F(MatchReward, LostMatchTakenPlainlyPaysNothing) {
    Finish(2, 1, 1);
    ASSERT_TRUE(PanelShown());
    EXPECT_TRUE(Shown(ui->GetRewardBtn));
    EXPECT_TRUE(Shown(ui->AdsBtn));
    EXPECT_FALSE(Shown(ui->OkBtn));
    EXPECT_EQ(training->matchExp[5], 6.0);  // no win bonus on a loss
    ASSERT_TRUE(Call("UIManager.GetReward"));
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(static_cast<double>(data->gold), 100.0);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(training->destiExp[k], 0.0) << k;
    for (double e : training->matchExp) EXPECT_EQ(e, 0.0);
    EXPECT_EQ(static_cast<int>(data->maxOpponent), 1);
}

TEST_F(MatchReward, LostMatchThroughTheAdvertisementKeepsItsExperienceOnce) {
    Finish(2, 1, 1);
    EndVideo(1);  // no video was asked for: nothing happens
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(training->destiExp[0], 0.0);
    Call("UIManager.GetAdsReward");
    EXPECT_TRUE(PanelShown());  // the video is still playing
    EndVideo(0);                // closed early: nothing
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(training->destiExp[0], 0.0);
    Call("UIManager.GetAdsReward");
    EndVideo(1);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(LastMessage(), 38);
    EXPECT_EQ(static_cast<double>(data->gold), 100.0);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(training->destiExp[k], k + 1.0) << k;
    EXPECT_EQ(static_cast<int>(data->maxOpponent), 1);
}

struct WinCase {
    const char* name;
    bool advertised;
    int current, newest;
    double factor;       // reward multiplier
    double bonusPerKind; // level 2 x (current + 10) against the newest opponent
    int newestAfter;
    int message;
};

TEST_F(MatchReward, WonMatchPaysGoldExperienceAndTheBonus) {
    const WinCase cases[] = {
        {"plain, newest opponent", false, 3, 3, 1.0, 26.0, 4, 36},
        {"advertised, newest opponent", true, 3, 3, 5.0, 26.0, 4, 37},
        {"plain, older opponent", false, 5, 7, 1.0, 0.0, 7, 36},
        {"plain, last opponent of the ladder", false, 60, 60, 1.0, 140.0, 60, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        training->destiExp.fill(0.0);
        Finish(1, c.current, c.newest);
        ASSERT_TRUE(PanelShown());
        EXPECT_TRUE(Shown(ui->GetRewardBtn));
        EXPECT_TRUE(Shown(ui->AdsBtn));
        EXPECT_EQ(ui->goldReward, WinGold(c.newest));
        if (c.bonusPerKind > 0.0) {
            EXPECT_EQ(ui->matchBasicExp[0], 2.0);
        }
        for (int k = 0; k < 6; ++k) EXPECT_EQ(training->matchExp[k], k + 1.0 + c.bonusPerKind) << k;

        if (c.advertised) {
            Call("UIManager.GetAdsReward");
            EndVideo(1);
        } else {
            Call("UIManager.GetReward");
        }
        EXPECT_FALSE(PanelShown());
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_EQ(static_cast<double>(data->gold), 100.0 + WinGold(c.newest) * c.factor);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(training->destiExp[k], (k + 1.0 + c.bonusPerKind) * c.factor) << k;
        EXPECT_EQ(static_cast<int>(data->maxOpponent), c.newestAfter);
        EXPECT_FLOAT_EQ(ui->lvUpMessageLock, 2.0f);
    }
}

TEST_F(MatchReward, TheRewardOpensTheLevelUpSummaryAndHoldsTheMessageTwoSeconds) {
    Finish(1, 1, 1);
    ASSERT_NE(ui->LvUpInfoPanel, nullptr);
    EXPECT_FALSE(ui->LvUpInfoPanel->activeSelf());
    Call("UIManager.GetReward");
    EXPECT_TRUE(ui->LvUpInfoPanel->activeSelf());
    Seconds(1.0f);
    EXPECT_GT(ui->lvUpMessageLock, 0.9f);
    EXPECT_LT(ui->lvUpMessageLock, 1.1f);
    Seconds(1.2f);
    EXPECT_EQ(ui->lvUpMessageLock, 0.0f);
}

TEST_F(MatchReward, GivingUpOffersOnlyTheCloseButtonAndPaysNothing) {
    Finish(3, 2, 2);
    ASSERT_TRUE(PanelShown());
    EXPECT_FALSE(Shown(ui->GetRewardBtn));
    EXPECT_FALSE(Shown(ui->AdsBtn));
    EXPECT_TRUE(Shown(ui->OkBtn));
    Call("UIManager.GetReward");
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(static_cast<double>(data->gold), 100.0);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(training->destiExp[k], 0.0) << k;
    EXPECT_EQ(static_cast<int>(data->maxOpponent), 2);
}

TEST_F(MatchReward, RewardButtonsDoNothingWhileThePanelIsClosed) {
    ball->matchResult = 1;
    data->gold = 100.0;
    Call("UIManager.GetReward");
    Call("UIManager.GetAdsReward");
    EndVideo(1);
    EXPECT_EQ(static_cast<double>(data->gold), 100.0);
    EXPECT_EQ(static_cast<int>(data->maxOpponent), 1);
}

TEST_F(MatchReward, TheRewardTextListsGoldAndEveryKind) {
    Finish(1, 1, 1);
    const std::string& text = ui->RewardInfoText->text;
    EXPECT_NE(text.find("<color=#FFD30B>"), std::string::npos);
    EXPECT_NE(text.find(" +220"), std::string::npos);  // gold: 2 x (1 x 10 + 100)
    EXPECT_NE(text.find(" +23"), std::string::npos);   // Serve: 1 + 2 x 11
    EXPECT_NE(text.find(" +28"), std::string::npos);   // Smash: 6 + 2 x 11
}

}  // namespace
}  // namespace edgeball::testing
