// Progression costs on an in-memory profile: the ability sum (about forty saved values), one
// frame of moving experience bars for all six kinds, one lobby hit reward, the ladder's
// generation at scene start, and the item panel's per-frame refresh.
#include <benchmark/benchmark.h>

#include <memory>

#include <spdlog/spdlog.h>

#include "equipment/ItemManager.h"
#include "platform/runtime/World.h"
#include "platform/store/MemoryStore.h"
#include "profile/DataCtrl.h"
#include "progression/AbilityManager.h"
#include "progression/OpponentManager.h"
#include "progression/TrainingManager.h"

namespace edgeball {
namespace {

struct Progression {
    Progression() : world(Services{&store}, 7), data(store) {
        spdlog::set_level(spdlog::level::warn);
        data.Register();
        training = &world.Create<TrainingManager>();
        items = &world.Create<ItemManager>();
        world.Create<AbilityManager>();
        ladder = &world.Create<OpponentManager>();
        world.Step(1.0f / 60.0f);
        for (auto* lv : {&data.serveLv, &data.blockLv, &data.cutLv, &data.strokeLv, &data.driveLv, &data.smashLv})
            *lv = 40;
    }
    MemoryStore store;
    World world;
    DataCtrl data;
    TrainingManager* training = nullptr;
    ItemManager* items = nullptr;
    OpponentManager* ladder = nullptr;
};

void BM_AbilitySum(benchmark::State& state) {
    Progression p;
    for (auto _ : state) {
        p.items->AbilitySum();
        benchmark::DoNotOptimize(p.items->playerMaxHpSum);
    }
}
BENCHMARK(BM_AbilitySum);

// Every kind has a bar on its way (far below its level's requirement), so every kind saves
// its level and experience.
void BM_ExpIncreaseSixMovingBars(benchmark::State& state) {
    Progression p;
    for (auto* lv : {&p.data.serveLv, &p.data.blockLv, &p.data.cutLv, &p.data.strokeLv, &p.data.driveLv,
                     &p.data.smashLv})
        *lv = 200;
    for (int k = 0; k < 6; ++k) p.training->CreditExp(k, 1e12);
    for (auto _ : state) {
        for (int k = 0; k < 6; ++k) p.training->currentExp[k] = 0.0;
        p.training->ExpIncrease();
        benchmark::DoNotOptimize(p.training->currentExp);
    }
}
BENCHMARK(BM_ExpIncreaseSixMovingBars);

void BM_LobbyHitReward(benchmark::State& state) {
    Progression p;
    p.data.currentTraining = 6;
    for (auto _ : state) {
        p.training->GetExp();
        benchmark::DoNotOptimize(p.training->exp);
    }
}
BENCHMARK(BM_LobbyHitReward);

void BM_OpponentLvSetting(benchmark::State& state) {
    Progression p;
    for (auto _ : state) {
        p.ladder->OpponentLvSetting();
        benchmark::DoNotOptimize(p.ladder->opponentMaxHp);
    }
}
BENCHMARK(BM_OpponentLvSetting);

void BM_ItemPanelRefresh(benchmark::State& state) {
    Progression p;
    p.items->TabChange(0);
    for (auto _ : state) {
        p.items->UpdatePanel();
        benchmark::DoNotOptimize(p.items->InfoText);
    }
}
BENCHMARK(BM_ItemPanelRefresh);

}  // namespace
}  // namespace edgeball
