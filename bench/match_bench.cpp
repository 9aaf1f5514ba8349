// Headless frames of a whole auto-played match against opponent 1: each iteration plays one
// match from the start to its result; the counters give frames per second and per frame cost.
#include <benchmark/benchmark.h>

#include <memory>

#include "match/GameManager.h"
#include "platform/Application.h"
#include "platform/Backend.h"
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

// Plays one match; returns the frames it took.
long PlayMatch(Application& app) {
    DataCtrl::dataCtrl->currentOpponent = 1;
    GameManager::instance->GameStartBtn();
    long frames = 0;
    while (BallControll::instance->matchResult == 0 && frames < kFrameLimit) {
        app.RunFrame(app.FrameTime());
        ++frames;
    }
    BallControll::instance->InvokeReset();  // back to the lobby
    if (UIManager::instance->MatchResultPanel) UIManager::instance->MatchResultPanel->SetActive(false);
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

}  // namespace
}  // namespace edgeball
