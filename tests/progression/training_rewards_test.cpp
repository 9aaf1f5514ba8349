// Gold and experience of the player's hits, in the lobby and in a match.
#include "progression/progression_fixture.h"

namespace edgeball::testing {
namespace {

class TrainingRewards : public ProgressionTest {
protected:
    // The three calls create the objects, since Hit and the tests use the raw pointers, which are
    // null until then. AbilitySum comes last so that the sums it derives see the new levels.
    void SetUp() override {
        Game();
        Raket();
        Ball();
        // Every kind at level 2: a plain hit is worth 2 gold and 2 experience.
        for (auto* lv : {&data.serveLv, &data.blockLv, &data.cutLv, &data.strokeLv, &data.driveLv, &data.smashLv})
            *lv = 2;
        data.controlKind = 0;
        items->AbilitySum();
    }
    // Stands in for a real hit: GetExp takes the kind from the racket control and the remaining
    // conditions from the game, ball and profile, which a test must set beforehand.
    void Hit(int ballKind) {
        raket->currentBallKind = ballKind;
        training->GetExp();
    }
};

struct LobbyCase {
    const char* name;
    int mode;
    int ballKind;
    bool playerServe;
    int serve;
    bool out;
    bool net;
    int creditedKind;  // -1: the hit earns nothing
};

// In Serve training the player's own serve pays only when ball->serve equals the goal, here 1.
// Returning the partner's serve is credited to Serve as well, although the ball kind is Stroke and
// the serve value 2 misses the goal.
TEST_F(TrainingRewards, LobbyHitsPayOnlyTheTrainedKind) {
    const LobbyCase cases[] = {
        {"block training, stroke hit", 1, 3, true, 1, false, false, -1},
        {"block training, block hit", 1, 1, true, 1, false, false, 1},
        {"free training, drive hit", 6, 4, true, 1, false, false, 4},
        {"serve training, serve off the goal", 0, 0, true, 2, false, false, -1},
        {"serve training, serve on the goal", 0, 0, true, 1, false, false, 0},
        {"serve training, return of the partner's serve", 0, 3, false, 2, false, false, 0},
        {"stroke training, out hit", 3, 3, true, 1, true, false, -1},
        {"stroke training, net hit", 3, 3, true, 1, false, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data.gold = 0.0;
        data.currentTraining = c.mode;
        training->destiExp.fill(0.0);
        game->isPlayerServe = c.playerServe;
        ball->serve = c.serve;
        ball->serveTrainingGoal = 1;
        ball->isOutBallHit = c.out;
        ball->isNetBallHit = c.net;
        Hit(c.ballKind);
        // Checking all six kinds also catches experience that lands on the wrong one.
        for (int k = 0; k < 6; ++k) EXPECT_EQ(training->destiExp[k], k == c.creditedKind ? 2.0 : 0.0) << k;
        EXPECT_EQ(data.gold, c.creditedKind >= 0 ? 2.0 : 0.0);
    }
}

TEST_F(TrainingRewards, FreeTrainingShowsTheAmountOnThePlayedKind) {
    data.currentTraining = 6;
    Hit(4);
    EXPECT_EQ(training->kindExpPopText[4], "+2");
    EXPECT_EQ(training->kindExpPopText[3], "");
    EXPECT_EQ(training->trainingExpPopText, "");
    EXPECT_EQ(training->goldPopText, "+2");
}

struct FactorCase {
    const char* name;
    bool match;
    int serveLv;
    int controlKind;
    bool autoPlay;
    double factor;
};

// The table isolates three conditions: manual control, no auto play, and either a match or Serve
// level 4. Stroke stays at level 2 throughout, so the base amount is 2 and the tripled one 6, even
// in the rows that change the Serve level.
TEST_F(TrainingRewards, ManualControlTriplesAfterTheServeTutorialAndAlwaysInAMatch) {
    const FactorCase cases[] = {
        {"lobby, serve 3, manual", false, 3, 1, false, 1.0},
        {"lobby, serve 4, manual", false, 4, 1, false, 3.0},
        {"lobby, serve 4, manual, auto play", false, 4, 1, true, 1.0},
        {"lobby, serve 4, one-tap control", false, 4, 0, false, 1.0},
        {"match, serve 1, manual", true, 1, 1, false, 3.0},
        {"match, serve 4, manual, auto play", true, 4, 1, true, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data.gold = 0.0;
        data.serveLv = c.serveLv;
        data.controlKind = c.controlKind;
        data.currentTraining = 3;
        game->isMatch = c.match;
        game->isAuto = c.autoPlay;
        training->destiExp.fill(0.0);
        training->matchExp.fill(0.0);
        Hit(3);
        // A match hit collects in matchExp and leaves the bar target and the gold untouched.
        if (c.match) {
            EXPECT_EQ(training->matchExp[3], 2.0 * c.factor);
            EXPECT_EQ(training->destiExp[3], 0.0);
            EXPECT_EQ(data.gold, 0.0);
        } else {
            EXPECT_EQ(training->destiExp[3], 2.0 * c.factor);
            EXPECT_EQ(data.gold, 2.0 * c.factor);
        }
    }
}

TEST_F(TrainingRewards, CriticalFeverAndEquipmentMultiplyTheReward) {
    data.currentTraining = 3;
    ball->criticalBuffTemp = 1.25f;
    ui->feverBuff = 2.0f;
    data.packageItemBuff = 2;
    *items->GradeSum(0, 1) = 1;  // one C racket: experience x5.8
    // Owning the racket is not enough: it must be the current one, and AbilitySum must run again
    // before the hit, or the factor of the D racket would still apply.
    items->currentRacket = 1;
    items->AbilitySum();
    Hit(3);
    // Roughly 2 x 5.8 x 1.25 x 2 x 2 = 58 experience, against 10 gold, because the racket grade
    // raises experience alone.
    const double expected = 2.0 * static_cast<double>(5.8f) * 1.25 * 2.0 * 2.0;
    EXPECT_DOUBLE_EQ(training->exp, expected);
    EXPECT_DOUBLE_EQ(training->gold, 2.0 * 1.25 * 2.0 * 2.0);  // the costume is still D
}

// The tenfold credit applies at Serve level 2 and is gone at level 4. Control kind 0 from SetUp
// keeps the manual bonus out, so the second hit gives the plain 2.
TEST_F(TrainingRewards, TestModeCreditsTenfoldButShowsThePlainAmount) {
    game->isTest = true;
    data.serveLv = 2;
    data.currentTraining = 3;
    Hit(3);
    EXPECT_EQ(training->destiExp[3], 20.0);
    EXPECT_EQ(training->trainingExpPopText, "+2");
    data.serveLv = 4;
    training->destiExp.fill(0.0);
    Hit(3);
    EXPECT_EQ(training->destiExp[3], 2.0);
}

// The flags are set one at a time, so each must block the reward by itself. One check at the end
// is enough because matchExp would keep whatever either hit added.
TEST_F(TrainingRewards, MatchHitsOutOrIntoTheNetEarnNothing) {
    game->isMatch = true;
    ball->isNetBallHit = true;
    Hit(2);
    ball->isNetBallHit = false;
    ball->isOutBallHit = true;
    Hit(2);
    EXPECT_EQ(training->matchExp[2], 0.0);
}

}  // namespace
}  // namespace edgeball::testing
