// Whole auto-played matches against opponent 1 on the headless application: frames per
// second of a full match, the game logic of one frame, and building one frame's draw list.
#include <benchmark/benchmark.h>

#include <memory>

#include "match/GameManager.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/runtime/DrawList.h"
#include "platform/store/MemoryStore.h"
#include "profile/DataCtrl.h"
#include "rally/BallControll.h"
#include "scenes/Game.h"
#include "ui/UIManager.h"

namespace edgeball {
namespace {

constexpr long kFrameLimit = 200000;  // a match that never ends stops here

std::unique_ptr<Application> MakeGame() {
    BackendOptions options;
    options.headless = true;
    auto app = std::make_unique<Application>(AppOptions{}, MakeHeadlessBackend(options),
                                             std::make_unique<MemoryStore>(), Settings{});
    InstallGame(*app, GameOptions{});
    app->world().LoadScene("Main");
    app->RunFrame(app->FrameTime());
    app->RunFrame(app->FrameTime());
    GameManager::instance->isAuto = true;
    return app;
}

// A match against opponent 1 with the first serve played, as a tap on the court plays it.
void StartMatch() {
    DataCtrl::dataCtrl->currentOpponent = 1;
    GameManager::instance->GameStartBtn();
    BallControll::instance->ScreenClick(0);
}

bool MatchOver() { return BallControll::instance->matchResult != 0; }

// Takes the result and goes back to the lobby.
void EndMatch() {
    BallControll::instance->InvokeReset();
    if (UIManager::instance->MatchResultPanel) UIManager::instance->MatchResultPanel->SetActive(false);
}

// Plays one match; returns the frames it took.
long PlayMatch(Application& app) {
    StartMatch();
    long frames = 0;
    while (!MatchOver() && frames < kFrameLimit) {
        app.RunFrame(app.FrameTime());
        ++frames;
    }
    EndMatch();
    return frames;
}

void BM_AutoPlayedMatch(benchmark::State& state) {
    auto app = MakeGame();
    long frames = 0;
    for (auto _ : state) frames += PlayMatch(*app);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["us_per_frame"] = benchmark::Counter(
        static_cast<double>(frames) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AutoPlayedMatch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One world step (input, every per-frame step, animation events, physics, timers) in the
// middle of auto-played matches; a finished match is replaced by the next outside the timing.
void BM_GameLogicOfOneFrame(benchmark::State& state) {
    auto app = MakeGame();
    World& world = app->world();
    const float dt = app->FrameTime();
    StartMatch();
    for (auto _ : state) {
        world.Step(dt);
        if (MatchOver()) {
            state.PauseTiming();
            EndMatch();
            StartMatch();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GameLogicOfOneFrame)->Unit(benchmark::kMicrosecond);

// The draw list of a frame in a running match (what a window backend draws from).
void BM_DrawListOfOneFrame(benchmark::State& state) {
    auto app = MakeGame();
    StartMatch();
    for (int i = 0; i < 300; ++i) app->RunFrame(app->FrameTime());
    DrawList list;
    for (auto _ : state) {
        app->world().BuildDrawList(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
}
BENCHMARK(BM_DrawListOfOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace edgeball
