// A match in the whole "Main" scene: start, score with deuce and game point, serve order,
// giving up, the score on the table and the way back to the lobby.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "match/MatchText.h"
#include "equipment/ItemManager.h"
#include "progression/AbilityManager.h"
#include "rally/OpponentAniController.h"
#include "rally/PlayerAniController.h"
#include "ui/PanelOnOffManager.h"
#include "main_scene_fixture.h"

namespace edgeball::testing {
namespace {

using MatchFlow = MainSceneTest;

// Awards points in order: 'P' the player wins the rally, 'O' the opponent.
void Play(BallControll& ball, const std::string& points) {
    for (char p : points) {
        ball.isFinish = true;
        ball.WinLoseFun(p == 'P' ? 1 : 2);
    }
}

TEST_F(MatchFlow, AReturningProfilesLobbyHasTheEquippedStrengths) {
    for (Saved<int>* lv : {&data->serveLv, &data->blockLv, &data->cutLv, &data->strokeLv, &data->driveLv,
                           &data->smashLv})
        *lv = 10;
    for (Saved<int>* attack : {&data->serveAttackLv, &data->blockAttackLv, &data->cutAttackLv,
                               &data->strokeAttackLv, &data->driveAttackLv, &data->smashAttackLv})
        *attack = 5;
    Load();
    const ItemManager& items = *ItemManager::instance;
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(items.playerLvSum[k], 50.0) << k;
        EXPECT_EQ(ball->playerLv[k], items.playerLvSum[k]) << "player, kind " << k;
        EXPECT_EQ(ball->opponentLv[k], items.playerLvSum[k]) << "training partner, kind " << k;
    }
}

TEST_F(MatchFlow, StartingAMatchShowsTheMatchHudAndWidensTheCamera) {
    Load();
    data->serveLv = 4;
    data->smashLv = 2;
    StartMatch(7);
    EXPECT_TRUE(game->isMatch);
    EXPECT_FALSE(game->isGiveUp);
    EXPECT_FALSE(game->LobbyUI->activeSelf());
    EXPECT_TRUE(game->MatchUI->activeSelf());
    EXPECT_EQ(game->maxScore, 9);
    EXPECT_FLOAT_EQ(world->camera.orthographicSize, GameManager::kMaxCameraSize);
    EXPECT_EQ(ui->lvTemp[0], 4);
    EXPECT_EQ(ui->lvTemp[5], 2);
    EXPECT_EQ(data->unlockOpponent, 7);  // the newest opponent
    EXPECT_EQ(audio.music, "MatchBGM");
    EXPECT_EQ(game->PlayerScore + game->OpponentScore, 0);
    EXPECT_TRUE(game->isPlayerServe);
    Seconds(4.0f);
    EXPECT_FLOAT_EQ(world->camera.orthographicSize, GameManager::kMatchCameraSize);
}

TEST_F(MatchFlow, StartingAMatchClosesTheChallengePanel) {
    Load();
    PanelOnOffManager& panels = *PanelOnOffManager::instance;
    data->challengeRemainTime = 0;
    panels.PanelOnOff(PanelOnOffManager::kChallengePanel);
    ASSERT_TRUE(panels.IsShown(PanelOnOffManager::kChallengePanel));
    StartMatch(1);
    EXPECT_FALSE(panels.IsShown(PanelOnOffManager::kChallengePanel));
    EXPECT_FALSE(panels.ChallengePanelCanvas->activeSelf());
}

TEST_F(MatchFlow, OlderOpponentLeavesTheUnlockMarkAlone) {
    Load();
    data->maxOpponent = 5;
    data->unlockOpponent = 4;
    data->currentOpponent = 2;
    game->GameStartBtn();
    EXPECT_EQ(data->unlockOpponent, 4);
}

struct ScoreCase {
    const char* points;
    int player, opponent;
    bool deuce;
    bool gamePointShown;   // by the last point
    int matchResult;
};

TEST_F(MatchFlow, DeuceAndGamePointAgainstOpponentThree) {
    const ScoreCase table[] = {
        {"PPPPOOOO", 4, 4, true, false, 0},      // deuce at 4:4
        {"PPPPOOOOP", 5, 4, true, true, 0},      // advantage in deuce
        {"PPPPOOOOPP", 6, 4, false, false, 1},   // two clear: won
        {"PPPPOOOOPO", 5, 5, true, false, 0},    // back to deuce
        {"PPPPOOOOPOO", 5, 6, true, true, 0},    // the opponent's advantage
        {"PPPPOOOOPOOO", 5, 7, false, false, 2}, // lost after deuce
        {"PPPP", 4, 0, false, true, 0},          // game point without deuce
        {"PPPOOOP", 4, 3, false, true, 0},       // game point by one
        {"PPPPOO", 4, 2, false, false, 0},       // the trailing side's point shows nothing
        {"OOOO", 0, 4, false, true, 0},          // the opponent's game point
        {"POOOOP", 2, 4, false, false, 0},
        {"PPPPP", 5, 0, false, false, 1},
        {"OOOOO", 0, 5, false, false, 2},
    };
    Load();
    for (const ScoreCase& c : table) {
        StartMatch(3);
        ASSERT_EQ(game->maxScore, 5);
        std::string points = c.points;
        Play(*ball, points.substr(0, points.size() - 1));
        ui->GamePointTextObj->SetActive(false);
        Play(*ball, points.substr(points.size() - 1));
        EXPECT_EQ(game->PlayerScore, c.player) << c.points;
        EXPECT_EQ(game->OpponentScore, c.opponent) << c.points;
        EXPECT_EQ(game->isDuce, c.deuce) << c.points;
        EXPECT_EQ(ui->GamePointTextObj->activeSelf(), c.gamePointShown) << c.points;
        EXPECT_EQ(ball->matchResult, c.matchResult) << c.points;
        EXPECT_EQ(ui->ResultText->text.empty(), c.matchResult == 0) << c.points;
        ui->ResultText->text.clear();
    }
}

TEST_F(MatchFlow, DeuceShowsItsTextOnce) {
    Load();
    StartMatch(3);
    Play(*ball, "PPPPOOO");
    EXPECT_FALSE(ui->DeuceTextObj->activeSelf());
    Play(*ball, "O");
    EXPECT_TRUE(ui->DeuceTextObj->activeSelf());
    EXPECT_EQ(Played("Deuce"), 1);
}

TEST_F(MatchFlow, PlayerServesTwoRalliesThenTheOpponentTwo) {
    Load();
    StartMatch(1);
    std::string order;
    for (int rally = 1; rally <= 6; ++rally) {
        if (rally > 1) ball->InvokeReset();
        order += game->isPlayerServe ? 'P' : 'O';
        EXPECT_EQ(ball->goingUp, !game->isPlayerServe);
        EXPECT_EQ(game->BallUi_Player->activeSelf(), game->isPlayerServe);
        Node* serveAt = game->isPlayerServe ? ball->playerServeBallPos : ball->opponentServeBallPos;
        EXPECT_EQ(ball->transform.position(), serveAt->position()) << "rally " << rally;
    }
    EXPECT_EQ(order, "PPOOPP");
    EXPECT_EQ(game->currentGameNumber, 6);
}

TEST_F(MatchFlow, ServeChangesEveryRallyInDeuce) {
    Load();
    StartMatch(3);
    Play(*ball, "PPPPOOOO");
    ASSERT_TRUE(game->isDuce);
    std::string order;
    for (int rally = 0; rally < 4; ++rally) {
        ball->InvokeReset();
        order += game->isPlayerServe ? 'P' : 'O';
    }
    EXPECT_TRUE(order == "POPO" || order == "OPOP") << order;
}

// Mental after one point: 10 for the loser, 20 when an edge ball decided it, none for the
// player while fever mode is on.
TEST_F(MatchFlow, APointCostsTheLoserMental) {
    struct Case {
        char winner;
        int isEdge;
        bool fever;
        float opponentMentalBefore;
        double playerMental;
        float opponentMental;
    };
    const Case table[] = {
        {'P', 0, false, 50.0f, 50.0, 40.0f}, {'P', 1, false, 50.0f, 50.0, 30.0f}, {'P', 3, false, 50.0f, 50.0, 30.0f},
        {'P', 0, false, 5.0f, 50.0, 0.0f},   {'O', 0, false, 50.0f, 40.0, 50.0f}, {'O', 2, false, 50.0f, 30.0, 50.0f},
        {'O', 0, true, 50.0f, 50.0, 50.0f},  {'O', 1, true, 50.0f, 50.0, 50.0f},
    };
    Load();
    data->maxMental = 100.0;
    for (const Case& c : table) {
        StartMatch(5);
        data->currentMental = 50.0;
        AbilityManager::instance->opponentMental = c.opponentMentalBefore;
        ui->isFever = c.fever;
        ball->isEdge = c.isEdge;
        Play(*ball, std::string(1, c.winner));
        const std::string label = std::string(1, c.winner) + " edge " + std::to_string(c.isEdge);
        EXPECT_EQ(data->currentMental, c.playerMental) << label;
        EXPECT_FLOAT_EQ(AbilityManager::instance->opponentMental, c.opponentMental) << label;
        ui->isFever = false;
    }
}

// The next serve after a point: the opponent's after 1 s, the player's after 2.5 s in a
// match, after 1 s in the lobby with auto play, and none in the lobby without it.
TEST_F(MatchFlow, TheNextServeIsDelayedByWhoServesAndWhere) {
    struct Case {
        const char* label;
        bool match;
        bool opponentServes;
        bool autoPlay;
        float delay;  // 0: no serve is scheduled
    };
    const Case table[] = {
        {"match, player", true, false, false, 2.5f},  {"match, opponent", true, true, false, 1.0f},
        {"match, player, auto", true, false, true, 2.5f}, {"lobby, auto", false, false, true, 1.0f},
        {"lobby", false, false, false, 0.0f},
    };
    data->currentTraining = 6;
    for (const Case& c : table) {
        Load();
        if (c.match) StartMatch(2);
        game->isAuto = c.autoPlay;
        data->adsAutoTouchRemainTime = c.autoPlay ? 300 : 0;   // auto play without time left ends
        // The rally counter rises to 3 at the reset below: the serve passes to the opponent.
        game->currentGameNumber = c.opponentServes ? 2 : 1;
        ball->InvokeReset();
        ASSERT_EQ(game->isPlayerServe, !c.opponentServes) << c.label;
        Animator* server = c.opponentServes ? OpponentAniController::instance->PlayerAni
                                            : PlayerAniController::instance->PlayerAni;
        const float wait = c.delay > 0.0f ? c.delay : 3.0f;
        Seconds(wait - 0.1f);
        EXPECT_NE(server->CurrentClipName(), "Serve") << c.label;
        Seconds(0.2f);
        EXPECT_EQ(server->CurrentClipName() == "Serve", c.delay > 0.0f) << c.label;
    }
}

// A player who serves by hand before the delayed match serve comes is not made to serve
// again in the middle of the rally.
TEST_F(MatchFlow, AServeByHandReplacesTheDelayedServe) {
    Load();
    StartMatch(2);
    ball->InvokeReset();
    Seconds(0.5f);
    ball->ScreenClick(0);
    Frames(2);
    Animator* player = PlayerAniController::instance->PlayerAni;
    ASSERT_EQ(player->CurrentClipName(), "Serve");
    bool servedAgain = false;
    for (int frame = 0; frame < 150; ++frame) {   // past the 2.5 s mark
        const bool wasServing = player->CurrentClipName() == "Serve";
        Frames(1);
        if (!wasServing && player->CurrentClipName() == "Serve") servedAgain = true;
    }
    EXPECT_FALSE(servedAgain);
}

// Double speed runs the delayed serve on game time: the player's match serve comes after
// 1.25 real seconds.
TEST_F(MatchFlow, DoubleSpeedHalvesTheServeDelay) {
    Load();
    StartMatch(1);
    ball->InvokeReset();
    game->TimeScaleBtn();
    Seconds(1.15f);
    EXPECT_NE(PlayerAniController::instance->PlayerAni->CurrentClipName(), "Serve");
    Seconds(0.2f);
    EXPECT_EQ(PlayerAniController::instance->PlayerAni->CurrentClipName(), "Serve");
}

// A real auto-played match against opponent 2: the view stays between the match size and
// 17 in every frame, the serve follows the score (two each, then one each in deuce) and the
// final score is a legal one.
TEST_F(MatchFlow, AnAutoPlayedMatchKeepsTheCameraInBoundsAndTheServeInTurn) {
    Load();
    StartMatch(2);
    game->isAuto = true;
    ball->ScreenClick(0);
    int lastPoints = 0;
    for (int frame = 0; frame < 60 * 600 && ball->matchResult == 0; ++frame) {
        Frames(1);
        const float size = world->camera.orthographicSize;
        ASSERT_GE(size, GameManager::kMatchCameraSize) << "frame " << frame;
        ASSERT_LE(size, GameManager::kMaxCameraSize) << "frame " << frame;
        const int points = game->PlayerScore + game->OpponentScore;
        if (points != lastPoints && ball->matchResult == 0) {
            lastPoints = points;
            while (ball->isFinish) Frames(1);  // the point animations, up to the rally reset
            while (!ball->isStart) Frames(1);  // the delayed serve
            // Rally number points + 1: the player serves rallies 1, 2, 5, 6, ...; in deuce
            // (from 4:4 on, 8 points) the serve alternates.
            const int rally = points + 1;
            const bool playerServes = rally <= 8 ? ((rally - 1) / 2) % 2 == 0 : rally % 2 == 1;
            ASSERT_EQ(game->isPlayerServe, playerServes) << "rally " << rally;
        }
    }
    ASSERT_NE(ball->matchResult, 0) << "the match did not end";
    const int winner = std::max(game->PlayerScore, game->OpponentScore);
    const int loser = std::min(game->PlayerScore, game->OpponentScore);
    EXPECT_TRUE((winner == 5 && loser <= 3) || (winner >= 6 && winner == loser + 2))
        << game->PlayerScore << ":" << game->OpponentScore;
    EXPECT_EQ(ball->matchResult == 1, game->PlayerScore > game->OpponentScore);
}

TEST_F(MatchFlow, GivingUpWorksOnceAndOnlyInAMatch) {
    Load();
    data->currentMental = 50.0;
    game->GiveUpBtn();  // in the lobby: nothing
    EXPECT_EQ(ball->matchResult, 0);
    EXPECT_EQ(data->currentMental, 50.0);
    EXPECT_TRUE(ui->ResultText->text.empty());

    StartMatch(2);
    game->GiveUpBtn();
    game->GiveUpBtn();
    EXPECT_EQ(ball->matchResult, 3);
    EXPECT_TRUE(game->isGiveUp);
    EXPECT_TRUE(ball->isFinish);
    EXPECT_FALSE(ball->isStart);
    EXPECT_EQ(ui->ResultText->text, MatchText(kTextMatchLost));
    EXPECT_EQ(data->currentMental, 40.0);
    EXPECT_EQ(Played("LoseGameEfx"), 1);
}

// Giving up while the next serve waits (the player's 2.5 s or the opponent's 1 s) cancels
// that serve: nobody serves behind the result.
TEST_F(MatchFlow, GivingUpBeforeTheServeCancelsIt) {
    for (bool opponentServes : {false, true}) {
        SCOPED_TRACE(opponentServes);
        Load();
        StartMatch(2);
        game->currentGameNumber = opponentServes ? 2 : 1;
        ball->InvokeReset();
        ASSERT_EQ(game->isPlayerServe, !opponentServes);
        Seconds(0.5f);
        game->GiveUpBtn();
        Seconds(3.0f);
        EXPECT_FALSE(ball->isStart);
        for (Animator* server : {PlayerAniController::instance->PlayerAni, OpponentAniController::instance->PlayerAni})
            EXPECT_NE(server->CurrentClipName(), "Serve");
    }
}

TEST_F(MatchFlow, GivingUpWithLittleMentalLeavesZero) {
    Load();
    data->currentMental = 4.0;
    StartMatch(2);
    game->GiveUpBtn();
    EXPECT_EQ(data->currentMental, 0.0);
}

TEST_F(MatchFlow, TheTableShowsTheScoreAfterAPointAndFadesIt) {
    Load();
    StartMatch(1);
    Play(*ball, "P");
    Frames(1);
    EXPECT_FLOAT_EQ(game->scoreAlpha, 0.5f);
    EXPECT_EQ(game->TableScoreSprite[0]->sprite, "num_0");
    EXPECT_EQ(game->TableScoreSprite[1]->sprite, "num_1");
    EXPECT_EQ(game->TableScoreSprite[3]->sprite, "num_0");
    EXPECT_FLOAT_EQ(game->TableScoreSprite[1]->color.a, 0.5f);
    Seconds(1.0f);
    EXPECT_NEAR(game->scoreAlpha, 0.3f, 0.021f);  // 0.02 every 0.1 s
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(game->scoreAlpha, 0.0f);
    EXPECT_FLOAT_EQ(game->TableScoreSprite[1]->color.a, 0.0f);
}

TEST_F(MatchFlow, TheTableScoreIsHiddenInTheLobby) {
    Load();
    game->scoreAlpha = 0.5f;
    Frames(1);
    for (SpriteRenderer* digit : game->TableScoreSprite) EXPECT_FLOAT_EQ(digit->color.a, 0.0f);
}

class MatchReturn : public MainSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MatchReturn, AFinishedMatchReturnsToTheLobbyWithACoolDown) {
    const bool testMode = GetParam();
    Load(MainSceneOptions{testMode});
    ASSERT_EQ(game->isTest, testMode);
    StartMatch(1);
    Play(*ball, "PPPPP");
    ASSERT_EQ(ball->matchResult, 1);
    ball->InvokeReset();
    EXPECT_FALSE(game->isMatch);
    EXPECT_TRUE(game->LobbyUI->activeSelf());
    EXPECT_FALSE(game->MatchUI->activeSelf());
    EXPECT_TRUE(ui->ResultText->text.empty());
    EXPECT_EQ(game->PlayerScore, 0);
    EXPECT_TRUE(game->isPlayerServe);
    EXPECT_EQ(data->challengeRemainTime, testMode ? 0 : 60);
    EXPECT_FLOAT_EQ(world->camera.orthographicSize, GameManager::kLobbyCameraSize);
}

