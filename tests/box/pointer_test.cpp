// Multiple clicks: how many presses count as one double or triple click.
#include "window/box/pointer.h"

#include <gtest/gtest.h>

namespace velorin::box {
namespace {

TEST(ClickCounterTest, CountsPressesCloseInTimeAndPlaceUpToThree) {
  struct Press {
    Point at;
    long long time;
    int count;
  };
  const Press presses[] = {
      {{10, 10}, 1000, 1}, {{11, 10}, 1200, 2}, {{11, 11}, 1400, 3},  // a triple click
      {{11, 11}, 1500, 1},                                            // then it starts again
      {{11, 11}, 2100, 1},                                            // too late for a double
      {{30, 11}, 2200, 1},                                            // too far for a double
      {{30, 11}, 2700, 2},                                            // just in time
  };
  ClickCounter counter;
  for (const Press& p : presses) {
    EXPECT_EQ(counter.press(p.at, p.time, 500, 4), p.count) << "at " << p.time;
  }
}

}  // namespace
}  // namespace velorin::box
