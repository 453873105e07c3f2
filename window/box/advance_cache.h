#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "window/box/clusters.h"
#include "window/box/shaped_run.h"

namespace velorin::box {

// How far each character moves the pen, asked of the front end's font once per character
// and kept: measuring is a toolkit call, wrapping a long line asks for thousands of them.
// A character is a grapheme cluster, measured whole, so that a mark adds to its letter what
// the font gives it and a sequence of emoji is as wide as the one emoji drawn.
class AdvanceCache {
 public:
  // What a box's model asks of the front end's font and text engine: the advance of one
  // cluster, where clusters end (none: the portable rule), and the engine that shapes and
  // orders a line (none: characters side by side, as stored; only the input box asks it).
  struct Measure {
    using Advance = std::function<double(std::u16string_view cluster)>;

    Measure() = default;
    template <typename F>
    requires std::invocable<F&, std::u16string_view> Measure(
        F advanceOf, ClusterLength clusterLength = {})  // NOLINT(google-explicit-constructor)
        : advance(std::move(advanceOf)), clusters(std::move(clusterLength)) {}

    Advance advance;
    ClusterLength clusters;
    TextEngine engine;
  };

  explicit AdvanceCache(Measure measure = {});

  // A new font: everything measured so far is forgotten.
  void reset(Measure measure);

  // The advance of the cluster at `i`, which moves past it. A lone unit that joins nothing,
  // as nearly every character here is, costs one load.
  double advance(std::u16string_view text, std::size_t& i) const {
    const char16_t unit = text[i];
    const char16_t after = i + 1 < text.size() ? text[i + 1] : u' ';
    if ((common(unit) & common(after)) == 0) return clusterAdvance(text, i);
    ++i;
    const float width = basic_[unit];
    return width >= 0 ? width : firstAdvance(unit);
  }
  // The sum of the advances of text[0, end).
  double width(std::u16string_view text, std::size_t end) const;
  // Where the caret may rest, by the same font's text engine.
  const Clusters& clusters() const { return clusters_; }

 private:
  // The bulk of standsAlone(), without branches: Latin-1 but CR, and the common ideographs.
  static unsigned common(char16_t unit) {
    const auto latin = static_cast<unsigned>(unit < 0x300) & static_cast<unsigned>(unit != u'\r');
    return latin |
           static_cast<unsigned>(static_cast<unsigned>(unit) - 0x4E00u <= 0x9FFFu - 0x4E00u);
  }
  double firstAdvance(char16_t unit) const;
  double clusterAdvance(std::u16string_view text, std::size_t& i) const;
  float measured(std::u16string_view cluster) const;

  Measure::Advance measure_;
  Clusters clusters_;
  // The basic plane as a flat table, so that a lookup is one load; negative: not yet asked.
  mutable std::vector<float> basic_;
  mutable std::unordered_map<char32_t, float> supplementary_;
  mutable std::unordered_map<std::u16string, float> sequences_;  // more than one code point
};

}  // namespace velorin::box
