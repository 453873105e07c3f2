/*
 * Turns a requested start and end into offsets within the text: with size 5, (2, -1) gives anchor
 * 2, caret 5.
 */
#include "window/box/edit_rules.h"

#include <algorithm>

namespace velorin::box {

std::optional<Selection> requestedSelection(long start, long end, std::size_t size) {
  if (start < 0) return std::nullopt;
  const auto clamp = [size](long offset) {
    return offset < 0 ? size : std::min(static_cast<std::size_t>(offset), size);
  };
  return Selection{clamp(start), clamp(end)};
}

}  // namespace velorin::box
