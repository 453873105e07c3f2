// The pieces of the portable editor that the contract's rows reach only in part: the click
// counting, the edit messages' rule, the clipboard's line ends and the key tables.
#include "window/box/editor.h"

#include <gtest/gtest.h>

#include "tests/support/fixed_advances.h"
#include "tests/support/show_text.h"
#include "window/box/edit_rules.h"
#include "window/box/input_box.h"
#include "window/box/results_box.h"

namespace velorin::box {
namespace {

using testing::show;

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

TEST(EditRulesTest, ASelectionByMessageIsClampedAndKeepsItsCaretEnd) {
  struct Row {
    long start, end;
    std::optional<Selection> wanted;
  };
  const Row rows[] = {
      {2, 5, Selection{2, 5}},   {5, 2, Selection{5, 2}},     {0, -1, Selection{0, 10}},
      {3, 99, Selection{3, 10}}, {99, 99, Selection{10, 10}}, {-1, 4, std::nullopt},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(requestedSelection(r.start, r.end, 10), r.wanted) << r.start << ", " << r.end;
  }
}

TEST(ClipboardFormTest, LinuxTakesLfAndWindowsKeepsCrLf) {
  const std::u16string_view lines = u"中:5448 \r\n国:2590 \r\n\r";
  EXPECT_EQ(show(clipboardForm(lines, Platform::Linux)), show(u"中:5448 \n国:2590 \n\r"));
  EXPECT_EQ(show(clipboardForm(lines, Platform::Windows)), show(lines));
}

TEST(KeyTablesTest, ShiftExtendsAMoveButNotACommand) {
  const auto move =
      lookUp(readOnlyBindings(), Key::End, {.shift = true, .control = true}, Platform::Linux);
  ASSERT_TRUE(move);
  EXPECT_EQ(std::get<Move>(move->action), Move::Bottom);
  EXPECT_TRUE(move->extend);
  // Shift+Delete cuts and Delete erases; Ctrl with Alt is AltGr, which types.
  const auto cut = lookUp(editableBindings(), Key::Delete, {.shift = true}, Platform::Windows);
  ASSERT_TRUE(cut);
  EXPECT_EQ(std::get<Command>(cut->action), Command::Cut);
  EXPECT_FALSE(lookUp(editableBindings(), Key::V, {.control = true, .alt = true}, Platform::Linux));
  // A read-only box binds no edit.
  EXPECT_FALSE(lookUp(readOnlyBindings(), Key::V, {.control = true}, Platform::Windows));
  EXPECT_FALSE(lookUp(readOnlyBindings(), Key::Backspace, {}, Platform::Windows));
}

}  // namespace
}  // namespace velorin::box
