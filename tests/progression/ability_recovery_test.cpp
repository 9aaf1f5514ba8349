// Abilities of both sides and the recovery of HP and mental.
#include "progression/progression_fixture.h"

namespace edgeball::testing {
namespace {

using AbilityRecovery = ProgressionTest;

// Runs `seconds` of recovery at 60 frames per second.
void RecoverFor(AbilityManager& ability, float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame, so a product just below a whole
    // number does not lose one; 10 seconds gives 600 calls.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) ability.Recover(1.0f / 60.0f);
}

// With a maximum of 1000, ten seconds add 100 HP at package level 0 (1% of the maximum per second)
// and 300 at level 2 (3%). recoverPow stays 0.01 in both cases, so the package level acts outside
// that field.
TEST_F(AbilityRecovery, LobbyHpRecoveryGrowsWithThePackageLevel) {
    const struct {
        int package;
        double expected;
    } cases[] = {{0, 600.0}, {2, 800.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.package);
        data.packageItemLv = c.package;
        items->playerMaxHpSum = 1000.0;
        data.currentHp = 500.0;
        RecoverFor(*ability, 10.0f);
        EXPECT_NEAR(data.currentHp, c.expected, 1e-3);
        EXPECT_FLOAT_EQ(ability->recoverPow, 0.01f);
    }
}

// Both values start less than one second of recovery below their maxima. The comparison is exact,
// so an overshoot must be cut to the maximum itself.
TEST_F(AbilityRecovery, HpAndMentalStopAtTheirMaxima) {
    items->playerMaxHpSum = 120.0;
    data.currentHp = 119.9;
    data.maxMental = 100.0;
    data.currentMental = 99.5;
    RecoverFor(*ability, 1.0f);
    EXPECT_EQ(static_cast<double>(data.currentHp), 120.0);
    EXPECT_EQ(static_cast<double>(data.currentMental), 100.0);
}

TEST_F(AbilityRecovery, OpponentRecoversSlowlyDuringALiveRally) {
    Game().isMatch = true;
    Ball().isStart = true;
    const struct {
        const char* name;
        bool finished;
        // HP points per second against a maximum of 50: 0.05 is 0.1% of it, 0.5 is 1%. Mental
        // climbs its missing 0.5 in both cases, so the live rally slows only HP that far.
        double perSecond;
    } cases[] = {{"live rally", false, 0.05}, {"between points", true, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ball->isFinish = c.finished;
        ability->opponentMaxHp = 50.0;
        ability->opponentHp = 10.0;
        ability->opponentMaxMental = 80.0f;
        ability->opponentMental = 79.5f;
        RecoverFor(*ability, 1.0f);
        EXPECT_NEAR(ability->opponentHp, 10.0 + c.perSecond, 1e-6);
        EXPECT_EQ(ability->opponentMental, 80.0f);
    }
}

TEST_F(AbilityRecovery, OpponentDoesNotRecoverInTheLobby) {
    ability->opponentMaxHp = 50.0;
    ability->opponentHp = 10.0;
    RecoverFor(*ability, 1.0f);
    EXPECT_EQ(ability->opponentHp, 10.0);
}

// Move speed is 1 + n / 10 and react range is 1 - n / 20, held at zero: opponent 25 would
// otherwise get -0.25.
TEST_F(AbilityRecovery, MatchValuesFollowTheOpponentNumber) {
    Game().isMatch = true;
    const struct {
        int n;
        float move;
        float react;
    } cases[] = {{1, 1.1f, 0.95f}, {10, 2.0f, 0.5f}, {20, 3.0f, 0.0f}, {25, 3.5f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        data.currentOpponent = c.n;
        ability->AbilitySetting();
        EXPECT_FLOAT_EQ(ability->opponentMoveSpeed, c.move);
        EXPECT_NEAR(ability->opponentReactRange, c.react, 1e-6f);
        EXPECT_GE(ability->opponentReactRange, 0.0f);
        // Opponent numbers start at 1 and the ladder arrays at 0, hence n - 1. AbilitySetting also
        // refills HP and mental to the new maxima.
        EXPECT_EQ(ability->opponentMaxHp, ladder->opponentMaxHp[c.n - 1]);
        EXPECT_EQ(ability->opponentHp, ability->opponentMaxHp);
        EXPECT_EQ(ability->opponentMental, static_cast<float>(ladder->opponentMaxMental[c.n - 1]));
    }
}

TEST_F(AbilityRecovery, LobbyPartnerGrowsWithThePackageLevel) {
    data.packageItemLv = 2;
    // A value far from the result shows that AbilitySetting replaces the maximum with 140 instead
    // of adding to it.
    data.maxMental = 500.0;
    ability->AbilitySetting();
    EXPECT_EQ(ability->opponentMoveSpeed, 3.0f);
    EXPECT_EQ(ability->opponentReactRange, 0.0f);
    EXPECT_EQ(static_cast<double>(data.maxMental), 140.0);
    EXPECT_FLOAT_EQ(ability->playerReactRange, 0.99f);
    EXPECT_EQ(ability->playerHitRange, 4.0f);
    EXPECT_EQ(ability->opponentHitRange, 4.0f);
    EXPECT_EQ(ability->playerBallSpeed, 1.0f);
    EXPECT_GT(items->playerMaxHpSum, 0.0);  // the ability sum ran
}

}  // namespace
}  // namespace edgeball::testing
