// Painting the real scenes with the game's painter on the off-screen canvas at 1080 x 1920.
// Every figure is also given as `fills`: its mean processor time divided by that of one opaque
// fill of the whole canvas measured just before it, in the same run (Paint/FullScreenFill
// times that fill alone).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include "match/GameManager.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/Paths.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/runtime/DrawList.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/store/MemoryStore.h"
#include "scenes/Game.h"
#include "ui/PanelOnOffManager.h"

namespace edgeball {
namespace {

// This thread's processor time: on a busy machine the wall clock also counts other programs.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The game logs as it plays; none of it may land in the benchmark's own output.
const bool kQuietLogs = [] {
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("bench", std::make_shared<spdlog::sinks::null_sink_mt>()));
    return true;
}();

// The player signs up on the title, skips the tutorial and stands in the lobby.
constexpr const char* kToLobby = R"(frames 10
tap 540 960
frames 10
tap 540 580
text Mina
call TitleManager.SelectNation 1
call TitleManager.SelectTouchKind 1
call TitleManager.OkBtn
frames 30
call TutorialManager.SkipTutorialBtn
set gold 123456
set gem 2500
frames 10
tap 540 960
seconds 6
)";

// From the lobby into a rally of a match.
constexpr const char* kToMatch = R"(call GameManager.FadeOut
seconds 3
tap 540 960
seconds 9
)";

struct Game {
    std::unique_ptr<Application> app;
    std::ostringstream out, err;
    std::unique_ptr<ScriptRunner> runner;

    Game() {
        BackendOptions options;
        options.headless = true;
        options.assetDir = AssetDir();
        app = std::make_unique<Application>(AppOptions{}, MakeHeadlessBackend(options),
                                            std::make_unique<MemoryStore>(), Settings{});
        InstallGame(*app, GameOptions{});
        runner = std::make_unique<ScriptRunner>(*app, out, err);
        Run(kToLobby);
    }

    void Run(const std::string& script) {
        std::istringstream in(script);
        if (runner->Run(in) != 0) spdlog::error("bench script failed: {}", err.str());
    }
    void Frame() { app->RunFrame(app->FrameTime()); }
    void Build(DrawList& list) { app->world().BuildDrawList(list); }
};

std::unique_ptr<SoftwareCanvas> NewCanvas() { return SoftwareCanvas::Create(AssetDir(), 1080, 1920); }

void FullScreenFill(SDL_Renderer* renderer) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
    SDL_RenderFillRect(renderer, nullptr);
}

// Mean seconds of one opaque fill of the whole canvas.
double FillSeconds(SoftwareCanvas& canvas) {
    constexpr int kRounds = 60;
    SDL_Renderer* renderer = canvas.Renderer();
    FullScreenFill(renderer);
    double start = ThreadSeconds();
    for (int i = 0; i < kRounds; ++i) FullScreenFill(renderer);
    return (ThreadSeconds() - start) / kRounds;
}

void ReportFills(benchmark::State& state, double paintSeconds, double fillSeconds) {
    if (state.iterations() == 0 || fillSeconds <= 0.0) return;
    state.counters["fills"] = paintSeconds / static_cast<double>(state.iterations()) / fillSeconds;
}

