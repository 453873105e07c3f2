// One query of 32,766 random GB2312 hanzi, the largest input the original 16-bit loop took,
// reported per input character.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "random_hanzi.h"
#include "results/result_line.h"
#include "tests/support/memory_window.h"

namespace {

constexpr std::size_t kInputLength = 32766;

std::u16string randomHanzi(std::size_t count) {
  std::mt19937 random(936);
  return velorin::bench::randomHanzi(count, random);
}

// Seconds per input character, printed with an SI prefix ("3.1n" is 3.1 ns).
void perCharacter(benchmark::State& state) {
  state.counters["s_per_char"] = benchmark::Counter(
      static_cast<double>(kInputLength),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_QueryOnFreshWindow(benchmark::State& state) {
  const std::u16string input = randomHanzi(kInputLength);
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<velorin::testing::MemoryForm>();
    form->window.setText(velorin::TextBox::Text1, input);
    state.ResumeTiming();
    form->form.Command1_Click();
    benchmark::DoNotOptimize(form->window.box(velorin::TextBox::Text2).text.data());
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
  perCharacter(state);
}
BENCHMARK(BM_QueryOnFreshWindow)->Unit(benchmark::kMicrosecond);

void BM_ResultLine(benchmark::State& state) {
  const std::u16string input = randomHanzi(kInputLength);
  for (auto _ : state) {
    velorin::ResultLine line = velorin::makeResultLine(input);
    benchmark::DoNotOptimize(line.text.data());
  }
  perCharacter(state);
}
BENCHMARK(BM_ResultLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
