// The logic a window runs every frame besides painting: the world's step and the draw list,
// in the lobby and in a long match, with the heap allocations of steady-state frames counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include "match/GameManager.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/runtime/DrawList.h"
#include "platform/runtime/World.h"
#include "platform/store/MemoryStore.h"
#include "scenes/Game.h"

namespace {
std::atomic<long> heapAllocations{0};
}

// Every allocation of the benchmark binary passes here and is counted.
void* operator new(std::size_t size) {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// Not inlined, so the compiler does not pair a free with a new it sees at a call site.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace edgeball {
namespace {

const bool kQuietLogs = [] {
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("frame", std::make_shared<spdlog::sinks::null_sink_mt>()));
    return true;
}();

constexpr const char* kToLobby =
    "frames 10\ntap 540 960\nframes 10\ntap 540 580\ntext Mina\ncall TitleManager.SelectNation 1\n"
    "call TitleManager.SelectTouchKind 1\ncall TitleManager.OkBtn\nframes 30\ncall TutorialManager.SkipTutorialBtn\n"
    "set gold 123456\nset gem 2500\nframes 10\ntap 540 960\nseconds 6\n";
constexpr const char* kToMatch = "call GameManager.FadeOut\nseconds 3\ntap 540 960\nseconds 9\n";

// Ten minutes of play: some seventy points, each rally's bounces, calls, hit effects, texts
// and sounds many times over.
constexpr int kMatchFrames = 36000;
// A score no match reaches in that time, so that every frame is one of a running match.
constexpr int kEndlessMatchScore = 1000;

// Sound as a window's opened device takes it: played, not recorded (the headless stand-in
// keeps a list of every clip for the tests to read).
class DeviceAudio : public Audio {
public:
    void PlayEffect(const std::string&, float) override {}
    void PlayOn(int, const std::string&, float, bool) override {}
    void StopChannel(int) override {}
    void SetChannelVolume(int, float) override {}
    void SetChannelPan(int, float) override {}
    void PlayMusic(const std::string&, float) override {}
    void SetMusicVolume(float) override {}
    void StopMusic() override {}
};

std::unique_ptr<Application> GameAt(bool match) {
    BackendOptions options;
    options.headless = true;
    auto app = std::make_unique<Application>(AppOptions{}, MakeHeadlessBackend(options),
                                             std::make_unique<MemoryStore>(), Settings{});
    InstallGame(*app, GameOptions{});
    std::ostringstream out, err;
    ScriptRunner runner(*app, out, err);
    std::istringstream script(std::string(kToLobby) + (match ? kToMatch : ""));
    if (runner.Run(script) != 0) spdlog::error("bench script failed: {}", err.str());
    if (match && GameManager::instance) {
        GameManager::instance->isAuto = true;
        GameManager::instance->maxScore = kEndlessMatchScore;
    }
    static DeviceAudio deviceAudio;
    app->world().services.audio = &deviceAudio;
    return app;
}

// Step and draw list of one frame; `allocations_per_frame` counts the heap allocations,
// `allocating_frames` the share of frames with any.
void FrameLogic(benchmark::State& state, bool match) {
    auto app = GameAt(match);
    World& world = app->world();
    DrawList list;
    const float dt = app->FrameTime();
    for (int i = 0; i < 120; ++i) {  // settle: caches, reserved capacities
        world.Step(dt);
        world.BuildDrawList(list);
    }
    long before = heapAllocations.load();
    long allocatingFrames = 0;
    for (auto _ : state) {
        const long frameStart = heapAllocations.load(std::memory_order_relaxed);
        world.Step(dt);
        world.BuildDrawList(list);
        benchmark::DoNotOptimize(list.commands.data());
        if (heapAllocations.load(std::memory_order_relaxed) != frameStart) ++allocatingFrames;
    }
    long allocations = heapAllocations.load() - before;
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // Frames that allocate at all (a rally's markers, calls and texts are kept copies, taken
    // back each time they show).
    state.counters["allocating_frames"] =
        benchmark::Counter(static_cast<double>(allocatingFrames), benchmark::Counter::kAvgIterations);
    state.counters["percent_of_16.7ms"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 16.7e-5, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_LobbyFrameLogic(benchmark::State& state) { FrameLogic(state, false); }
void BM_MatchFrameLogic(benchmark::State& state) { FrameLogic(state, true); }
BENCHMARK(BM_LobbyFrameLogic)->Name("Frame/Logic/Lobby")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchFrameLogic)->Name("Frame/Logic/Match")->Iterations(kMatchFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace edgeball
