#pragma once
// A bare table for the ball: a world with an in-memory profile, the ball and the few managers
// whose state it reads, built without the main scene. Nothing is started; tests set the
// state they need and call the ball's steps directly, advancing game time by hand.
#include <gtest/gtest.h>

#include "equipment/ItemManager.h"
#include "match/GameManager.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/World.h"
#include "platform/store/MemoryStore.h"
#include "profile/DataCtrl.h"
#include "progression/AbilityManager.h"
#include "rally/BallControll.h"
#include "rally/OpponentControll.h"
#include "rally/RaketControll.h"
#include "ui/UIManager.h"

namespace edgeball::testing {

class BallTable : public ::testing::Test {
protected:
    explicit BallTable(std::uint64_t seed = 7) : world(Services{&store}, seed), data(store) {
        data.Register();
        game = &world.Create<GameManager>();
        ui = &world.Create<UIManager>();
        ability = &world.Create<AbilityManager>();
        items = &world.Create<ItemManager>();
        raket = &world.Create<RaketControll>(world.CreateNode("Player", NodeSpace::World));
        opponent = &world.Create<OpponentControll>(world.CreateNode("Opponent", NodeSpace::World));
        Node& ballNode = world.CreateNode("Ball", NodeSpace::World);
        ball = &world.Create<BallControll>(ballNode);
        playerServe = &world.CreateNode("PlayerServeBallPos", NodeSpace::World);
        playerServe->SetPosition({0.5f, -4.0f});
        opponentServe = &world.CreateNode("OpponentServeBallPos", NodeSpace::World);
        opponentServe->SetPosition({-0.5f, 4.0f});
        ball->playerServeBallPos = playerServe;
        ball->opponentServeBallPos = opponentServe;
        world.camera.orthographicSize = 11.0f;
        ability->playerBallSpeed = 1.0f;
        ability->opponentBallSpeed = 1.0f;
        ability->opponentMaxMental = 100.0f;
        ability->opponentMental = 100.0f;
    }

    // A match against opponent n with the given points to win.
    void StartMatch(int n, int maxScore = 11) {
        data.currentOpponent = n;
        game->isMatch = true;
        game->maxScore = maxScore;
    }

    // Both sides equally strong in every stroke; both at full mental.
    void EvenStrengths(double level = 10.0) {
        ball->playerLv.fill(level);
        ball->opponentLv.fill(level);
        data.maxMental = 100.0;
        data.currentMental = 100.0;
        ability->opponentMaxMental = 100.0f;
        ability->opponentMental = 100.0f;
    }

    // Moves game time on by dt and runs the ball's flight step once.
    void Fly(float dt) {
        world.time.time += dt;
        world.time.deltaTime = dt;
        ball->MoveInDuration();
    }

    // Whether the shot now leaving the racket has been decided as a miss of any kind.
    bool ShotFailed() const { return ball->isNet || ball->isOut || ball->isLobing; }

    MemoryStore store;
    World world;
    DataCtrl data;
    GameManager* game = nullptr;
    UIManager* ui = nullptr;
    AbilityManager* ability = nullptr;
    ItemManager* items = nullptr;
    RaketControll* raket = nullptr;
    OpponentControll* opponent = nullptr;
    BallControll* ball = nullptr;
    Node* playerServe = nullptr;
    Node* opponentServe = nullptr;
};

}  // namespace edgeball::testing
