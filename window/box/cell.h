#pragma once

#include <cstddef>
#include <string_view>

namespace velorin::box {

// Pixels between a box's frame and its text, as in the platforms' edit boxes.
inline constexpr int kTextMargin = 2;

// One character (a grapheme cluster) of a row on screen, in the order stored: what both
// boxes hand their front end's cell painter.
class ShapedRun;

struct Cell {
  std::u16string_view text;  // one cluster: a unit, a surrogate pair, a letter with its marks
  double x;                  // from the left of the text area
  double width;
  bool selected;
  bool preedit;  // an input method's composition, not yet part of the text
  // Where the platform's engine shaped it: the run it is drawn with, whose left edge is at
  // `runX` and which holds the character at `inRun`; the front end draws the run once.
  const ShapedRun* run = nullptr;
  double runX = 0;
  std::size_t inRun = 0;
};

}  // namespace velorin::box
