// The rally-end test: which state ends a rally and who wins the point.
#include <string>
#include <vector>

#include "ball_fixture.h"

namespace edgeball::testing {
namespace {

// A ball state as RestartFun finds it, with the expected winner: 1 the player, 2 the opponent. The
// defaults describe a ball in flight with nothing decided.
struct EndCase {
    std::string name;
    Vec2 ball;              // where the ball is
    int isEdge = 0;
    int isBallBound = 0;
    int newestShot = 0;     // kind of the last hit (0 a serve)
    bool isBallOut = false;
    bool isNetBallFinish = false;
    bool goingUp = false;
    int winner = 0;         // 0: the rally goes on
};

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class BallRallyEnd : public BallTable {};

// The order of the rules matters. An edge ball on the net line must hide the out flag, so that
// case expects no winner although the ball is out. Halves are told by the sign of y, and y = 0
// belongs to neither. Bounces on the far half score for the player, while a ball out over the far
// end scores for the opponent.
TEST_F(BallRallyEnd, FirstMatchingRuleNamesTheWinner) {
    // Camera size 11: the view ends at |y| > 13 and |x| > 11 x 0.563 + 2 = 8.193.
    const std::vector<EndCase> cases = {
        {"edge bounced off on the far half", {1, 1}, 3, 1, 3, false, false, true, 1},
        {"edge bounced off on the near half", {1, -1}, 4, 1, 3, false, false, false, 2},
        {"edge on the net line decides nothing", {1, 0}, 3, 1, 3, false, false, false, 0},
        {"edge on the net line hides the out rule", {1, 0}, 3, 0, 3, true, false, false, 0},
        {"three bounces on the far half", {0, 1}, 0, 3, 0, false, false, true, 1},
        {"two bounces of a rally ball on the near half", {0, -1}, 0, 2, 3, false, false, false, 2},
        {"two bounces of a serve go on", {0, -1}, 0, 2, 0, false, false, false, 0},
        {"one bounce goes on", {0, 1}, 0, 1, 3, false, false, true, 0},
        {"out over the far end loses for the player", {0, 5}, 0, 1, 3, true, false, true, 2},
        {"out over the near end loses for the opponent", {0, -5}, 0, 1, 3, true, false, false, 1},
        {"out on the net line decides nothing", {0, 0}, 0, 1, 3, true, false, false, 0},
        {"the player's net ball", {0, -0.5f}, 0, 1, 3, false, true, true, 2},
        {"the opponent's net ball", {0, 0.5f}, 0, 1, 3, false, true, false, 1},
        {"past the far end of the view", {0, 13.5f}, 0, 0, 3, false, false, true, 1},
        {"past the near end of the view", {0, -13.5f}, 0, 0, 3, false, false, false, 2},
        {"still inside the near end", {0, -12.9f}, 0, 0, 3, false, false, false, 0},
        {"out sideways on the near half", {8.3f, -1}, 0, 0, 3, false, false, false, 2},
        {"out sideways on the far half", {-8.3f, 1}, 0, 0, 3, false, false, true, 1},
        {"out sideways on the net line", {8.3f, 0}, 0, 0, 3, false, false, false, 0},
        {"still inside the side", {8.1f, -1}, 0, 0, 3, false, false, false, 0},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartMatch(5);
        // Both scores start at 0, so one point for the right side and none for the other can be
        // checked as plain numbers.
        game->PlayerScore = 0;
        game->OpponentScore = 0;
        ball->isFinish = false;
        ball->transform.SetPosition(c.ball);
        ball->isEdge = c.isEdge;
        ball->isBallBound = c.isBallBound;
        // Slot 0 holds the newest hit. It separates a serve, which may bounce twice on the near
        // half, from a rally ball, which may not.
        raket->ballKind[0] = c.newestShot;
        ball->isBallOut = c.isBallOut;
        ball->isNetBallFinish = c.isNetBallFinish;
        ball->goingUp = c.goingUp;

        ball->RestartFun();

        EXPECT_EQ(ball->isFinish, c.winner != 0);
        EXPECT_EQ(game->PlayerScore, c.winner == 1 ? 1 : 0);
        EXPECT_EQ(game->OpponentScore, c.winner == 2 ? 1 : 0);
    }
}

TEST_F(BallRallyEnd, DecidedRallyAwardsNoSecondPoint) {
    StartMatch(5);
    // Five bounces on the far half would give the player a point, as three do in the table above;
    // the finished flag alone has to prevent it.
    ball->isFinish = true;
    ball->isBallBound = 5;
    ball->transform.SetPosition({0, 1});
    ball->RestartFun();
    // The sum catches a point given to either side.
    EXPECT_EQ(game->PlayerScore + game->OpponentScore, 0);
}

}  // namespace
}  // namespace edgeball::testing
