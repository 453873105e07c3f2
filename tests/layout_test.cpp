/*
 * Checks the table of Form1's controls as data, without opening a window: that the controls lie
 * inside the client area and their frames, that tab order and button roles are consistent, and
 * that twips convert to pixels correctly. Positions in the table are relative to a control's
 * parent, so inWindow() converts them before contains() compares them.
 */
#include <gtest/gtest.h>

#include <string>

#include "window/layout.h"

namespace velorin {
namespace {

struct Rect {
  int left, top, right, bottom;
};

// Where a control lies in the window's client area, in twips.
Rect inWindow(const ControlLayout& control) {
  Rect rect{control.left, control.top, control.left + control.width, control.top + control.height};
  // A child's position counts from its parent's corner: left 100 in a frame at left 200 starts at
  // 300. The recursion carries this up through nested parents, so the parent names must not form a
  // loop.
  if (!control.parent.empty()) {
    for (const ControlLayout& parent : kForm1Controls) {
      if (parent.name != control.parent) continue;
      const Rect outer = inWindow(parent);
      rect = {rect.left + outer.left, rect.top + outer.top, rect.right + outer.left,
              rect.bottom + outer.top};
    }
  }
  return rect;
}

// Edges may touch, so a control that ends exactly at the border still fits.
bool contains(const Rect& outer, const Rect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

TEST(Layout, EveryControlFitsTheWindowAndTheBoxesTheirFrames) {
  const Rect client{0, 0, kForm1ClientWidth, kForm1ClientHeight};
  for (const ControlLayout& control : kForm1Controls) {
    EXPECT_TRUE(contains(client, inWindow(control))) << control.name;
  }
  EXPECT_TRUE(contains(inWindow(layoutOf("Frame1")), inWindow(layoutOf("Text1"))));
  EXPECT_TRUE(contains(inWindow(layoutOf("Frame2")), inWindow(layoutOf("Text2"))));
}

TEST(Layout, TheTableRunsInTabOrderWithOneDefaultAndOneCancelButton) {
  // Starting at -1 admits tab index 0; the strict comparison then turns down duplicates as well as
  // a wrong order.
  int previous = -1;
  int defaults = 0;
  int cancels = 0;
  for (const ControlLayout& control : kForm1Controls) {
    EXPECT_GT(control.tabIndex, previous) << control.name;
    previous = control.tabIndex;
    defaults += control.role == ButtonRole::Default;
    cancels += control.role == ButtonRole::Cancel;
  }
  EXPECT_EQ(defaults, 1);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(layoutOf("Command1").role, ButtonRole::Default);
  EXPECT_EQ(layoutOf("Command2").role, ButtonRole::Cancel);
}

// An inch has 1440 twips, so a pixel is 15 twips at 96 dpi and 10 at 144; the same width gives 504
// and 756.
TEST(Layout, TwipsBecomePixelsByTheDpi) {
  EXPECT_EQ(twipsToPixels(kForm1ClientWidth, 96), 504);
  EXPECT_EQ(twipsToPixels(kForm1ClientHeight, 96), 312);
  EXPECT_EQ(twipsToPixels(kForm1ClientWidth, 144), 756);
  EXPECT_EQ(twipsToPixels(115, 96), 8);  // 7.67 rounds to the nearest pixel
  EXPECT_EQ(twipsToPixels(0, 192), 0);
}

}  // namespace
}  // namespace velorin
