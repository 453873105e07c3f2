#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/cluster_cases.h"
#include "tests/win32/pixels.h"
#include "window/win32/wide.h"

// Characters of several code points, and what a box draws of them.
namespace velorin::win32 {

// The columns a box inks in its client area, as it draws them, away from the frame at the
// edges; nothing where it draws no ink.
inline std::optional<std::pair<int, int>> inkOf(HWND box) {
  const Pixels pixels = clientPixels(box);
  return inkedColumns(pixels, pixels.at(1, 1), 1, pixels.height - 1, pixels.width - 3);
}

// Ink in the box, and none beyond the character's cell [left, right) but the frame at the
// edges. A second half of a pair drawn alone lands right of the cell.
inline void expectInkOnlyWithin(HWND box, int left, int right) {
  const std::optional<std::pair<int, int>> ink = inkOf(box);
  ASSERT_TRUE(ink.has_value()) << "the character is drawn";
  EXPECT_LT(ink->first, right) << "the character is drawn in its cell";
  EXPECT_LE(ink->second, right + 1) << "ink right of the cell [" << left << ", " << right << ")";
}

}  // namespace velorin::win32
