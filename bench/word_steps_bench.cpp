// Word steps in the input box over long runs of characters beyond the basic plane: 16,000
// emoji (one word) and 16,000 Extension B ideographs (a word each). Each step should cost in
// proportion to what it passes over.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "tests/support/fixed_advances.h"
#include "tests/support/reordered_run.h"
#include "window/box/input_box.h"
#include "window/box/text_units.h"

namespace {

using velorin::box::InputBox;
using velorin::box::Move;

constexpr std::size_t kCharacters = 16000;

std::u16string run(bool emoji) {
  std::u16string text;
  for (std::size_t i = 0; i < kCharacters; ++i) text += emoji ? u"\U0001F600" : u"\U00020BB7";
  return text;
}

// 0: ideographs; 1: emoji; 2: emoji laid out through a stand-in text engine in runs, as the
// front ends lay out what is not an ideograph.
struct Box {
  explicit Box(std::int64_t kind) {
    velorin::box::AdvanceCache::Measure measure = velorin::testing::fixedAdvances();
    if (kind == 2) {
      measure.engine.shape = [](std::u16string_view text, velorin::box::Direction) {
        return std::make_shared<const velorin::testing::ReorderedRun>(text);
      };
    }
    box.setFont(std::move(measure));
    box.setViewportWidth(400);
    box.setText(run(kind != 0));
  }
  InputBox box;
};

void BM_CtrlLeftFromTheEnd(benchmark::State& state) {
  Box b(state.range(0));
  for (auto _ : state) {
    b.box.move(Move::Bottom, false);
    b.box.move(Move::WordLeft, false);
    benchmark::DoNotOptimize(b.box.caret());
  }
}

void BM_CtrlRightFromTheStart(benchmark::State& state) {
  Box b(state.range(0));
  for (auto _ : state) {
    b.box.move(Move::Top, false);
    b.box.move(Move::WordRight, false);
    benchmark::DoNotOptimize(b.box.caret());
  }
}

// Ctrl+Backspace at the end, and the undo that puts the word back for the next round.
void BM_CtrlBackspaceAndUndo(benchmark::State& state) {
  Box b(state.range(0));
  for (auto _ : state) {
    b.box.move(Move::Bottom, false);
    b.box.erase(InputBox::Erase::WordBefore);
    b.box.undo();
    benchmark::DoNotOptimize(b.box.size());
  }
}

void BM_DoubleClickInTheMiddle(benchmark::State& state) {
  Box b(state.range(0));
  b.box.select(kCharacters, kCharacters);  // the middle, in units
  for (auto _ : state) {
    b.box.selectWordAt(b.box.caretX() + 1);
    benchmark::DoNotOptimize(b.box.selectionLength());
    b.box.select(kCharacters, kCharacters);
  }
}

void BM_ScreenReadersWordInTheMiddle(benchmark::State& state) {
  Box b(state.range(0));
  const velorin::box::InputBoxUnits units(b.box);
  for (auto _ : state)
    benchmark::DoNotOptimize(units.around(velorin::box::TextUnit::Word, kCharacters));
}

// 1: 16,000 emoji; 0: 16,000 Extension B ideographs; 2: the emoji through a text engine.
BENCHMARK(BM_CtrlLeftFromTheEnd)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CtrlRightFromTheStart)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CtrlBackspaceAndUndo)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DoubleClickInTheMiddle)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreenReadersWordInTheMiddle)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
