#pragma once

#include <string_view>

namespace velorin::box {

// Pixels between a box's frame and its text, as in the platforms' edit boxes.
inline constexpr int kTextMargin = 2;

// One character (a grapheme cluster) of a row on screen, in the order drawn: what both
// boxes hand their front end's cell painter.
struct Cell {
  std::u16string_view text;  // one cluster: a unit, a surrogate pair, a letter with its marks
  double x;                  // from the left of the text area
  double width;
  bool selected;
  bool preedit;  // an input method's composition, not yet part of the text
};

}  // namespace velorin::box
