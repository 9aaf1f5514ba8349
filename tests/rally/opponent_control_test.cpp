// The far-end controller: when and to which side it swings, and how it runs.
#include <string>
#include <vector>

#include "controller_fixture.h"

namespace edgeball::testing {
namespace {

// These values are the numbers raket->hitKind holds. The opponent has no kind of its own here:
// both characters read and write the one in the player's controller.
constexpr int kBlock = 1, kStroke = 3, kSmash = 5;

// Swing tests call HiBallWhenHitPosFun directly instead of running Frame, so no movement step or
// timer tick comes between the prepared ball and the decision.
class OpponentSwing : public RallyTable {
protected:
    // A ball going up, due now at the opponent's meeting point x.
    void DueBall(float meetingX, float ballY = 3.0f) {
        // A swing left over from the previous case would satisfy the isSwingRaket check by itself,
        // so the clip and both swing flags go back to rest first.
        opponentAni->PlayerAni->Play("Idle");
        opponentAni->isSwingRaket = false;
        opponent->isSwingFarBall = false;
        // A lunge leaves hitKind at kBlock, so it is put back here; HitKindUpdate then sets the
        // matching swing name and lead time.
        raket->hitKind = kStroke;
        raket->HitKindUpdate(kStroke);
        BallInFlight(true, {0.0f, ballY});
        // With hitTime equal to hitDuration no time remains, so the ball is due whatever the lead
        // time of the stroke is.
        ball->hitDuration = 0.5f;
        ball->hitTime = 0.5f;
        ball->nextPlayerDesti = {meetingX, 5.0f};
    }
};

// The reach is half open: -4.0 is still a normal stroke, while 4.0 is already a lunge. Negative x
// gives the R clips because the opponent faces down the table.
TEST_F(OpponentSwing, SideIsMirroredAndTheReachEdgeIsALunge) {
    struct Case {
        float x;  // the opponent stands at x 0 with reach 4
        const char* clip;
        bool lunge;
    };
    const std::vector<Case> cases = {
        {-4.01f, "SwingRF", true}, {-4.0f, "StrokeRF", false}, {-1.0f, "StrokeR", false}, {0.0f, "StrokeL", false},
        {2.0f, "StrokeLF", false}, {3.99f, "StrokeLF", false}, {4.0f, "SwingLF", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        DueBall(c.x);
        opponent->HiBallWhenHitPosFun();
        // A zero step lets the animator enter the new clip without advancing it, so its name can
        // be read.
        Animators(0.0f);
        EXPECT_TRUE(opponentAni->isSwingRaket);
        EXPECT_EQ(opponentAni->PlayerAni->CurrentClipName(), c.clip);
        EXPECT_EQ(opponent->isSwingFarBall, c.lunge);
        // A lunge turns the chosen Stroke into a Block, whatever was selected before.
        EXPECT_EQ(raket->hitKind, c.lunge ? kBlock : kStroke);
        // Starting the swing also sets the ball's hit timer back to zero from the 0.5 that DueBall
        // gave it.
        EXPECT_EQ(ball->hitTime, 0.0f);
    }
}

TEST_F(OpponentSwing, WaitsForItsMomentAndSkipsBallsItMustNotPlay) {
    struct Case {
        const char* name;
        std::function<void(OpponentSwing&)> set;
        bool swings;
    };
    // Each entry changes the due ball just before the decision. For a Stroke, 1.1 lead times are
    // 1.1 x 0.11 = 0.121 s, so the swing may start from hitTime 0.379: the early case sits at
    // 0.369 and waits, the other at 0.380 and swings. The reach in depth is measured from the
    // opponent's y of 5, hence 9.0 against 9.01.
    const std::vector<Case> cases = {
        {"due and in reach", [](OpponentSwing&) {}, true},
        {"the ball exactly 4 beyond it", [](OpponentSwing& t) { t.ball->transform.SetPosition({0.0f, 9.0f}); }, true},
        {"the ball more than 4 beyond it", [](OpponentSwing& t) { t.ball->transform.SetPosition({0.0f, 9.01f}); }, false},
        {"not yet 1.1 lead times before the meeting",
         [](OpponentSwing& t) { t.ball->hitTime = 0.5f - 1.1f * t.raket->readyTime - 0.01f; }, false},
        {"just 1.1 lead times before the meeting",
         [](OpponentSwing& t) { t.ball->hitTime = 0.5f - 1.1f * t.raket->readyTime + 0.001f; }, true},
        {"the ball is coming down", [](OpponentSwing& t) { t.ball->goingUp = false; }, false},
        {"a serve leg is still to fly", [](OpponentSwing& t) { t.ball->isServe = 1; }, false},
        {"the flight has ended", [](OpponentSwing& t) { t.ball->progress = 1.0f; }, false},
        {"an edge ball", [](OpponentSwing& t) { t.ball->isEdge = 1; }, false},
        {"the ball has landed out", [](OpponentSwing& t) { t.ball->isBallOut = true; }, false},
        {"serve training ends at the return of the partner's serve",
         [](OpponentSwing& t) {
             t.data.currentTraining = 0;
             t.game->isPlayerServe = false;
         },
         false},
        {"in a match the same ball is played",
         [](OpponentSwing& t) {
             t.data.currentTraining = 0;
             t.game->isPlayerServe = false;
             t.game->isMatch = true;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The game flags are restored for each case because the last ones change them. c.set must
        // come after DueBall, which would otherwise overwrite the ball fields it alters.
        game->isMatch = false;
        game->isPlayerServe = true;
        data.currentTraining = 3;
        DueBall(0.5f);
        c.set(*this);
        opponent->HiBallWhenHitPosFun();
        EXPECT_EQ(opponentAni->isSwingRaket, c.swings);
    }
}

using OpponentMovement = RallyTable;

TEST_F(OpponentMovement, WithoutReactionDistanceRunsOnceTheBallPassesThePlayer) {
    struct Case {
        float ballY;  // the player stands at y -4
        bool runs;
    };
    // With reactRange 0 the player's own y is the threshold, so the two heights lie 0.1 to either
    // side of -4.
    for (const Case& c : std::vector<Case>{{-4.1f, false}, {-3.9f, true}}) {
        SCOPED_TRACE(c.ballY);
        opponent->transform.SetPosition({0.0f, 5.0f});
        opponent->reactRange = 0.0f;
        opponent->moveSpeed = 2.0f;
        opponentAni->PlayerAni->Play("Idle");
        BallInFlight(true, {0.0f, c.ballY});
        ball->hitDuration = 5.0f;  // far from due: no swing
        ball->hitTime = 0.0f;
        // The meeting point is to the left of x 0, so a run shows up as a negative x.
        ball->nextPlayerDesti = {-3.0f, 6.0f};
        Frame(0.02f);
        EXPECT_EQ(opponent->transform.position().x < 0.0f, c.runs);
        // Facing the player, a meeting point at the player's left is the opponent's right.
        EXPECT_EQ(opponentAni->PlayerAni->GetBool("MoveRF"), c.runs);
    }
}

// Three phases share one opponent, and each starts from the position the previous one left.
TEST_F(OpponentMovement, StepsBackBeforeASmashAndWalksHomeBetweenFlights) {
    opponent->originalPos = {0.0f, 5.0f};
    opponent->moveSpeed = 1.0f;
    opponent->transform.SetPosition({0.5f, 6.0f});
    BallInFlight(false, {0.0f, -2.0f});  // going away from the opponent
    raket->hitKind = kSmash;
    // A movement clip has to be playing, since the second phase shows that an idle opponent stays
    // put during a flight.
    opponentAni->PlayerAni->Play("MoveL");
    Frame(0.1f);
    const Vec2 toward = Vec2{0.0f, 8.0f} - Vec2{0.5f, 6.0f};
    const Vec2 moved = opponent->transform.position() - Vec2{0.5f, 6.0f};
    // The step back has constant speed: 1 unit per second over 0.1 s gives 0.1, although the
    // target is about 2.06 away.
    EXPECT_NEAR(moved.Length(), 0.1f, 1e-5f);
    EXPECT_NEAR(moved.x * toward.y - moved.y * toward.x, 0.0f, 1e-5f);  // straight toward (0, original y + 3)

    opponentAni->PlayerAni->Play("Idle");
    const Vec2 before = opponent->transform.position();
    ball->transform.SetPosition({0.0f, -2.0f});
    Frame(0.1f);
    EXPECT_EQ(opponent->transform.position(), before) << "an idle opponent does not drift";

    ball->progress = 0.0f;  // no flight: home at 1 unit per second
    // The Idle clip that held the opponent during the flight does not stop the walk home.
    Frame(0.1f);
    EXPECT_NEAR(Distance(opponent->transform.position(), opponent->originalPos), Distance(before, opponent->originalPos) - 0.1f,
                1e-5f);
}

}  // namespace
}  // namespace edgeball::testing
