#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velorin::box {

// How far each character moves the pen, asked of the front end's font once per character
// and kept: measuring is a toolkit call, wrapping a long line asks for thousands of them.
class AdvanceCache {
 public:
  // The advance of one character: a single unit, or a surrogate pair.
  using Measure = std::function<double(std::u16string_view character)>;

  explicit AdvanceCache(Measure measure = {});

  // A new font: everything measured so far is forgotten.
  void reset(Measure measure);

  // The advance of the character at `i`, which moves past it (a surrogate pair as one).
  double advance(std::u16string_view text, std::size_t& i) const;
  // The sum of the advances of text[0, end).
  double width(std::u16string_view text, std::size_t end) const;

 private:
  Measure measure_;
  // The basic plane as a flat table, so that a lookup is one load; negative: not yet asked.
  mutable std::vector<float> basic_;
  mutable std::unordered_map<char32_t, float> supplementary_;
};

}  // namespace velorin::box
