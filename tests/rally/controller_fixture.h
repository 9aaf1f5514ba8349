#pragma once
// Both characters at the table: the rally's managers, figures, controllers, animation
// drivers and the ball. Nothing is started by the world; tests set the state they need and
// advance frames by hand, in the order the world runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Node.h"
#include "rally/BallControll.h"
#include "rally/CharacterRig.h"
#include "rally/OpponentAniController.h"
#include "rally/OpponentControll.h"
#include "rally/PlayerAniController.h"
#include "rally/RaketControll.h"
#include "rally/rally_managers.h"

namespace edgeball::testing {

inline CharacterLook FarLook() {
    CharacterLook look;
    look.setPrefix = "opponent";
    look.racketTag = "OpponentColider";
    look.facesDown = true;
    return look;
}

class RallyTable : public RallyManagers {
public:
    explicit RallyTable(std::uint64_t seed = 5) : RallyManagers(seed) {
        playerRig = BuildCharacter(world, CharacterLook{}, {0.0f, -4.0f});
        opponentRig = BuildCharacter(world, FarLook(), {0.0f, 5.0f});
        raket = &world.Create<RaketControll>(*playerRig.root);
        opponent = &world.Create<OpponentControll>(*opponentRig.root);
        playerAni = &world.Create<PlayerAniController>(playerRig);
        opponentAni = &world.Create<OpponentAniController>(opponentRig);
        ball = &world.Create<BallControll>(world.CreateNode("Ball", NodeSpace::World));
        raket->BallPos = &ball->transform;
        opponent->BallPos = &ball->transform;
        raket->Start();
        opponent->Start();
        Animators(0.0f);  // both machines enter their default state
    }

    // A ball in the middle of a flight toward the player (or the opponent).
    void BallInFlight(bool goingUp, Vec2 position) {
        ball->transform.SetPosition(position);
        ball->goingUp = goingUp;
        ball->isStart = true;
        ball->isServe = 0;
        ball->progress = 0.5f;
        ball->isBallBound = 1;
        // Nothing left over from an earlier case: a clean rally ball.
        ball->isFinish = false;
        ball->isEdge = 0;
        ball->isNetBall = false;
        ball->isNetBallHit = false;
        ball->isOutBallHit = false;
        ball->isBallOut = false;
    }

    // One frame in the world's order: the ball's hit timer, the controllers' steps, then
    // the animators (which fire the clips' events).
    void Frame(float dt) {
        world.time.time += dt;
        world.time.deltaTime = dt;
        clock += dt;
        if (ball->hitTime < ball->hitDuration) ball->hitTime = std::min(ball->hitTime + dt, ball->hitDuration);
        raket->Update();
        opponent->Update();
        Animators(dt);
    }

    void Animators(float dt) {
        playerAni->PlayerAni->Update(dt);
        opponentAni->PlayerAni->Update(dt);
    }

    // Records the clips' events (with the clock) instead of running the named ones.
    void RecordEvents(Animator& animator, std::vector<std::string> swallowed) {
        auto forward = animator.onEvent;
        animator.onEvent = [this, forward, swallowed](const AnimationEvent& e) {
            fired.push_back({e.function, clock});
            if (std::find(swallowed.begin(), swallowed.end(), e.function) == swallowed.end()) forward(e);
        };
    }

    struct Fired {
        std::string function;
        float at;
    };

    CharacterRig playerRig;
    CharacterRig opponentRig;
    RaketControll* raket = nullptr;
    OpponentControll* opponent = nullptr;
    PlayerAniController* playerAni = nullptr;
    OpponentAniController* opponentAni = nullptr;
    BallControll* ball = nullptr;
    float clock = 0.0f;
    std::vector<Fired> fired;
};

}  // namespace edgeball::testing
