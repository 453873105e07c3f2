// The edit messages' rules, shared by both boxes: a requested selection, the wheel, the thumb,
// the limit and arguments no program should send.
#include "window/box/edit_rules.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/fixed_advances.h"
#include "tests/support/show_text.h"
#include "window/box/input_box.h"
#include "window/box/results_box.h"

namespace velorin::box {
namespace {

using testing::show;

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

TEST(EditRulesTest, AWheelAddsUpPartNotchesAndDropsThemWhenItTurnsBack) {
  struct Turn {
    long delta;
    long rows;
  };
  // Three rows a notch, a row every 40; a positive delta turns towards the top.
  const Turn turns[] = {
      {-30, 0},  {-30, 1},  {-60, 2},  // what is left over adds up
      {-30, 0},  {120, -3},            // a part left over down is dropped when the wheel turns up
      {40, -1},  {40, -1},  {40, -1},  //
      {-120, 3},
  };
  WheelSteps wheel;
  for (const Turn& t : turns) EXPECT_EQ(wheel.rowsFor(t.delta, 3), t.rows) << t.delta;
  EXPECT_EQ(wheel.rowsFor(120, 0), 0) << "no rows a notch: no scrolling";
}

TEST(EditRulesTest, AThumbPositionIsTheBarsWhenTheyAgreeAndTheMessagesOtherwise) {
  EXPECT_EQ(thumbPosition(9, std::nullopt), 9);
  EXPECT_EQ(thumbPosition(9, 0), 9) << "a program sent the position: the bar is not tracking";
  EXPECT_EQ(thumbPosition(70000 & 0xFFFF, 70000), 70000) << "a long log's bar has 32 bits";
}

TEST(EditRulesTest, TheLimitNeverKeepsHalfAPairAndIgnoresAProgramsWholeText) {
  InputBox box;
  box.setFont(testing::fixedAdvances());
  box.setLimit(2);
  box.insert(u"a\U0001F600");  // room for the a and half the pair: the a alone
  EXPECT_EQ(show(box.text()), show(u"a"));
  box.setTextByProgram(u"abcdef");  // WM_SETTEXT is the program's, not the user's
  EXPECT_EQ(show(box.text()), show(u"abcdef"));
  box.selectAll();
  box.insert(u"xyz");  // typing over a selection frees its room
  EXPECT_EQ(show(box.text()), show(u"xy"));
  EXPECT_TRUE(box.modified());
}

TEST(EditRulesTest, OddArgumentsAnswerSafely) {
  ResultsBox results;
  results.setFont(testing::fixedAdvances(), testing::kRowHeight);
  results.setViewport(400, 100);
  results.setText(u"中:5448 \r\n");
  InputBox input;
  input.setFont(testing::fixedAdvances());
  for (Editor* box : {static_cast<Editor*>(&results), static_cast<Editor*>(&input)}) {
    EXPECT_EQ(answer(*box, {.message = Message::GetLine, .first = -5, .count = 10}).value, 0);
    EXPECT_EQ(answer(*box, {.message = Message::GetLine, .first = 99, .count = 10}).value, 0);
    EXPECT_EQ(answer(*box, {.message = Message::GetLine, .first = 0, .count = 0}).value, 0);
    EXPECT_EQ(answer(*box, {.message = Message::PositionFromChar, .first = -1}).value, -1);
    EXPECT_EQ(answer(*box, {.message = Message::LineLength, .first = 1 << 30}).value,
              static_cast<long>(box->lineLength(box->lineCount() - 1)));
    EXPECT_EQ(answer(*box, {.message = Message::LineIndex, .first = 1 << 30}).value, -1);
    answer(*box, {.message = Message::VerticalScroll,
                  .first = static_cast<long>(ScrollRequest::Thumb),
                  .second = 0xFFFF});
    EXPECT_EQ(answer(*box, {.message = Message::Scroll, .first = 1234}).value, 0);
    answer(*box, {.message = Message::Character, .first = 0xFFFF});
  }
  EXPECT_EQ(show(results.text()), show(u"中:5448 \r\n")) << "nothing typed into Text2";
  EXPECT_EQ(show(input.text()), show(u"\uFFFF"));
}

}  // namespace
}  // namespace velorin::box