// Paints the frames that follow, the game running between them outside the timing.
void PaintFrames(benchmark::State& state, Game& game, SoftwareCanvas& canvas) {
    DrawList list;
    double fill = FillSeconds(canvas);
    double painting = 0.0;
    game.Build(list);
    canvas.GetPainter().Paint(list);  // the frame before: what the scene showed already
    std::size_t before = canvas.GetPainter().Texts().RasterizedCount();
    for (auto _ : state) {
        state.PauseTiming();
        game.Frame();
        game.Build(list);
        state.ResumeTiming();
        double start = ThreadSeconds();
        canvas.GetPainter().Paint(list);
        painting += ThreadSeconds() - start;
    }
    ReportFills(state, painting, fill);
    state.counters["texts_rasterized"] = benchmark::Counter(
        static_cast<double>(canvas.GetPainter().Texts().RasterizedCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_FullScreenFill(benchmark::State& state) {
    auto canvas = NewCanvas();
    for (auto _ : state) FullScreenFill(canvas->Renderer());
    state.counters["fills"] = 1.0;
}
BENCHMARK(BM_FullScreenFill)->Name("Paint/FullScreenFill")->Unit(benchmark::kMillisecond);

void BM_Lobby(benchmark::State& state) {
    Game game;
    auto canvas = NewCanvas();
    PaintFrames(state, game, *canvas);
}
BENCHMARK(BM_Lobby)->Name("Paint/Lobby")->Unit(benchmark::kMillisecond);

void BM_Match(benchmark::State& state) {
    Game game;
    game.Run(kToMatch);
    if (GameManager::instance) GameManager::instance->isAuto = true;  // the rally goes on by itself
    auto canvas = NewCanvas();
    PaintFrames(state, game, *canvas);
}
BENCHMARK(BM_Match)->Name("Paint/Match")->Unit(benchmark::kMillisecond);

std::string OpenPanel(int n) { return "call PanelOnOffManager.PanelOnOff " + std::to_string(n) + "\n"; }

void BM_Panel(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Game game;
    game.Run(OpenPanel(n) + "frames 5\n");
    if (!PanelOnOffManager::instance || !PanelOnOffManager::instance->IsShown(n)) {
        state.SkipWithError("the panel did not open");
        return;
    }
    auto canvas = NewCanvas();
    PaintFrames(state, game, *canvas);
}

// The first frame after a panel opens on a game that has shown the lobby for a second, as in
// play: what the painter prepares after a scene load is ready, the rest is not.
constexpr int kLobbyFrames = 60;

void BM_FirstFramePanel(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Game game;
    DrawList list;
    double painting = 0.0, fill = 0.0;
    std::size_t rasterized = 0, textPixels = 0, stretchedPixels = 0, stretchedPeak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto canvas = NewCanvas();
        fill += FillSeconds(*canvas) / static_cast<double>(state.max_iterations);  // the load may change between rounds
        game.app->world().BuildPreparationList(list);  // what a scene load warms
        canvas->GetPainter().Prepare(list);
        // A second in the lobby before the player opens a panel. Pages decode on other threads
        // meanwhile; the frames here run faster than a second, so they go on until that is done.
        for (int i = 0; i < kLobbyFrames || canvas->GetPainter().Preparing(); ++i) {
            game.Frame();
            game.Build(list);
            canvas->GetPainter().Paint(list);
            stretchedPeak = std::max(stretchedPeak, canvas->GetPainter().Stretched().Pixels());
            if (i >= kLobbyFrames) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        game.Run(OpenPanel(n));
        game.Frame();
        game.Build(list);
        std::size_t before = canvas->GetPainter().Texts().RasterizedCount();
        state.ResumeTiming();
        double start = ThreadSeconds();
        canvas->GetPainter().Paint(list);
        painting += ThreadSeconds() - start;
        state.PauseTiming();
        rasterized += canvas->GetPainter().Texts().RasterizedCount() - before;
        textPixels = canvas->GetPainter().Texts().Pixels();
        stretchedPixels = canvas->GetPainter().Stretched().Pixels();
        stretchedPeak = std::max(stretchedPeak, stretchedPixels);
        game.Run(OpenPanel(n) + "frames 2\n");  // closed again for the next round
        canvas.reset();
        state.ResumeTiming();
    }
    ReportFills(state, painting, fill);
    state.counters["texts_rasterized"] = benchmark::Counter(static_cast<double>(rasterized), benchmark::Counter::kAvgIterations);
    state.counters["text_cache_MB"] = static_cast<double>(textPixels) * 4.0 / (1 << 20);
    state.counters["stretch_cache_MB"] = static_cast<double>(stretchedPixels) * 4.0 / (1 << 20);
    state.counters["stretch_cache_peak_MB"] = static_cast<double>(stretchedPeak) * 4.0 / (1 << 20);
}

void EachPanel(benchmark::internal::Benchmark* b) {
    for (int n = 0; n < PanelOnOffManager::kPanelCount; ++n) b->Arg(n);
}
BENCHMARK(BM_Panel)->Name("Paint/Panel")->Apply(EachPanel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFramePanel)->Name("Paint/FirstFrame/Panel")->Apply(EachPanel)->Unit(benchmark::kMillisecond)->Iterations(12);

}  // namespace
}  // namespace edgeball