INSTANTIATE_TEST_SUITE_P(MatchFlow, MatchReturn, ::testing::Bool());

TEST_F(MatchFlow, TheChallengeFadeStartsTheMatchWhileTheScreenIsCovered) {
    Load();
    data->currentOpponent = 4;
    world->operations.Call("GameManager.FadeOut");
    EXPECT_TRUE(game->FadeImage->activeSelf());
    EXPECT_EQ(Played("Transition"), 1);
    EXPECT_FALSE(game->isMatch);
    Seconds(1.0f);
    EXPECT_TRUE(game->isMatch);
    EXPECT_EQ(game->maxScore, 7);
    Seconds(1.0f);
    EXPECT_FALSE(game->FadeImage->activeSelf());
    EXPECT_TRUE(ui->StartTextObj->activeSelf());
}

TEST_F(MatchFlow, TestModeNamesAnUnnamedPlayer) {
    Load(MainSceneOptions{true});
    EXPECT_TRUE(game->isTest);
    EXPECT_EQ(data->userName.Get(), GameManager::kTestUserName);
}

TEST_F(MatchFlow, ResetDeletesTheProfileAndGoesToTheTitle) {
    Load();
    data->gem = 300;
    game->ResetBtn();
    EXPECT_EQ(data->gem, 0);
    Frames(1);
    EXPECT_EQ(world->ActiveScene(), "Title");
}

}  // namespace
}  // namespace edgeball::testing
