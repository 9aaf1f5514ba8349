// Costs of the profile: property reads and writes against the working copy of a real
// profile file, and one flush of a typical batch of changes.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/store/SqliteStore.h"
#include "profile/DataCtrl.h"

namespace edgeball {
namespace {

// A profile file in a fresh temp directory, removed afterwards.
class BenchProfile {
public:
    // Each benchmark function makes its own profile, so values written by one never reach the
    // next. mkdtemp replaces the trailing X's inside pattern itself, which is why the directory
    // name is read back from there. The store is opened before the DataCtrl that is built on it.
    BenchProfile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "edgeball-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) dir = pattern;
        store = SqliteStore::Open(dir + "/profile.db");
        data = std::make_unique<DataCtrl>(*store);
    }
    ~BenchProfile() {
        // The order matters: data works on the store, so it goes first, and the store goes before
        // its directory is deleted. Members would otherwise be destroyed only after this body,
        // with the files removed under an open store.
        data.reset();
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string dir;
    std::unique_ptr<SqliteStore> store;
    std::unique_ptr<DataCtrl> data;
};

void BM_IntRead(benchmark::State& state) {
    BenchProfile profile;
    profile.data->serveLv = 37;
    // The cast asks for the value itself, so the property is read in every round.
    for (auto _ : state) benchmark::DoNotOptimize(static_cast<int>(profile.data->serveLv));
}
BENCHMARK(BM_IntRead);

void BM_DoubleRead(benchmark::State& state) {
    BenchProfile profile;
    profile.data->gold = 123456789012345678.0;  // the longest text: 15 digits and an exponent
    for (auto _ : state) benchmark::DoNotOptimize(static_cast<double>(profile.data->gold));
}
BENCHMARK(BM_DoubleRead);

void BM_IntWrite(benchmark::State& state) {
    BenchProfile profile;
    int value = 0;
    // Counting up gives every write a value different from the one before, and with no Flush in
    // the loop only the property write is timed.
    for (auto _ : state) profile.data->gem = ++value;
}
BENCHMARK(BM_IntWrite);

void BM_DoubleWrite(benchmark::State& state) {
    BenchProfile profile;
    double value = 1234567.25;
    for (auto _ : state) {
        // Steps of 1.5 keep a fraction in every value (1234568.75, then 1234570.25), so whole
        // numbers with their shorter text do not occur.
        value += 1.5;
        profile.data->gold = value;
    }
}
BENCHMARK(BM_DoubleWrite);

void BM_DoubleAdd(benchmark::State& state) {
    BenchProfile profile;
    for (auto _ : state) profile.data->gold += 3.5;  // a read, a parse, a format and a write
}
BENCHMARK(BM_DoubleAdd);

void BM_FlushTwentyKeys(benchmark::State& state) {
    BenchProfile profile;
    DataCtrl& data = *profile.data;
    int round = 0;
    for (auto _ : state) {
        // Counting starts at 1 and nearly every value below follows it, so each flush has fresh
        // changes to save. The exception is adsSum, which halves the round: rounds 2 and 3 both
        // write 1. The assignments are timed together with the flush.
        ++round;
        data.gold = round * 10.5;
        data.serveExp = round * 0.25;
        data.strokeExp = round * 0.75;
        // The remainder is taken before the subtraction, so this runs from 100 down to 51 and
        // returns to 100 at round 50.
        data.currentHp = 100.0 - round % 50;
        data.currentMental = 90.0 - round % 40;
        data.feverCount = static_cast<float>(round % 100);
        data.playTime = round;
        data.gem = round;
        data.serveLv = round % 90 + 1;
        data.strokeLv = round % 80 + 1;
        data.adsRandomGemRemainTime = round % 600;
        data.adsAutoTouchRemainTime = round % 300;
        data.adsX2GoldExpRemainTime = round % 900;
        data.challengeRemainTime = round % 60;
        data.gachaSum = round;
        data.adsSum = round / 2;
        data.currentOpponent = round % 60 + 1;
        data.achievePlayTime = 600 + round;
        data.userName = round % 2 ? "Mina" : "Jun";
        data.recoveryHpItem = round % 7;
        // A failed flush marks the benchmark as an error, so its time is not reported as a result.
        if (!profile.store->Flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_FlushTwentyKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace edgeball
