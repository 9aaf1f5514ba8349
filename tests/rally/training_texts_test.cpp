// The short training texts over the lobby court: the serve to practise in serve training, the
// hint to answer with the trained stroke, and the partner's stroke in free training.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "panels/panel_fixture.h"
#include "progression/TrainingManager.h"
#include "rally/RaketControll.h"

namespace edgeball::testing {
namespace {

constexpr int kServeGoalText = 192;   // 192 normal, 193 fast, 194 spin serve
constexpr int kUseTheStrokeText = 207;

class TrainingTexts : public PanelSceneTest {
protected:
    void LoadInTraining(int training) {
        data->currentTraining = training;
        Load();
        training_ = TrainingManager::instance;
        ASSERT_NE(training_, nullptr);
        ASSERT_NE(training_->TextPop, nullptr) << "the lobby has a training text pop";
        ASSERT_NE(training_->TextPopText, nullptr);
        Frames(200);   // past any pop of the scene start
    }

    const std::string& Shown() const { return Text(training_->TextPopText); }
    bool PopVisible() const { return training_->TextPopText->activeInHierarchy(); }
    const std::string& Str(int entry) const { return table.str[static_cast<std::size_t>(entry)]; }

    TrainingManager* training_ = nullptr;
};

TEST_F(TrainingTexts, ServeTrainingAnnouncesTheGoalAtEveryRallyInEveryLanguage) {
    LoadInTraining(0);
    for (int language : {1, 2, 6}) {
        SetLanguage(language);
        std::set<int> goals;
        for (int rally = 0; rally < 40 && goals.size() < 3; ++rally) {
            ball->InvokeReset();
            Frames(2);
            const int goal = ball->serveTrainingGoal;
            ASSERT_GE(goal, 1);
            ASSERT_LE(goal, 3);
            goals.insert(goal);
            EXPECT_FALSE(Str(kServeGoalText + goal - 1).empty());
            EXPECT_EQ(Shown(), Str(kServeGoalText + goal - 1)) << "language " << language << ", goal " << goal;
            EXPECT_TRUE(PopVisible());
        }
        EXPECT_EQ(goals.size(), 3u) << "normal, fast and spin serves are all asked for";
    }
    Frames(200);
    EXPECT_FALSE(PopVisible()) << "the pop goes after a while";
}

TEST_F(TrainingTexts, OtherTrainingsAnnounceNoServe) {
    LoadInTraining(3);
    ball->InvokeReset();
    Frames(2);
    EXPECT_FALSE(PopVisible());
}

TEST_F(TrainingTexts, TheTextTableAnnouncesTheGoalWhenTheGameStartsInTheLobby) {
    LoadInTraining(0);
    ASSERT_TRUE(world->operations.Call("BallControll.ServeTraningGoalPopTextOn"));
    Frames(2);
    EXPECT_EQ(Shown(), Str(kServeGoalText + ball->serveTrainingGoal - 1));
    EXPECT_TRUE(PopVisible());
}

TEST_F(TrainingTexts, AShotOffTheTrainedKindAsksForTheTrainedStroke) {
    LoadInTraining(1);   // Block training
    RaketControll& raket = *RaketControll::instance;
    ball->transform.SetPosition({0.0f, -2.0f});
    ball->goingUp = true;               // the player has just hit; the partner receives
    raket.ballKind[0] = 3;              // with a Stroke
    raket.PlayerHitKindUpdate();
    Frames(2);
    EXPECT_EQ(Shown(), training_->HitKindName[1] + Str(kUseTheStrokeText));
    EXPECT_TRUE(PopVisible());
}

}  // namespace
}  // namespace edgeball::testing
