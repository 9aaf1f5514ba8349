// The decision of a shot as it leaves the racket: the receive table, the skill draw of an
// easy receive, the mental check and the opponent's return limit.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ball_fixture.h"

namespace edgeball::testing {
namespace {

// The numbers double as table positions: the receive table walks strokes 1 to 5 and keeps stroke 1
// in column 0, so they must stay contiguous and in this order.
enum Kind { kServe = 0, kBlock = 1, kCut = 2, kStroke = 3, kDrive = 4, kSmash = 5 };

// The incoming shot a receiver faces.
struct Incoming {
    std::string name;
    int kind = kStroke;
    int serve = 1;          // 1 normal, 2 fast, 3 spin (for kind 0)
    // A lob is a property on top of the kind: the lob row of the table is a Stroke with this flag
    // set.
    bool lob = false;
};

// The outcomes seen for one cell of the table.
using Outcomes = std::set<std::string>;

// Sends one incoming shot through the decision code and turns the flags it leaves behind into a
// short text, so a table cell can be compared as a set of texts.
class BallHit : public BallTable {
protected:
    // One return by the player (equal strengths, full mental: an easy receive never fails,
    // a hard one is never rescued), as "clean", "net", "out", with "lob+" for a lob.
    std::string ReturnOnce(const Incoming& in, int stroke) {
        // The flag already shows the direction after the hit: true means the player is the one
        // returning. HitBall, used further down, is entered with the direction before the hit
        // instead.
        ball->goingUp = true;
        ball->isLobing = in.lob;
        ball->isFastServe = in.kind == kServe && in.serve == 2;
        ball->isSpinServe = in.kind == kServe && in.serve == 3;
        raket->currentBallKind = in.kind;
        // The net and out flags are not cleared here. A clean cell that follows a failing one,
        // such as the fast serve answered by Stroke after Cut, therefore also depends on this call
        // resetting them.
        ball->BallReactSetting(stroke);
        // Read after the call, so the prefix tells that the answer is a lob, not that the incoming
        // shot was one.
        std::string seen = ball->isLobing ? "lob+" : "";
        if (ball->isNet) seen += "net";
        else if (ball->isOut) seen += "out";
        else seen += "clean";
        return seen;
    }

