// Text2 walked by the keys that move and select: over a line break in one step, along and
// across rows keeping the column, to the ends of a row and of the text.
#include "key_walk_rows.h"

#include <deque>
#include <string>

#include "row_words.h"
#include "texts.h"

namespace velorin::contract {

namespace {

using namespace rows;  // NOLINT(google-build-using-namespace)

struct WalkStep {
  const char* name;
  Press press;
  std::size_t anchor;
  std::size_t caret;
};

}  // namespace

std::vector<Case> keyWalkRows() {
  // Built here, not at load: the table of all rows is made from these at load too.
  // Over kLog: "中:5448 国:2590 " 0-13, its CR LF 14-15; "啊:1601 " 16-22, a CR LF, the end 25.
  const WalkStep walk[] = {
      {"ShiftRight", key(Key::Right, kShift), 0, 1},
      {"ShiftRightAgain", key(Key::Right, kShift), 0, 2},
      {"ShiftEndToTheEndOfTheRow", key(Key::End, kShift), 0, 14},
      {"ShiftRightOverTheLineBreakInOneStep", key(Key::Right, kShift), 0, 16},
      {"ShiftDownARowFurther", key(Key::Down, kShift), 0, 25},
      {"LeftToTheSelectionsStart", key(Key::Left), 0, 0},
      {"Right", key(Key::Right), 1, 1},
      {"DownKeepsTheColumn", key(Key::Down), 17, 17},
      {"End", key(Key::End), 23, 23},
      {"CtrlASelectsEverything", key(Key::A, kControl), 0, 25},
      {"RightToTheSelectionsEnd", key(Key::Right), 25, 25},
      {"UpToTheStartOfTheRowAbove", key(Key::Up), 16, 16},
      {"ShiftLeftOverTheLineBreakInOneStep", key(Key::Left, kShift), 16, 14},
      {"RightToTheSelectionsEndAtTheNextRow", key(Key::Right), 16, 16},
      {"LeftOverTheLineBreakInOneStep", key(Key::Left), 14, 14},
      {"Home", key(Key::Home), 0, 0},
      {"ShiftCtrlEndToTheVeryEnd", key(Key::End, kControlShift), 0, 25},
      {"CtrlHome", key(Key::Home, kControl), 0, 0},
  };
  // The rows keep views of their names: these live as long as the table.
  static std::deque<std::string> names;
  std::vector<Case> rows;
  std::vector<Step> steps;
  for (const WalkStep& step : walk) {
    steps.push_back(step.press);
    const std::string number = std::to_string(steps.size());
    const char* name =
        names
            .emplace_back("Text2KeyWalk" + std::string(2 - number.size(), '0') + number + step.name)
            .c_str();
    rows.push_back({name, Which::Text2, kLog, steps, {kLog, step.anchor, step.caret}});
  }
  return rows;
}

}  // namespace velorin::contract
