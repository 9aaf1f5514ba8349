#pragma once
// A bare table for the ball: the rally's managers, both controllers and the ball, built
// without the main scene. Nothing is started; tests set the state they need and call the
// ball's steps directly, advancing game time by hand.
#include "platform/runtime/Node.h"
#include "rally/BallControll.h"
#include "rally/OpponentControll.h"
#include "rally/RaketControll.h"
#include "rally/rally_managers.h"

namespace edgeball::testing {

class BallTable : public RallyManagers {
protected:
    explicit BallTable(std::uint64_t seed = 7) : RallyManagers(seed) {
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

    RaketControll* raket = nullptr;
    OpponentControll* opponent = nullptr;
    BallControll* ball = nullptr;
    Node* playerServe = nullptr;
    Node* opponentServe = nullptr;
};

}  // namespace edgeball::testing