    // Repeats one cell until its random outcomes have shown up. An outcome with a share of 0.2
    // stays unseen in 60 draws with chance 0.8^60, about once in 650,000 calls; fewer repeats
    // would make the exact set comparison flaky.
    Outcomes ReturnMany(const Incoming& in, int stroke, int times = 60) {
        Outcomes seen;
        for (int i = 0; i < times; ++i) seen.insert(ReturnOnce(in, stroke));
        return seen;
    }
};

TEST_F(BallHit, ReceiveTableByIncomingAndReturn) {
    StartMatch(10);
    EvenStrengths();
    const Outcomes easy{"clean"}, hard{"net", "out"}, net{"net"}, out{"out"};
    // A smash met with a Block goes out or comes back as a clean lob. Met with a Cut it has no
    // clean result: the net ball is a lob, and the out ball may be flat or a lob.
    const Outcomes smashBlock{"out", "lob+clean"}, smashCut{"out", "lob+net", "lob+out"};
    struct Row {
        Incoming in;
        std::vector<Outcomes> byReturn;  // Block, Cut, Stroke, Drive, Smash
    };
    // Columns follow the return stroke from Block to Smash. The fast serve answered by Cut (2)
    // reads column 1 and expects both net and out to turn up.
    const std::vector<Row> table = {
        {{"normal serve", kServe, 1}, {easy, easy, easy, easy, out}},
        {{"fast serve", kServe, 2}, {easy, hard, easy, hard, out}},
        {{"spin serve", kServe, 3}, {net, easy, hard, easy, hard}},
        {{"Block", kBlock}, {hard, easy, easy, hard, out}},
        {{"Cut", kCut}, {net, easy, hard, easy, hard}},
        {{"Stroke", kStroke}, {easy, easy, easy, easy, hard}},
        {{"Drive", kDrive}, {easy, easy, hard, easy, out}},
        {{"Smash", kSmash}, {smashBlock, smashCut, out, out, out}},
        {{"lob", kStroke, 1, true}, {out, out, out, easy, easy}},
    };
    for (const Row& row : table) {
        // The loop starts at Block because a serve cannot answer a shot.
        for (int stroke = kBlock; stroke <= kSmash; ++stroke) {
            SCOPED_TRACE(row.in.name + " answered by stroke " + std::to_string(stroke));
            // Set equality fails on a missing outcome as well as on an extra one, so a hard cell
            // that came back clean even once would show.
            EXPECT_EQ(ReturnMany(row.in, stroke), row.byReturn[static_cast<std::size_t>(stroke - 1)]);
        }
    }
}

TEST_F(BallHit, LobIsConsumedByTheReturn) {
    StartMatch(10);
    EvenStrengths();
    // ReturnOnce raises the lob flag before the call, so "clean" without the "lob+" prefix already
    // means that the Drive took it down; the next check states it directly.
    EXPECT_EQ(ReturnOnce({"lob", kStroke, 1, true}, kDrive), "clean");
    EXPECT_FALSE(ball->isLobing);
}

// The failure share is pinned at three points: none at equal strength, 97.75 to 99.75 percent at a
// ratio of 99.9, and certain from a ratio of 100.
TEST_F(BallHit, EasyReceiveFailsByStrengthRatio) {
    StartMatch(10);
    struct Case {
        std::string name;
        bool playerReturns;
        double ratio;       // attacker's strength over the receiver's
        int minFails;       // of 2000 returns
        int maxFails;
    };
    const std::vector<Case> cases = {
        {"player, equal strengths", true, 1.0, 0, 0},
        {"player, 99.9 times weaker", true, 99.9, 1955, 1995},
        {"player, 100 times weaker", true, 100.0, 2000, 2000},
        {"opponent, equal strengths", false, 1.0, 0, 0},
        {"opponent, 99.9 times weaker", false, 99.9, 1955, 1995},
        {"opponent, 100 times weaker", false, 100.0, 2000, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores both sides for the new case, since the line that scales the attacker would
        // otherwise leave its value to the next one.
        EvenStrengths();
        // The attacker is the side that is not returning. This must be a reference, because the
        // next line writes the strength through it: the base 10 times 99.9 gives 999.
        double& attacker = c.playerReturns ? ball->opponentLv[kStroke] : ball->playerLv[kStroke];
        attacker = 10.0 * c.ratio;
        int fails = 0;
        for (int i = 0; i < 2000; ++i) {
            ball->goingUp = c.playerReturns;
            // A flag left over from one try would count the same failure again in the next.
            ball->isNet = ball->isOut = ball->isLobing = false;
            raket->currentBallKind = kStroke;
            ball->ReceiveEasyBall(kStroke);
            if (ShotFailed()) ++fails;
        }
        EXPECT_GE(fails, c.minFails);
        EXPECT_LE(fails, c.maxFails);
    }
}

// The attacker is 500 times stronger, far past the 100 at which an easy receive surely fails.
// Doubling the player's 10 to 20 would still leave a ratio of 250, so fever has to lift the
// failure itself. One call is enough, as it would fail for certain without fever.
TEST_F(BallHit, FeverPlayerNeverFailsAnEasyReceive) {
    StartMatch(10);
    EvenStrengths();
    ball->opponentLv[kStroke] = 5000.0;
    ui->isFever = true;
    ui->feverBuff = 2.0f;
    ball->goingUp = true;
    raket->currentBallKind = kStroke;
    ball->ReceiveEasyBall(kStroke);
    EXPECT_FALSE(ShotFailed());
}

TEST_F(BallHit, MentalCheckFailureRates) {
    // The bands surround the expected counts. Half of 4000 shots are tested: 2000 x 10/50 = 400
    // for a rally stroke, 2000 x 3/50 = 120 for a normal serve and 2000 x 5/50 = 200 for a fast
    // one. They leave roughly four standard deviations on both sides.
    struct Case {
        std::string name;
        bool player;
        double mental;      // of 100
        int stroke;
        int serve;          // for stroke 0
        int minFails;       // of 4000 shots
        int maxFails;
    };
    // Half mental: half the draws test the nerves; then a rally stroke fails 10 in 50,
    // a normal serve 3 in 50, a fast or spin serve 5 in 50.
    const std::vector<Case> cases = {
        {"player at full mental", true, 100.0, kStroke, 1, 0, 0},
        {"player at half mental, rally stroke", true, 50.0, kStroke, 1, 330, 470},
        {"player at half mental, normal serve", true, 50.0, kServe, 1, 80, 165},
        {"player at half mental, fast serve", true, 50.0, kServe, 2, 145, 255},
        {"opponent at full mental", false, 100.0, kDrive, 1, 0, 0},
        {"opponent at half mental, rally stroke", false, 50.0, kDrive, 1, 330, 470},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.maxMental = 100.0;
        // The side that is not shooting stays at full mental, so a failure can come only from the
        // shooter's own value and a mix-up of the two sides would show.
        data.currentMental = c.player ? c.mental : 100.0;
        ability->opponentMaxMental = 100.0f;
        ability->opponentMental = c.player ? 100.0f : static_cast<float>(c.mental);
        // A normal serve is the state with neither flag set, which is why the rally cases carry
        // serve 1 as well.
        ball->isFastServe = c.serve == 2;
        ball->isSpinServe = c.serve == 3;
        int fails = 0;
        for (int i = 0; i < 4000; ++i) {
            ball->goingUp = c.player;
            ball->isNet = ball->isOut = ball->isLobing = false;
            ball->MentalFun(c.stroke);
            if (ShotFailed()) ++fails;
        }
        EXPECT_GE(fails, c.minFails);
        EXPECT_LE(fails, c.maxFails);
    }
}

// FailFun is called directly, so every shot here has already failed and the test measures only how
// the failure is spread.
TEST_F(BallHit, FailedShotIsANetAnOutOrAWeakLobByStroke) {
    struct Case {
        std::string name;
        int stroke;
        double net, out, lob;  // expected shares
    };
    const std::vector<Case> cases = {
        {"serve", kServe, 1.0, 0.0, 0.0},   {"Block", kBlock, 0.2, 0.4, 0.4}, {"Cut", kCut, 0.0, 0.6, 0.4},
        {"Stroke", kStroke, 0.2, 0.4, 0.4}, {"Drive", kDrive, 0.2, 0.8, 0.0}, {"Smash", kSmash, 0.2, 0.8, 0.0},
    };
    constexpr int kShots = 3000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int net = 0, out = 0, lob = 0;
        for (int i = 0; i < kShots; ++i) {
            ball->isNet = ball->isOut = ball->isLobing = false;
            ball->FailFun(c.stroke);
            // Exactly one flag may be set, which also makes the three shares add up to 1. It holds
            // only because the flags are cleared before every call.
            EXPECT_EQ(int(ball->isNet) + int(ball->isOut) + int(ball->isLobing), 1);
            net += ball->isNet;
            out += ball->isOut;
            lob += ball->isLobing;
        }
        // With 3000 shots a share of 0.4 has a standard deviation of about 0.009, so the tolerance
        // is a little over three of them.
        EXPECT_NEAR(net / double(kShots), c.net, 0.03);
        EXPECT_NEAR(out / double(kShots), c.out, 0.03);
        EXPECT_NEAR(lob / double(kShots), c.lob, 0.03);
    }
}

TEST_F(BallHit, HardReceiveIsRescuedOnlyInAMatchAndByStrength) {
    struct Case {
        std::string name;
        bool match;
        bool playerReturns;
        // The ratio is turned round from the easy receive test: here a larger number helps the one
        // who returns.
        double ratio;       // receiver's strength over the attacker's
        double failShare;
    };
    const std::vector<Case> cases = {
        {"match, equal strengths", true, true, 1.0, 1.0},
        {"match, ten times stronger", true, true, 10.0, 0.9},
        {"match, a hundred times stronger", true, true, 100.0, 0.0},
        {"lobby, a hundred times stronger", false, true, 100.0, 1.0},
        {"match, opponent ten times stronger", true, false, 10.0, 0.9},
    };
    constexpr int kShots = 3000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rescue belongs to matches: a receiver a hundred times stronger saves everything in a
        // match and nothing in the lobby.
        game->isMatch = c.match;
        EvenStrengths();
        // The receiver is rated by the stroke it answers with, Drive, and the attacker by the
        // incoming Stroke. Raising this one entry therefore leaves the attacker at 10; a receiver
        // at 100 should save one shot in ten.
        double& receiver = c.playerReturns ? ball->playerLv[kDrive] : ball->opponentLv[kDrive];
        receiver = 10.0 * c.ratio;
        int fails = 0;
        for (int i = 0; i < kShots; ++i) {
            ball->goingUp = c.playerReturns;
            ball->isNet = ball->isOut = ball->isLobing = false;
            raket->currentBallKind = kStroke;
            ball->ReceiveHardBall(kDrive);
            fails += ShotFailed();
        }
        EXPECT_NEAR(fails / double(kShots), c.failShare, 0.02);
    }
}

TEST_F(BallHit, MentalCheckSurvivesADamagedMaximum) {
    struct Case {
        std::string name;
        double maxMental;
        int minFails, maxFails;  // of 4000 rally strokes at no mental left
    };
    // None of these can serve directly as the upper end of an int draw: 1e12 exceeds a 32-bit int,
    // NaN has no int value and -50 leaves an empty range. They are expected to act like a sound
    // maximum with nothing left: every draw tests the nerves and 10 in 50 fail, 800 of 4000.
    const std::vector<Case> cases = {
        {"a maximum far beyond any int", 1e12, 700, 900},
        {"no number at all", std::nan(""), 700, 900},
        {"a negative maximum", -50.0, 700, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.maxMental = c.maxMental;
        data.currentMental = 0.0;
        int fails = 0;
        for (int i = 0; i < 4000; ++i) {
            ball->goingUp = true;
            ball->isNet = ball->isOut = ball->isLobing = false;
            ball->MentalFun(kStroke);
            if (ShotFailed()) ++fails;
        }
        EXPECT_GE(fails, c.minFails);
        EXPECT_LE(fails, c.maxFails);
    }
}

TEST_F(BallHit, OpponentFourMissesItsSeventhReturn) {
    StartMatch(4);
    data.serveLv = 4;
    ball->OpponentAbilityUpdate();
    // Stops the test here if the limit differs, since the loop below is built on six good returns
    // followed by a miss.
    ASSERT_EQ(ball->maxHitCount, 6);
    // At equal strength an easy receive does not fail, which leaves the hit limit as the reason
    // for the miss.
    EvenStrengths();
    ball->isStart = true;
    for (int rally = 1; rally <= 7; ++rally) {
        SCOPED_TRACE("return " + std::to_string(rally));
        // The direction is put back before every hit, so the player's shots are skipped and each
        // pass is another return by the opponent.
        ball->goingUp = true;
        ball->isBallBound = 1;
        ball->isEdge = 0;
        ball->isFinish = false;
        raket->currentBallKind = kStroke;
        ball->HitBall(kStroke);
        // The counter includes the current return. The sixth gives 6, still within the limit, and
        // the seventh gives 7, which exceeds it and must fail.
        EXPECT_EQ(ball->currentHitCouont, rally);
        EXPECT_EQ(ShotFailed(), rally == 7);
    }
}

TEST_F(BallHit, CriticalAndFeverMultiplyWhatTheOpponentsReturnCosts) {
    // The return costs strength times the multipliers: 10 plain, 10 x 2 = 20 critical, 10 x 2 x 2
    // = 40 critical in fever. With 5 HP left the HP stops at 0 and mental pays 3, or 3 x 2 = 6
    // after a critical shot.
    struct Case {
        std::string name;
        float chance;       // in thousandths
        bool fever;
        double opponentHp;  // before its return
        double hpAfter;
        float mentalAfter;
    };
    // The player's Stroke at strength 10, critical power 2; a Stroke costs 3 mental at 0 HP.
    const std::vector<Case> cases = {
        {"plain shot", 0.0f, false, 100.0, 90.0, 100.0f},
        {"critical shot", 1000.0f, false, 100.0, 80.0, 100.0f},
        {"critical shot in fever", 1000.0f, true, 100.0, 60.0, 100.0f},
        {"plain shot at the end of the HP", 0.0f, false, 5.0, 0.0, 97.0f},
        {"critical shot at the end of the HP", 1000.0f, false, 5.0, 0.0, 94.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Started anew for each case, because the expected mental values count down from 100 and
        // an earlier case may have lowered it.
        StartMatch(10);
        EvenStrengths();
        data.serveLv = 4;
        items->criticalProbabilitySum = c.chance;
        items->criticalPowerSum = 2.0f;
        ui->isFever = c.fever;
        ui->feverBuff = c.fever ? 2.0f : 1.0f;
        ball->currentHitCouont = 0;
        // A limit far above the single return made here keeps a forced miss out of the result.
        ball->maxHitCount = 100;
        ball->isFinish = false;
        ball->isEdge = 0;
        ball->isLobing = false;
        raket->currentBallKind = kStroke;
        ball->goingUp = false;
        ball->isBallBound = 1;
        ball->HitBall(kStroke);  // the player's shot
        // If the ball had not turned, the second HitBall would be another shot by the player and
        // the costs below would mean nothing.
        ASSERT_TRUE(ball->goingUp);
        EXPECT_EQ(ball->isCritical, c.chance > 0.0f);

        // Set between the two hits, so the value checked below reflects the return alone.
        ability->opponentHp = c.opponentHp;
        ball->isEdge = 0;
        ball->isBallBound = 1;
        ball->HitBall(kStroke);  // the opponent's return
        EXPECT_DOUBLE_EQ(ability->opponentHp, c.hpAfter);
        EXPECT_FLOAT_EQ(ability->opponentMental, c.mentalAfter);
    }
}

TEST_F(BallHit, SwingBeforeTheBounceCostsHpButDoesNotHit) {
    StartMatch(10);
    EvenStrengths();
    data.currentHp = 100.0;
    raket->currentBallKind = kStroke;
    ball->goingUp = false;
    ball->isBallBound = 0;
    ball->isFinish = false;
    // Copied before the swing to show that a swing at a ball that has not bounced leaves the aim
    // as it was, although it costs the full 10 HP.
    const Vec2 target = ball->targetPos;
    ball->HitBall(kStroke);
    EXPECT_DOUBLE_EQ(static_cast<double>(data.currentHp), 90.0);
    EXPECT_FALSE(ball->goingUp);
    EXPECT_EQ(ball->targetPos, target);
}

TEST_F(BallHit, EdgeShotIsAimedAtTheSideLine) {
    StartMatch(10);
    EvenStrengths();
    // One hit must give an edge ball for the assertion below to hold, so luck at 100 has to make
    // it certain.
    data.luck = 100;
    raket->currentBallKind = kStroke;
    ball->goingUp = false;
    ball->isBallBound = 1;
    ball->HitBall(kStroke);
    ASSERT_EQ(ball->isEdge, 1);
    // The side is drawn, so both signs are accepted. The depth of 1 to 2 lies on the far half,
    // where y is positive.
    EXPECT_TRUE(ball->targetPos.x == 2.0f || ball->targetPos.x == -2.0f);
    EXPECT_GE(ball->targetPos.y, 1.0f);
    EXPECT_LE(ball->targetPos.y, 2.0f);
}

}  // namespace
}  // namespace edgeball::testing
