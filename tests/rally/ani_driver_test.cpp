// The operations the characters' clips call: when an impact frame hits the ball, what a
// lunge costs each side, and what the end of a point clip starts.
#include <functional>
#include <string>
#include <vector>

#include "controller_fixture.h"

namespace edgeball::testing {
namespace {

constexpr int kServe = 0, kStroke = 3, kSmash = 5;

// A case changes the ball prepared by BouncedBall through set, which runs just before the impact.
// The opponent cases leave resultKind at its default because their test does not read it.
struct ImpactCase {
    const char* name;
    std::function<void(RallyTable&)> set;
    bool hits;
    int resultKind = 0;  // the player's reason code after the impact (player cases only)
};

class ImpactFrame : public RallyTable {
protected:
    // A bounced rally ball at `position` on its way to the player (or the opponent).
    void BouncedBall(bool goingUp, Vec2 position) {
        // The general flight comes first and the lines after it adjust it. Filling ballKind with
        // Stroke matters because a Serve in its first entry makes the player's impact miss, as one
        // of the cases shows.
        BallInFlight(goingUp, position);
        ball->isLobing = false;
        raket->ballKind = {kStroke, kStroke, kStroke, kStroke};
        raket->currentBallKind = kStroke;
        raket->hitKind = kStroke;
        raket->HitKindUpdate(kStroke);
    }
};

TEST_F(ImpactFrame, PlayerHitsOnlyABallThatMayBeHit) {
    const std::vector<ImpactCase> cases = {
        {"a bounced rally ball", [](RallyTable&) {}, true, 0},
        {"a serve that has bounced only on the server's half",
         [](RallyTable& t) { t.raket->ballKind[0] = kServe; }, false, 7},
        {"a rally ball before its bounce", [](RallyTable& t) { t.ball->isBallBound = 0; }, false, 0},
        {"a decided rally", [](RallyTable& t) { t.ball->isFinish = true; }, false, 0},
        {"a ball going away", [](RallyTable& t) { t.ball->goingUp = true; }, false, 0},
        {"a ball out of reach behind the player is still hit, marked 6",
         [](RallyTable& t) { t.ball->transform.SetPosition({0.0f, -7.5f}); }, true, 6},
        {"a ball out of reach in front is still hit, marked 7",
         [](RallyTable& t) { t.ball->transform.SetPosition({0.0f, -0.5f}); }, true, 7},
        {"a Smash at a lob far from the character carries no mark",
         [](RallyTable& t) {
             // This is the same spot that earns mark 7 in the case above, so the lob and the Smash
             // together are what remove the mark.
             t.ball->transform.SetPosition({0.0f, -0.5f});
             t.ball->isLobing = true;
             t.raket->hitKind = kSmash;
         },
         true, 0},
    };
    for (const ImpactCase& c : cases) {
        SCOPED_TRACE(c.name);
        BouncedBall(false, {0.5f, -3.5f});
        // No case expects 99, so the final check proves that HitBall wrote a result, even where
        // the ball was not hit.
        playerAni->resultKind = 99;
        c.set(*this);
        // Read after set, since one case turns the ball round itself. A hit is then recognised by
        // the change of direction alone.
        const bool wasGoingUp = ball->goingUp;
        playerAni->HitBall();
        EXPECT_EQ(ball->goingUp != wasGoingUp, c.hits);
        EXPECT_EQ(playerAni->resultKind, c.resultKind);
    }
}

TEST_F(ImpactFrame, OpponentHitsWithinReachOrWithASmash) {
    const std::vector<ImpactCase> cases = {
        {"a bounced ball in reach", [](RallyTable&) {}, true},
        {"a Smash at a ball exactly 4 beyond the opponent",
         [](RallyTable& t) {
             // By the case names the opponent stands at y = 5, so 9.0 is exactly 4 beyond and
             // still counts, while 9.01 in the next case does not. The pair pins the limit as
             // inclusive.
             t.ball->transform.SetPosition({0.0f, 9.0f});
             t.raket->hitKind = kSmash;
         },
         true},
        {"a Smash at a ball more than 4 beyond the opponent",
         [](RallyTable& t) {
             t.ball->transform.SetPosition({0.0f, 9.01f});
             t.raket->hitKind = kSmash;
         },
         false},
        {"a rally ball before its bounce", [](RallyTable& t) { t.ball->isBallBound = 0; }, false},
        {"a ball coming down", [](RallyTable& t) { t.ball->goingUp = false; }, false},
        {"a Stroke farther than 3 from the ball",
         [](RallyTable& t) { t.ball->transform.SetPosition({3.2f, 4.0f}); }, false},
        {"a Smash farther than 3 from the ball",
         [](RallyTable& t) {
             // The same position is refused for a Stroke in the case above, so the reach of 3 does
             // not bind a Smash.
             t.ball->transform.SetPosition({3.2f, 4.0f});
             t.raket->hitKind = kSmash;
         },
         true},
    };
    for (const ImpactCase& c : cases) {
        SCOPED_TRACE(c.name);
        BouncedBall(true, {0.5f, 4.5f});
        c.set(*this);
        const bool wasGoingUp = ball->goingUp;
        opponentAni->HitBall();
        EXPECT_EQ(ball->goingUp != wasGoingUp, c.hits);
    }
}

TEST_F(ImpactFrame, ServeImpactPutsTheBallInPlayFromEitherHand) {
    for (bool playerServes : {true, false}) {
        SCOPED_TRACE(playerServes ? "the player serves" : "the opponent serves");
        SpriteRenderer& handBall = world.CreateNode("HandBall", NodeSpace::World).AddSprite();
        // Only the serving side gets a hand sprite and the other pointer stays null, so each pass
        // also shows that the serve works without the other side's sprite.
        ball->PlayerAniBallSr = playerServes ? &handBall : nullptr;
        ball->OpponentAniBallSr = playerServes ? nullptr : &handBall;
        game->isPlayerServe = playerServes;
        ball->Reset();
        ball->transform.SetPosition(playerServes ? Vec2{0.5f, -4.0f} : Vec2{-0.5f, 4.0f});
        // The ball starts out pointing the wrong way for the server, so the direction check after
        // the impact cannot pass unless the hit turned it.
        ball->goingUp = !playerServes;
        // This must come before the impact: it hides the real ball and shows the one in the hand,
        // and HitBall then swaps them back.
        if (playerServes) playerAni->BallInvisibleWhenServe();
        else opponentAni->BallInvisibleWhenServe();
        EXPECT_FALSE(ball->sr->enabled);
        EXPECT_TRUE(handBall.enabled);

        if (playerServes) playerAni->HitBall();
        else opponentAni->HitBall();
        EXPECT_TRUE(ball->isStart);
        EXPECT_TRUE(ball->sr->enabled);
        EXPECT_FALSE(handBall.enabled);
        EXPECT_EQ(ball->goingUp, playerServes);
        EXPECT_EQ(ball->isServe, 1) << "the first leg toward the server's own half";
        EXPECT_EQ(raket->ballKind[0], kServe);
    }
}

// A lunge takes 1 HP and stops at zero. In a match, a side with less than that loses a whole point
// of mental instead of the shortfall: 0.5 HP and 50 mental become 0 and 49. In the lobby the
// player's mental is spared and the opponent pays nothing.
TEST_F(RallyTable, LungeCostsHpThenMentalInAMatch) {
    struct Case {
        const char* name;
        bool player;
        bool match;
        double hp, mental;
        double hpAfter, mentalAfter;
    };
    const std::vector<Case> cases = {
        {"player, lobby", true, false, 5.0, 50.0, 4.0, 50.0},
        {"player, lobby, no HP left", true, false, 0.0, 50.0, 0.0, 50.0},
        {"player, match", true, true, 5.0, 50.0, 4.0, 50.0},
        {"player, match, half an HP left", true, true, 0.5, 50.0, 0.0, 49.0},
        {"player, match, nothing left", true, true, 0.0, 0.0, 0.0, 0.0},
        {"opponent, lobby", false, false, 5.0, 50.0, 5.0, 50.0},
        {"opponent, match", false, true, 5.0, 50.0, 4.0, 50.0},
        {"opponent, match, no HP left", false, true, 0.0, 50.0, 0.0, 49.0},
        {"opponent, match, nothing left", false, true, 0.0, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->isMatch = c.match;
        if (c.player) {
            data.currentHp = c.hp;
            data.currentMental = c.mental;
            playerAni->MoveFarHpReduce();
            EXPECT_DOUBLE_EQ(static_cast<double>(data.currentHp), c.hpAfter);
            EXPECT_DOUBLE_EQ(static_cast<double>(data.currentMental), c.mentalAfter);
        } else {
            // The opponent's values live in the ability manager, not in the profile, and its
            // mental is a float, hence the cast and the float comparison.
            ability->opponentHp = c.hp;
            ability->opponentMental = static_cast<float>(c.mental);
            opponentAni->MoveFarHpReduce();
            EXPECT_DOUBLE_EQ(ability->opponentHp, c.hpAfter);
            EXPECT_FLOAT_EQ(ability->opponentMental, static_cast<float>(c.mentalAfter));
        }
    }
}

TEST_F(RallyTable, PointClipEndStartsTheNextRallyOrOpensTheResult) {
    game->isMatch = true;
    // With the player as server, the next rally can be recognised by the pending
    // InvokePlayerServe.
    game->isPlayerServe = true;
    ball->isStart = true;
    ball->isFinish = true;
    ball->matchResult = 0;
    playerAni->GameRestart();
    EXPECT_FALSE(ball->isFinish) << "the between-points step reset the rally";
    EXPECT_TRUE(ball->IsInvoking("InvokePlayerServe"));
    // The panel may not exist until a result is shown, so null counts as closed here. After the
    // decided match it must exist, and the assertion there guards the call that follows.
    EXPECT_TRUE(ui->MatchResultPanel == nullptr || !ui->MatchResultPanel->activeSelf());

    // The first call cleared the flag, so it is set again; that it stays set afterwards shows that
    // a decided match skips the reset between points.
    ball->isFinish = true;
    ball->matchResult = 1;
    playerAni->GameRestart();
    EXPECT_TRUE(ball->isFinish) << "no next rally after the match";
    ASSERT_NE(ui->MatchResultPanel, nullptr);
    EXPECT_TRUE(ui->MatchResultPanel->activeSelf());
}

}  // namespace
}  // namespace edgeball::testing
