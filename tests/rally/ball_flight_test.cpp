// The ball's flight: the serve's two legs, the ball speed per opponent, the floor damping,
// the net shot that passes beside the net, the special flights that end a rally, and the
// markers and sounds of a bounce.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ball_fixture.h"
#include "platform/Audio.h"
#include "ui/AudioManager.h"
#include "ui/BgManager.h"

namespace edgeball::testing {
namespace {

// Drives the ball by hand through the bare table of the fixture. A test writes the ball's fields,
// calls BallDestinationUpdate to turn position, target, duration and arc height into a flight,
// then advances game time with Fly, which also carries the ball over a bounce into its next
// flight. Most table-driven tests reuse one ball for all rows, so each row sets again the fields
// that the flight before it may have changed. The fields must be set before BallDestinationUpdate,
// since the flight is worked out from them there.
class BallFlight : public BallTable {
protected:
    // Flies until the current flight ends (and the ball has bounced into the next one).
    void FlyToBounce() {
        // The count is compared with its value on entry, so this works from any number of earlier
        // bounces. The cap of 1000 steps, 10 s of game time, stops a flight that does not end from
        // hanging the test; the caller's checks then report it.
        const int bounces = ball->isBallBound;
        for (int i = 0; i < 1000 && ball->isBallBound == bounces; ++i) Fly(0.01f);
    }
};

TEST_F(BallFlight, ServeFirstLegEndsAtFortyPercent) {
    ball->transform.SetPosition({0.0f, -4.0f});
    ball->isStart = true;
    ball->goingUp = true;
    // Counts the serve's legs down: 2 before the launch, 1 during the first leg, 0 after the
    // bounce on the server's half.
    ball->isServe = 2;
    ball->duration = 0.2f;
    ball->arcHeight = 0.5f;
    ball->targetPos = {1.0f, 1.0f};
    ball->BallDestinationUpdate();

    EXPECT_EQ(ball->isServe, 1);
    // The first leg covers 40% of the way from (0, -4) to (1, 1): x = 0 + 0.4 * 1 = 0.4 and y = -4
    // + 0.4 * 5 = -2.
    EXPECT_FLOAT_EQ(ball->targetPos.x, 0.4f);
    EXPECT_FLOAT_EQ(ball->targetPos.y, -2.0f);
    // The full target is kept here while targetPos holds the short first leg; after the bounce it
    // becomes the target again.
    EXPECT_EQ(ball->ballLandPos, (Vec2{1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(ball->hitDuration, ball->duration * (1.0f + ball->hitPointRandom));

    FlyToBounce();  // the bounce on the server's own half
    EXPECT_EQ(ball->isBallBound, 1);
    EXPECT_EQ(ball->isServe, 0);
    // The second leg has to start where the first one ended, so the ball does not jump at the
    // bounce.
    EXPECT_FLOAT_EQ(ball->startPos.x, 0.4f);
    EXPECT_FLOAT_EQ(ball->startPos.y, -2.0f);
    EXPECT_EQ(ball->targetPos, (Vec2{1.0f, 1.0f}));
}

TEST_F(BallFlight, MeetingPointAndFlightTimeAfterAHit) {
    struct Case {
        std::string name;
        bool goingUp;
        int receiverStroke;
        bool aimedOut;
        float pLow, pHigh;  // range of the receiver's hit fraction
        Vec2 shift;         // where the receiver stands relative to the ball's path
        bool behindOutBall; // the receiver runs to the out ball's landing point instead
    };
    const std::vector<Case> cases = {
        {"to the opponent", true, 3, false, 0.3f, 0.7f, {0, 0}, false},
        {"to the player", false, 3, false, 0.4f, 0.8f, {0, 0}, false},
        {"to a Cut, a step further back", false, 2, false, 0.4f, 0.8f, {0, 1}, false},
        {"out toward the opponent", true, 3, true, 0.3f, 0.7f, {0, 5}, true},
        {"out toward the player", false, 2, true, 0.4f, 0.8f, {0, 1}, true},
    };
    // Two different speeds, so that using the wrong side's value changes the expected flight time.
    ball->playerBallSpeed = 0.03f;
    ball->opponentBallSpeed = 0.02f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Started at the far ends of the range so that the first draw replaces both.
        float pMin = 1.0f, pMax = 0.0f;
        const Vec2 from{0.5f, c.goingUp ? -2.0f : 2.0f};
        const Vec2 to{-1.0f, c.goingUp ? 1.5f : -1.5f};
        // The hit fraction is random, so one launch proves little; 300 draws check the formula at
        // many fractions and show how far the range reaches.
        for (int i = 0; i < 300; ++i) {
            raket->hitKind = c.receiverStroke;
            ball->transform.SetPosition(from);
            ball->goingUp = c.goingUp;
            // Has to be set again in each pass, because BallDestinationUpdate clears it.
            ball->hit = true;
            ball->isServe = 0;
            ball->isBallOut = false;
            ball->isOutBallHit = c.aimedOut;
            // Also reset in each pass: the update adds travel time to this base, and the sum would
            // grow from pass to pass.
            ball->duration = 0.2f;
            ball->arcHeight = 1.0f;
            ball->targetPos = to;
            ball->BallDestinationUpdate();

            const float p = ball->hitPointRandom;
            pMin = std::min(pMin, p);
            pMax = std::max(pMax, p);
            // The second half of the flight mirrors the first: from (0.5, -2) over the bounce at
            // (-1, 1.5) the ball lands at (-2.5, 5).
            const Vec2 land = to + (to - from);
            EXPECT_EQ(ball->ballLandPos, land);
            // The receiver meets the ball at fraction p between bounce and landing. For p = 0.5 in
            // the first row that is (-1.75, 3.25) on the line.
            Vec2 meet = to + (land - to) * p;
            // Adds the arc's lift, a parabola that is 0 at p = 0 and p = 1 and full at p = 0.5.
            // With an arc height of 1 the point above rises to (-1.75, 4.25); at p = 0.3 the lift
            // would be 0.84.
            meet.y += (1.0f - 4.0f * (p - 0.5f) * (p - 0.5f)) * 1.0f;
            // For a ball aimed out the fraction plays no part in the place: the landing point is
            // used, and the row's shift is added to it afterwards.
            if (c.behindOutBall) meet = to;
            meet = meet + c.shift;
            EXPECT_NEAR(ball->nextPlayerDesti.x, meet.x, 1e-5f);
            EXPECT_NEAR(ball->nextPlayerDesti.y, meet.y, 1e-5f);
            const float perUnit = c.goingUp ? 0.03f : 0.02f;
            // Base time plus distance to the meeting point times the striker's speed value. For p
            // = 0.5 in the first row the distance is about 6.64, so the duration is 0.2 + 6.64 *
            // 0.03, about 0.4 s.
            EXPECT_NEAR(ball->duration, 0.2f + Distance(from, ball->nextPlayerDesti) * perUnit, 1e-5f);
            // The receiver hits p of a flight after the bounce, so the time from launch to hit is
            // 1 + p durations, about 0.6 s in that example.
            EXPECT_NEAR(ball->hitDuration, ball->duration * (1.0f + p), 1e-5f);
            EXPECT_FALSE(ball->hit) << "the next bounce is no new shot";
        }
        // The first two checks keep every draw inside the range, the last two demand draws within
        // 0.02 of both ends, so a range that is too narrow fails as well.
        EXPECT_GE(pMin, c.pLow);
        EXPECT_LE(pMax, c.pHigh);
        EXPECT_LT(pMin, c.pLow + 0.02f);
        EXPECT_GT(pMax, c.pHigh - 0.02f);
    }
}

TEST_F(BallFlight, FlightFollowsTheArc) {
    ball->transform.SetPosition({0.0f, 0.0f});
    ball->isStart = true;
    ball->targetPos = {2.0f, 2.0f};
    // A duration of 1 s makes progress equal to the elapsed time. The arc lifts y alone, so x
    // stays on the straight line.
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
    // The values are seconds per unit of distance, so a smaller one is a faster ball. Opponent 20
    // gives 0.03 - 0.006 = 0.024, and opponent 21 starts the second formula at 0.024 - 0.0003 =
    // 0.0237. In a match the player's value must stay untouched, while the lobby sets both from
    // the racket grade: grade 5 gives 0.03 - 0.002 = 0.028.
    const std::vector<Case> cases = {
        {"opponent 1", true, 1, 0, 0.03f - 0.0003f * 1.0f, before},
        {"opponent 20", true, 20, 0, 0.03f - 0.0003f * 20.0f, before},
        {"opponent 21", true, 21, 0, 0.024f - 0.0003f * 1.0f, before},
        {"opponent 60", true, 60, 0, 0.024f - 0.0003f * 40.0f, before},
        {"a saved 61 reads as opponent 60", true, 61, 0, 0.024f - 0.0003f * 40.0f, before},
        {"lobby, racket D", false, 1, 0, 0.03f, 0.03f},
        {"lobby, racket grade 5", false, 1, 5, 0.03f - 0.0004f * 5.0f, 0.03f - 0.0004f * 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->isMatch = c.match;
        data.currentOpponent = c.opponent;
        items->currentRacket = c.racket;
        // Put back for each row, so a result left by the row before cannot pass for a new one.
        ball->opponentBallSpeed = before;
        ball->playerBallSpeed = before;
        ball->BallSpeedSetting();
        EXPECT_FLOAT_EQ(ball->opponentBallSpeed, c.opponentSpeed);
        EXPECT_FLOAT_EQ(ball->playerBallSpeed, c.playerSpeed);
    }
    data.currentOpponent = 60;
    game->isMatch = true;
    ball->BallSpeedSetting();
    // The same limit as a plain number, 0.024 - 0.012, independent of the formulas in the table.
    EXPECT_NEAR(ball->opponentBallSpeed, 0.012f, 1e-6f);
}

TEST_F(BallFlight, BallColourByCourtAndOpponent) {
    struct Case {
        std::string name;
        bool match;
        int opponent;
        bool adsCourt;
        bool orange;
    };
    // In the lobby the court decides, in a match the opponent's number. The rows set the other
    // input against the expected result: opponent 20 has the boost court and still gets white,
    // opponent 21 lacks it and still gets orange.
    const std::vector<Case> cases = {
        {"lobby, training court", false, 25, false, false}, {"lobby, boost court", false, 1, true, true},
        {"opponent 20", true, 20, true, false},             {"opponent 21", true, 21, false, true},
        {"opponent 30", true, 30, false, true},             {"opponent 31", true, 31, false, false},
    };
    BgManager& bg = world.Create<BgManager>();
    SpriteRenderer& playerHand = world.CreateNode("PlayerHand", NodeSpace::World).AddSprite();
    SpriteRenderer& opponentHand = world.CreateNode("OpponentHand", NodeSpace::World).AddSprite();
    ball->PlayerAniBallSr = &playerHand;
    ball->OpponentAniBallSr = &opponentHand;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->isMatch = c.match;
        data.currentOpponent = c.opponent;
        bg.isAdsBg = c.adsCourt;
        ball->BallColorSetting();
        const Color expected = c.orange ? ball->BallOrange : ball->BallWhite;
        // Ball, both hand balls and the trail must match, or the colour would jump when the ball
        // leaves the hand. Alpha is not compared.
        for (const Color& seen : {ball->sr->color, playerHand.color, opponentHand.color, ball->tr->color}) {
            EXPECT_FLOAT_EQ(seen.r, expected.r);
            EXPECT_FLOAT_EQ(seen.g, expected.g);
            EXPECT_FLOAT_EQ(seen.b, expected.b);
        }
    }
    EXPECT_FLOAT_EQ(ball->BallOrange.g, 0.8156863f);
}

TEST_F(BallFlight, FloorBounceDampsOnlyLongFlights) {
    struct Case {
        std::string name;
        Vec2 target;
        float duration;
        float expectedDuration;
        float expectedArc;
    };
    // A floor bounce halves the arc in all three floor rows, but shortens the duration by 1% only
    // above 0.2 s: 0.3 becomes 0.297, while exactly 0.2 stays. A table bounce changes neither.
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
        // With no new shot the update leaves the duration as given, so the numbers in the table
        // hold.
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
        // Read after the bounce, when duration and arcHeight already belong to the next flight.
        EXPECT_FLOAT_EQ(ball->duration, c.expectedDuration);
        EXPECT_FLOAT_EQ(ball->arcHeight, c.expectedArc);
    }
}

TEST_F(BallFlight, NetShotTouchesTheNetUnlessItPassesBeside) {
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
    AudioManager& sounds = world.Create<AudioManager>();
    // The cast is unchecked and relies on the test world using the silent audio, which records the
    // clips played.
    auto& audio = static_cast<SilentAudio&>(world.audio());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audio.played.clear();
        ball->transform.SetPosition(c.from);
        ball->isStart = true;
        ball->goingUp = true;
        ball->hit = false;
        // The shot is already decided as a net miss with the touch still pending; isNetBall turns
        // true when the net is struck.
        ball->isNet = true;
        ball->isNetBallHit = true;
        ball->isNetBall = false;
        ball->targetPos = c.to;
        ball->duration = 1.0f;
        // A flat path, so the arc's lift does not shift the moment the ball crosses the net line.
        ball->arcHeight = 0.0f;
        ball->BallDestinationUpdate();
        // Ends at the touch or at the end of the flight, before a bounce can alter the flags that
        // are checked.
        for (int i = 0; i < 200 && !ball->isNetBall && ball->progress < 1.0f; ++i) Fly(0.01f);
        EXPECT_EQ(ball->isNetBall, c.strikesNet);
        // A ball that passes beside the net must also drop the pending touch, so that it cannot
        // strike later.
        EXPECT_EQ(ball->isNetBallHit, c.strikesNet);
        const bool heardNet = std::find(audio.played.begin(), audio.played.end(), sounds.HitNet) != audio.played.end();
        EXPECT_EQ(heardNet, c.strikesNet);
    }
}

TEST_F(BallFlight, ResetRestsTheBallAtTheServer) {
    game->isPlayerServe = true;
    game->currentGameNumber = 1;
    // Both flags are set first, so the checks below show that Reset clears them and not that they
    // were already false.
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

// A rally that ends with the ball flown out past the end of the table leaves no shadow on
// the floor there (a wider view after a zoom would show it): the reset puts the shadow back
// under the ball at the server.
TEST_F(BallFlight, ResetTakesTheShadowBackUnderTheBall) {
    Node& shadow = world.CreateNode("BallShadow", NodeSpace::World);
    ball->BallShadow = &shadow;
    // The two serve points differ, (0.5, -4) and (-0.5, 4), so a shadow put at a fixed place would
    // fail for one server.
    for (bool playerServes : {true, false}) {
        SCOPED_TRACE(playerServes);
        game->isPlayerServe = playerServes;
        game->currentGameNumber = 1;
        shadow.SetPosition({6.5f, -9.0f});   // where the last ball left the view
        ball->isFinish = true;
        ball->Reset();
        EXPECT_EQ(shadow.position(), ball->transform.position());
        EXPECT_EQ(shadow.position(), (playerServes ? playerServe : opponentServe)->position());
    }
}

TEST_F(BallFlight, ResetDrawsTheReturnLimitAroundTheOpponent) {
    StartMatch(10);
    std::set<int> seen;
    // The limit is drawn anew by each Reset; 400 draws are meant to reach both ends of the range.
    for (int i = 0; i < 400; ++i) {
        ball->Reset();
        seen.insert(ball->maxHitCount);
    }
    // A std::set is sorted, so its first and last elements are the smallest and largest limit
    // drawn. Against opponent 10 these must be 10 and 19.
    EXPECT_EQ(*seen.begin(), 10);
    EXPECT_EQ(*seen.rbegin(), 19);
}

// A shot leaving the racket that nobody answers: where it flies, what it was decided as,
// who wins the rally and which call frame is shown.
struct ShotCase {
    // Rows fill these fields by position, so a field added in the middle would shift the values of
    // the rows below.
    std::string name;
    bool goingUp;           // the player's shot (true) or the opponent's
    Vec2 from, to;
    int newestShot = 3;     // kind of the shot (0 a serve)
    bool net = false;
    int edge = 0;
    bool out = false;
    // 1 for the player, 2 for the opponent.
    int winner;
    std::vector<int> callFrames;  // 1 out, 2 net, 3 edge
};

TEST_F(BallFlight, SpecialFlightsPlayOutToTheRightWinner) {
    const std::vector<ShotCase> cases = {
        {"the player's good shot bounces twice on the far half", true, {0, -2}, {1, 1.5f}, 3, false, 0, false, 1, {}},
        {"the opponent's good shot bounces twice on the near half", false, {0, 2}, {-1, -1.5f}, 3, false, 0, false, 2, {}},
        {"the player's net ball drops back on the near half", true, {0, -2}, {0.5f, 1.5f}, 3, true, 0, false, 2, {2}},
        {"the opponent's net ball drops back on the far half", false, {0, 2}, {-0.5f, -1.5f}, 3, true, 0, false, 1, {2}},
        {"the player's serve into the net", true, {0.5f, -4}, {0.5f, 1.5f}, 0, true, 0, false, 2, {2}},
        {"the player's edge ball is thrown off the far end", true, {0, -2}, {2, 1.5f}, 3, false, 1, false, 1, {3}},
        {"the opponent's edge ball is thrown off the near end", false, {0, 2}, {-2, -1.5f}, 3, false, 1, false, 2, {3}},
        {"the player's shot out over the far end", true, {0, -2}, {1, 3.5f}, 3, false, 0, true, 2, {1}},
        {"the opponent's shot out over the near end", false, {0, 2}, {1, -5.5f}, 3, false, 0, true, 1, {1}},
    };
    std::vector<int> calls;
    std::vector<Vec2> callsAt;
    std::vector<Node*> frames;
    // Stands in for the call frame: it records the kind and returns a node of the world, which has
    // to outlive the call because its position is read later.
    ball->DecisionFrame = [&](World& w, Node*, int kind) -> Node& {
        calls.push_back(kind);
        frames.push_back(&w.CreateNode("Call", NodeSpace::World));
        return *frames.back();
    };
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartMatch(5);
        game->PlayerScore = game->OpponentScore = 0;
        calls.clear();
        frames.clear();
        // Comes before the row's own setup, because it clears the finished rally of the last row
        // and moves the ball to the server.
        ball->Reset();
        ball->transform.SetPosition(c.from);
        ball->isStart = true;
        ball->goingUp = c.goingUp;
        ball->hit = true;
        // A serve needs both of its legs; any other shot flies straight to its target.
        ball->isServe = c.newestShot == 0 ? 2 : 0;
        raket->ballKind[0] = c.newestShot;
        // The decision and its pending effect are set together, as for a shot that has just left
        // the racket; the out shot below does the same.
        ball->isNet = ball->isNetBallHit = c.net;
        ball->isEdge = c.edge;
        ball->isOut = ball->isOutBallHit = c.out;
        ball->duration = 0.3f;
        ball->arcHeight = 0.5f;
        ball->targetPos = c.to;
        ball->BallDestinationUpdate();
        // RestartFun runs ahead of the flight step in each pass, and the loop stops as soon as the
        // rally is decided. The cap is again 10 s of game time.
        for (int i = 0; i < 1000 && !ball->isFinish; ++i) {
            ball->RestartFun();
            Fly(0.01f);
        }
        // Reaching the cap means nobody won, and the scores below would say nothing.
        ASSERT_TRUE(ball->isFinish);
        // Exactly one point for the winner and none for the other side, which also catches a rally
        // that is counted twice.
        EXPECT_EQ(game->PlayerScore, c.winner == 1 ? 1 : 0);
        EXPECT_EQ(game->OpponentScore, c.winner == 2 ? 1 : 0);
        // Compares the whole list, so an extra frame fails as well as a wrong one; the two good
        // shots must show none.
        EXPECT_EQ(calls, c.callFrames);
        // The edge call sits where the edge was struck, the out call where the ball landed.
        if ((c.edge > 0 || c.out) && !frames.empty()) {
            EXPECT_EQ(frames[0]->position(), c.to);
        }
    }
}

TEST_F(BallFlight, BounceMarkersAndSoundsByWhereTheBallLands) {
    struct Case {
        std::string name;
        Vec2 to;
        int bouncesBefore;
        bool decided;
        int landingMarks;
        int outMarks;
        std::string sound;  // "table", "floor" or "" for none
    };
    // Two separate rules place an out mark: a bounce in a decided rally, and a floor bounce that
    // follows an earlier bounce. The last row meets both and so expects 2, while a floor bounce
    // straight from the racket expects none.
    const std::vector<Case> cases = {
        {"on the table", {1, 1.5f}, 0, false, 1, 0, "table"},
        {"on the table's corner", {2.3f, -2.3f}, 1, false, 1, 0, "table"},
        {"on the floor after a bounce", {3, 3}, 1, false, 1, 1, "floor"},
        {"on the floor straight from the racket", {3, 3}, 0, false, 1, 0, "floor"},
        {"a decided rally lands out even on the table", {1, 1.5f}, 1, true, 0, 1, "floor"},
        {"the sixth bounce on the floor is silent", {3, 3}, 5, true, 0, 2, ""},
    };
    AudioManager& sounds = world.Create<AudioManager>();
    auto& audio = static_cast<SilentAudio&>(world.audio());
    std::vector<Node*> landings, outs;
    // The two recorders replace the marker factories and keep the nodes, so that both the number
    // and the place of the marks can be checked.
    ball->LandingPoint = [&](World& w, Node*) -> Node& {
        landings.push_back(&w.CreateNode("Landing", NodeSpace::World));
        return *landings.back();
    };
    ball->OutPoint = [&](World& w, Node*) -> Node& {
        outs.push_back(&w.CreateNode("Out", NodeSpace::World));
        return *outs.back();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        landings.clear();
        outs.clear();
        audio.played.clear();
        ball->transform.SetPosition({0.0f, 0.0f});
        ball->isStart = true;
        ball->hit = false;
        ball->isServe = 0;
        // FlyToBounce adds one bounce to this start value, so 5 makes the bounce under test the
        // sixth.
        ball->isBallBound = c.bouncesBefore;
        ball->isBallOut = false;
        ball->isFinish = c.decided;
        ball->targetPos = c.to;
        ball->duration = 0.3f;
        ball->arcHeight = 1.0f;
        ball->BallDestinationUpdate();
        FlyToBounce();
        EXPECT_EQ(landings.size(), static_cast<std::size_t>(c.landingMarks));
        EXPECT_EQ(outs.size(), static_cast<std::size_t>(c.outMarks));
        for (Node* n : landings) EXPECT_EQ(n->position(), c.to);
        for (Node* n : outs) EXPECT_EQ(n->position(), c.to);
        // In these rows the bounce marks the ball as out exactly when the rally was already
        // decided.
        EXPECT_EQ(ball->isBallOut, c.decided);
        std::string heard;
        for (const std::string& clip : audio.played) {
            const bool table = std::find(sounds.HitTable.begin(), sounds.HitTable.end(), clip) != sounds.HitTable.end();
            // Any of the table clips counts as "table". An unexpected clip adds its own name, and
            // a second sound lengthens the text, so both fail the comparison and can be read in
            // the message.
            heard += table ? "table" : clip == sounds.BoundFlore ? "floor" : clip;
        }
        EXPECT_EQ(heard, c.sound);
    }
}

}  // namespace
}  // namespace edgeball::testing
