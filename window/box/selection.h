#pragma once

#include <algorithm>
#include <cstddef>

namespace velorin::box {

// A box's selection: the anchor stays where the selection began, the caret moves. Offsets
// count UTF-16 units. Empty when the two meet: then it is only the caret.
struct Selection {
  std::size_t anchor = 0;
  std::size_t caret = 0;

  std::size_t start() const { return std::min(anchor, caret); }
  std::size_t end() const { return std::max(anchor, caret); }
  std::size_t length() const { return end() - start(); }
  bool empty() const { return anchor == caret; }
  bool operator==(const Selection&) const = default;
};

}  // namespace velorin::box
