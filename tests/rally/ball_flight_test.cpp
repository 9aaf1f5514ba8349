// The ball's flight: the serve's two legs, the ball speed per opponent, the floor damping
// and the net shot that passes beside the net.
#include <set>
#include <string>
#include <vector>

#include "ball_fixture.h"

namespace edgeball::testing {
namespace {

class BallFlight : public BallTable {
protected:
    // Flies until the current flight ends (and the ball has bounced into the next one).
    void FlyToBounce() {
        const int bounces = ball->isBallBound;
        for (int i = 0; i < 1000 && ball->isBallBound == bounces; ++i) Fly(0.01f);
    }
};

TEST_F(BallFlight, ServeFirstLegEndsAtFortyPercent) {
    ball->transform.SetPosition({0.0f, -4.0f});
    ball->isStart = true;
    ball->goingUp = true;
    ball->isServe = 2;
    ball->duration = 0.2f;
    ball->arcHeight = 0.5f;
    ball->targetPos = {1.0f, 1.0f};
    ball->BallDestinationUpdate();

    EXPECT_EQ(ball->isServe, 1);
    EXPECT_FLOAT_EQ(ball->targetPos.x, 0.4f);
    EXPECT_FLOAT_EQ(ball->targetPos.y, -2.0f);
    EXPECT_EQ(ball->ballLandPos, (Vec2{1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(ball->hitDuration, ball->duration * (1.0f + ball->hitPointRandom));

    FlyToBounce();  // the bounce on the server's own half
    EXPECT_EQ(ball->isBallBound, 1);
    EXPECT_EQ(ball->isServe, 0);
    EXPECT_FLOAT_EQ(ball->startPos.x, 0.4f);
    EXPECT_FLOAT_EQ(ball->startPos.y, -2.0f);
    EXPECT_EQ(ball->targetPos, (Vec2{1.0f, 1.0f}));
}

TEST_F(BallFlight, FlightFollowsTheArc) {
    ball->transform.SetPosition({0.0f, 0.0f});
    ball->isStart = true;
    ball->targetPos = {2.0f, 2.0f};
    ball->duration = 1.0f;
    ball->arcHeight = 1.0f;
    ball->BallDestinationUpdate();
    Fly(0.5f);
    EXPECT_FLOAT_EQ(ball->progress, 0.5f);
    EXPECT_FLOAT_EQ(ball->transform.position().x, 1.0f);
    EXPECT_FLOAT_EQ(ball->transform.position().y, 2.0f);   // 1 on the line plus the full lift
}

TEST_F(BallFlight, BallSpeedPerOpponent) {
    struct Case {
        std::string name;
        bool match;
        int opponent;
        int racket;
        float opponentSpeed;
        float playerSpeed;
    };
    const float before = 0.5f;  // a value no rule produces
    const std::vector<Case> cases = {
        {"opponent 1", true, 1, 0, 0.03f - 0.0003f * 1.0f, before},
        {"opponent 20", true, 20, 0, 0.03f - 0.0003f * 20.0f, before},
        {"opponent 21", true, 21, 0, 0.024f - 0.0003f * 1.0f, before},
        {"opponent 60", true, 60, 0, 0.024f - 0.0003f * 40.0f, before},
        {"opponent 61 keeps the speed", true, 61, 0, before, before},
        {"lobby, racket D", false, 1, 0, 0.03f, 0.03f},
        {"lobby, racket grade 5", false, 1, 5, 0.03f - 0.0004f * 5.0f, 0.03f - 0.0004f * 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->isMatch = c.match;
        data.currentOpponent = c.opponent;
        items->currentRacket = c.racket;
        ball->opponentBallSpeed = before;
        ball->playerBallSpeed = before;
        ball->BallSpeedSetting();
        EXPECT_FLOAT_EQ(ball->opponentBallSpeed, c.opponentSpeed);
        EXPECT_FLOAT_EQ(ball->playerBallSpeed, c.playerSpeed);
    }
    data.currentOpponent = 60;
    game->isMatch = true;
    ball->BallSpeedSetting();
    EXPECT_NEAR(ball->opponentBallSpeed, 0.012f, 1e-6f);
}

TEST_F(BallFlight, FloorBounceDampsOnlyLongFlights) {
    struct Case {
        std::string name;
        Vec2 target;
        float duration;
        float expectedDuration;
        float expectedArc;
    };
    const std::vector<Case> cases = {
        {"floor, long flight", {3.0f, 3.0f}, 0.3f, 0.3f * 0.99f, 0.5f},
        {"floor, flight of 0.2 s", {3.0f, 3.0f}, 0.2f, 0.2f, 0.5f},
        {"floor, flight of 0.15 s", {3.0f, 3.0f}, 0.15f, 0.15f, 0.5f},
        {"table", {1.0f, 1.0f}, 0.3f, 0.3f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ball->transform.SetPosition({0.0f, 0.0f});
        ball->isStart = true;
        ball->hit = false;
        ball->isServe = 0;
        ball->isBallBound = 0;
        ball->isBallOut = false;
        ball->isFinish = false;
        ball->targetPos = c.target;
        ball->duration = c.duration;
        ball->arcHeight = 1.0f;
        ball->BallDestinationUpdate();
        FlyToBounce();
        EXPECT_FLOAT_EQ(ball->duration, c.expectedDuration);
        EXPECT_FLOAT_EQ(ball->arcHeight, c.expectedArc);
    }
}

TEST_F(BallFlight, NetShotBesideTheNetFliesOn) {
    struct Case {
        std::string name;
        Vec2 from;
        Vec2 to;
        bool strikesNet;
    };
    const std::vector<Case> cases = {
        {"through the middle", {0.0f, -2.0f}, {0.0f, 2.0f}, true},
        {"past x = 2 before the net line", {2.5f, -2.0f}, {2.5f, 2.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ball->transform.SetPosition(c.from);
        ball->isStart = true;
        ball->goingUp = true;
        ball->hit = false;
        ball->isNet = true;
        ball->isNetBallHit = true;
        ball->isNetBall = false;
        ball->targetPos = c.to;
        ball->duration = 1.0f;
        ball->arcHeight = 0.0f;
        ball->BallDestinationUpdate();
        for (int i = 0; i < 200 && !ball->isNetBall && ball->progress < 1.0f; ++i) Fly(0.01f);
        EXPECT_EQ(ball->isNetBall, c.strikesNet);
        EXPECT_EQ(ball->isNetBallHit, c.strikesNet);
    }
}

TEST_F(BallFlight, ResetRestsTheBallAtTheServer) {
    game->isPlayerServe = true;
    game->currentGameNumber = 1;
    ball->isStart = true;
    ball->isFinish = true;
    ball->Reset();
    EXPECT_FALSE(ball->isStart);
    EXPECT_FALSE(ball->isFinish);
    EXPECT_FALSE(ball->goingUp);
    EXPECT_EQ(ball->transform.position(), playerServe->position());
    EXPECT_EQ(ball->progress, 0.0f);
    EXPECT_TRUE(ball->IsIdle());
    Fly(0.5f);  // no rally: the ball does not move
    EXPECT_EQ(ball->transform.position(), playerServe->position());
}

TEST_F(BallFlight, ResetDrawsTheReturnLimitAroundTheOpponent) {
    StartMatch(10);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        ball->Reset();
        seen.insert(ball->maxHitCount);
    }
    EXPECT_EQ(*seen.begin(), 10);
    EXPECT_EQ(*seen.rbegin(), 19);
}

}  // namespace
}  // namespace edgeball::testing
