#include "window/box/pointer.h"

#include <algorithm>
#include <cmath>

namespace velorin::box {

std::size_t autoScrollStep(double distance) {
  // Bounded, so that a pointer thrown far off screen is still a number of rows.
  constexpr double kMostSteps = 1e6;
  if (!(distance > 0)) return 1;
  return 1 + static_cast<std::size_t>(std::min(distance * distance / 10000, kMostSteps));
}

int ClickCounter::press(Point at, long long timeMs, int intervalMs, double distance, int atLeast) {
  const bool follows = last_ && count_ < 3 && timeMs - lastTime_ <= intervalMs &&
                       std::abs(at.x - last_->x) <= distance &&
                       std::abs(at.y - last_->y) <= distance;
  // With `atLeast` 2 a lone press counts 2.
  count_ = std::max(follows ? count_ + 1 : 1, atLeast);
  last_ = at;
  lastTime_ = timeMs;
  return count_;
}

}  // namespace velorin::box
