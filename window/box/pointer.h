#pragma once

#include <cstddef>
#include <optional>

#include "window/box/host.h"

namespace velorin::box {

// While the button is held outside the text, the view scrolls this often, by a step that
// grows with the square of the pointer's distance from the text, as the platforms' views
// speed up: a row or a character a tick close by, three at 150 pixels, ten at 300.
inline constexpr int kAutoScrollMs = 50;
std::size_t autoScrollStep(double distance);

// Counts the clicks of a multiple click: a press within the double-click time and distance
// of the one before adds one, up to a triple click; the next starts again at one, or at
// `atLeast` where the platform has counted the clicks itself.
class ClickCounter {
 public:
  int press(Point at, long long timeMs, int intervalMs, double distance, int atLeast = 1);

 private:
  std::optional<Point> last_;
  long long lastTime_ = 0;
  int count_ = 0;
};

}  // namespace velorin::box
