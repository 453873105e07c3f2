#pragma once

#include <optional>

#include "window/box/host.h"

namespace velorin::box {

// While the button is held outside the text, the view scrolls a step this often.
inline constexpr int kAutoScrollMs = 50;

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
