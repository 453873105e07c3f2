// The results box's model alone, with a stand-in font whose advances are already known, so
// that what is timed is the model's own work: a line of 32,766 entries wrapped on arrival,
// one short line put on top of a 5 M-unit log, and what the log costs per character.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <random>
#include <string>

#include "random_hanzi.h"
#include "results/result_line.h"
#include "tests/support/fixed_advances.h"
#include "window/box/results_box.h"

namespace {

using velorin::box::ResultsBox;

constexpr std::size_t kInputLength = 32766;
constexpr std::size_t kLargeLog = 5'000'000;

std::unique_ptr<ResultsBox> box() {
  auto made = std::make_unique<ResultsBox>();
  made->setFont(velorin::testing::fixedAdvances(), velorin::testing::kRowHeight);
  made->setViewport(600, 300);  // about the results box's size at 96 dpi
  return made;
}

std::u16string resultLine(std::size_t hanzi, std::mt19937& random) {
  return velorin::makeResultLine(velorin::bench::randomHanzi(hanzi, random)).text;
}

void BM_LongLineOnTop(benchmark::State& state) {
  std::mt19937 random(936);
  const std::u16string line = resultLine(kInputLength, random);
  for (auto _ : state) {
    state.PauseTiming();
    auto fresh = box();
    fresh->setText(line);  // every advance measured once, outside the timing
    fresh->setText(u"");
    state.ResumeTiming();
    fresh->prepend(line);
    benchmark::DoNotOptimize(fresh->rowCount());
    state.PauseTiming();
    fresh.reset();
    state.ResumeTiming();
  }
  state.counters["units"] = static_cast<double>(line.size());
}
BENCHMARK(BM_LongLineOnTop)->Unit(benchmark::kMillisecond);

void BM_ShortLineOnLargeLog(benchmark::State& state) {
  std::mt19937 random(936);
  auto large = box();
  while (large->size() < kLargeLog) large->prepend(resultLine(2000, random));
  const std::u16string shortLine = resultLine(1, random);
  for (auto _ : state) {
    large->prepend(shortLine);
    benchmark::DoNotOptimize(large->rowCount());
  }
  state.counters["log_units"] = static_cast<double>(large->size());
}
BENCHMARK(BM_ShortLineOnLargeLog)->Unit(benchmark::kMicrosecond);

// Heap bytes the log holds per unit, for queries of `state.range(0)` hanzi each.
void BM_LogBytesPerUnit(benchmark::State& state) {
  const auto hanzi = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    std::mt19937 random(936);
    const std::size_t before = mallinfo2().uordblks;
    auto log = box();
    while (log->size() < kLargeLog) log->prepend(resultLine(hanzi, random));
    const std::size_t after = mallinfo2().uordblks;
    state.counters["bytes_per_unit"] =
        static_cast<double>(after - before) / static_cast<double>(log->size());
  }
}
BENCHMARK(BM_LogBytesPerUnit)
    ->Arg(1)
    ->Arg(100)
    ->Arg(kInputLength)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
