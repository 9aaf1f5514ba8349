// Headless frames of the "Main" scene standing in the lobby with nobody playing: the cost of
// the runtime and every manager's per-frame step, without drawing.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/store/MemoryStore.h"
#include "scenes/Game.h"

namespace edgeball {
namespace {

void BM_IdleMainSceneFrame(benchmark::State& state) {
    BackendOptions options;
    options.headless = true;
    Application app(AppOptions{}, MakeHeadlessBackend(options), std::make_unique<MemoryStore>(), Settings{});
    InstallGame(app, GameOptions{});
    app.world().LoadScene("Main");
    for (int i = 0; i < 10; ++i) app.RunFrame(app.FrameTime());
    for (auto _ : state) app.RunFrame(app.FrameTime());
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IdleMainSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace edgeball
