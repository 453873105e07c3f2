/*
 * Keeps for each unit of a text the slot it is drawn in, worked out once in the constructor, and
 * answers the caret, hit and span questions from that table.
 */
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "tests/support/fixed_advances.h"
#include "window/box/shaped_run.h"

namespace velorin::testing {

// A stand-in for bidi in a left-to-right line: each stretch of Hebrew letters drawn reversed,
// every unit 6 pixels wide.
class ReorderedRun : public box::ShapedRun {
 public:
  explicit ReorderedRun(std::u16string_view text) : slot_(text.size()) {
    const auto hebrew = [&](std::size_t i) { return text[i] >= 0x05D0 && text[i] <= 0x05EA; };
    for (std::size_t i = 0; i < text.size();) {
      std::size_t end = i + 1;
      while (hebrew(i) && end < text.size() && hebrew(end)) ++end;
      // With Hebrew letters at 2 to 4, i is 2 and end is 5, so k goes to slot 6 - k: 4, 3, 2. Any
      // other unit is a stretch of one and keeps its place.
      for (std::size_t k = i; k < end; ++k) slot_[k] = hebrew(i) ? i + end - 1 - k : k;
      i = end;
    }
  }
  double width() const override { return kNarrow * static_cast<double>(slot_.size()); }
  double caretX(std::size_t offset) const override {
    return offset < slot_.size() ? characterSpan(offset, offset + 1).x : width();
  }
  std::size_t offsetAt(double x) const override {
    for (std::size_t k = 0; k < slot_.size(); ++k) {
      if (x < characterSpan(k, k + 1).x + kNarrow / 2) return k;
    }
    return slot_.size();
  }
  // from must be below the text length, as caretX checks before it asks.
  Span characterSpan(std::size_t from, std::size_t) const override {
    return {kNarrow * static_cast<double>(slot_[from]), kNarrow};
  }

 private:
  std::vector<std::size_t> slot_;
};

}  // namespace velorin::testing
