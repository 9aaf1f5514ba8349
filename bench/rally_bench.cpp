// The rally engine without the scene around it: the ball's per-frame step through flights
// and bounces, one hit resolution by either side, and a whole rally frame (ball, both
// controllers and both animators) of an auto-played lobby rally.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "equipment/ItemManager.h"
#include "match/GameManager.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/World.h"
#include "platform/store/MemoryStore.h"
#include "profile/DataCtrl.h"
#include "progression/AbilityManager.h"
#include "rally/BallControll.h"
#include "rally/CharacterRig.h"
#include "rally/OpponentAniController.h"
#include "rally/OpponentControll.h"
#include "rally/PlayerAniController.h"
#include "rally/RaketControll.h"
#include "ui/UIManager.h"

namespace edgeball {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kStroke = 3;

// A table with the ball, both characters and the managers the rally reads, on a memory profile.
struct Table {
    // withFigures: both animation drivers; withPanels: the HUD and item managers, whose
    // per-frame panel rebuilds run in the same frame but are not rally work.
    Table(bool withFigures, bool withPanels) : world(Services{&store}, 11), data(store) {
        data.Register();
        game = &world.Create<GameManager>();
        ability = &world.Create<AbilityManager>();
        if (withPanels) {
            world.Create<UIManager>();
            world.Create<ItemManager>();
        }
        CharacterLook far;
        far.setPrefix = "opponent";
        far.racketTag = "OpponentColider";
        far.facesDown = true;
        const CharacterRig player = BuildCharacter(world, CharacterLook{}, {0.0f, -4.0f});
        const CharacterRig opponent = BuildCharacter(world, far, {0.0f, 5.0f});
        raket = &world.Create<RaketControll>(*player.root);
        world.Create<OpponentControll>(*opponent.root);
        if (withFigures) {
            world.Create<PlayerAniController>(player);
            world.Create<OpponentAniController>(opponent);
        }
        ball = &world.Create<BallControll>(world.CreateNode("Ball", NodeSpace::World));
        serveAt = &world.CreateNode("PlayerServeBallPos", NodeSpace::World);
        serveAt->SetPosition({0.5f, -4.0f});
        opponentServeAt = &world.CreateNode("OpponentServeBallPos", NodeSpace::World);
        opponentServeAt->SetPosition({-0.5f, 4.0f});
        ball->playerServeBallPos = serveAt;
        ball->opponentServeBallPos = opponentServeAt;
        ability->playerBallSpeed = 1.0f;
        ability->opponentBallSpeed = 1.0f;
        ability->opponentMaxMental = 100.0f;
        ability->opponentMental = 100.0f;
        data.maxMental = 100.0;
        data.currentMental = 100.0;
        world.camera.orthographicSize = 11.0f;
    }

    // A match against opponent n with both sides of equal strength.
    void Match(int n) {
        data.currentOpponent = n;
        game->isMatch = true;
        ball->playerLv.fill(10.0);
        ball->opponentLv.fill(10.0);
        ball->maxHitCount = n + 2;
        ball->BallSpeedSetting();
    }

    // A rally shot on its way from one half to the other, as a hit leaves it.
    void Shoot(bool up) {
        ball->isStart = true;
        ball->isFinish = false;
        ball->isServe = 0;
        ball->isBallBound = 0;
        ball->isBallOut = ball->isOutBallHit = ball->isNetBall = ball->isNetBallHit = false;
        ball->isEdge = 0;
        ball->goingUp = up;
        ball->hit = true;
        ball->duration = 0.2f;
        ball->arcHeight = 1.0f;
        ball->transform.SetPosition({0.0f, up ? -2.0f : 2.0f});
        ball->targetPos = {1.0f, up ? 1.5f : -1.5f};
        ball->BallDestinationUpdate();
    }

    void Advance() {
        world.time.time += kFrame;
        world.time.deltaTime = kFrame;
    }

    MemoryStore store;
    World world;
    DataCtrl data;
    GameManager* game = nullptr;
    AbilityManager* ability = nullptr;
    RaketControll* raket = nullptr;
    BallControll* ball = nullptr;
    Node* serveAt = nullptr;
    Node* opponentServeAt = nullptr;
};

// The ball's own per-frame step (rally-end test, flight, repair check, hit timer, trail) over
// shots that fly, bounce and are shot again once they have bounced twice.
void BM_BallFrameStep(benchmark::State& state) {
    Table table(false, true);
    table.Match(10);
    bool up = true;
    table.Shoot(up);
    std::int64_t bounces = 0;
    for (auto _ : state) {
        table.Advance();
        table.ball->Update();
        if (table.ball->isBallBound >= 2 || table.ball->isFinish) {
            bounces += table.ball->isBallBound;
            up = !up;
            table.Shoot(up);
        }
    }
    state.counters["bounces"] = benchmark::Counter(static_cast<double>(bounces));
}
BENCHMARK(BM_BallFrameStep)->Unit(benchmark::kNanosecond);

// One hit resolved to the end: its cost, the critical draw, the outcome of the return, the
// next stroke's choice, the aim and the start of the flight. Arg 0: the player hits; 1: the opponent.
void BM_HitResolution(benchmark::State& state) {
    Table table(false, true);
    table.Match(10);
    // Neither side runs out of HP, so mental stays full and no return fails by nerves.
    table.data.currentHp = 1e9;
    table.ability->opponentHp = 1e9;
    const bool opponentHits = state.range(0) == 1;
    for (auto _ : state) {
        table.ball->isFinish = false;
        table.ball->isBallBound = 1;
        table.ball->isEdge = 0;
        table.ball->isNetBall = false;
        table.ball->isLobing = false;
        table.ball->goingUp = opponentHits;
        table.ball->currentHitCouont = 0;
        table.raket->currentBallKind = kStroke;
        table.ball->HitBall(kStroke);
        benchmark::DoNotOptimize(table.ball->targetPos);
    }
}
BENCHMARK(BM_HitResolution)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// A whole frame of the rally world in the lobby with auto play: the ball, both controllers,
// both animators with their hit events and the trigger contacts, through the world's step.
// Arg 0: the rally's objects only; 1: with the HUD and item managers in the world too.
void BM_AutoPlayedLobbyRallyFrame(benchmark::State& state) {
    Table table(true, state.range(0) == 1);
    table.game->isAuto = true;
    table.data.currentTraining = 3;
    table.world.Step(kFrame);  // everything starts
    table.ball->InvokeReset();  // schedules the first serve
    std::int64_t inPlay = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        table.world.Step(kFrame);
        inPlay += table.ball->isStart ? 1 : 0;
        ++frames;
    }
    state.counters["share_in_play"] = static_cast<double>(inPlay) / static_cast<double>(frames);
    state.counters["opponent_returns_in_rally"] = static_cast<double>(table.ball->currentHitCouont);
}
BENCHMARK(BM_AutoPlayedLobbyRallyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace edgeball
