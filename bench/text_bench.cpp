// Costs of the texts every open panel rebuilds each frame.
#include <benchmark/benchmark.h>

#include "text/LanguageManager.h"
#include "text/LanguageObject.h"
#include "text/UnitNumber.h"

namespace edgeball {
namespace {

void BM_ChangeNumber(benchmark::State& state) {
    const std::string digits = "12345678901234";
    for (auto _ : state) benchmark::DoNotOptimize(ChangeNumber(digits, 0));
}
BENCHMARK(BM_ChangeNumber);

void BM_AmountTextOfADouble(benchmark::State& state) {
    double amount = 123456789.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AmountText(amount, 1));
        amount += 1.0;
    }
}
BENCHMARK(BM_AmountTextOfADouble);

void BM_LocalizeChangedWholeTable(benchmark::State& state) {
    LanguageManager table;
    table.SetLangList(ReadShippedTable());
    int language = 0;
    table.currentLanguage = [&language] { return language; };
    for (auto _ : state) {
        language = (language + 1) % 10;
        table.LocalizeChanged();
    }
}
BENCHMARK(BM_LocalizeChangedWholeTable)->Unit(benchmark::kMicrosecond);

void BM_ParseShippedTable(benchmark::State& state) {
    const std::string text = ReadShippedTable();
    for (auto _ : state) {
        LanguageManager table;
        benchmark::DoNotOptimize(table.SetLangList(text));
    }
}
BENCHMARK(BM_ParseShippedTable)->Unit(benchmark::kMicrosecond);

// A fetched table far wider than the languages (10,000 columns over the shipped table's rows)
// beside the shipped table itself: the wide one is refused before it is split, so it costs
// a pass over its text, not a grid of its fields.
void BM_RefuseTenThousandColumnTable(benchmark::State& state) {
    std::string row;
    for (int c = 0; c < 10000; ++c) row += (c ? "\t" : "") + std::to_string(c);
    std::string text;
    for (int r = 0; r < LanguageManager::kTextRows + 2; ++r) text += (r ? "\n" : "") + row;
    for (auto _ : state) {
        LanguageManager table;
        benchmark::DoNotOptimize(table.SetFetchedLangList(text));
    }
}
BENCHMARK(BM_RefuseTenThousandColumnTable)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace edgeball
