// Text2 walked by the keys that move and select: over a line break in one step, along and
// across rows keeping the column, to the ends of a row and of the text; Text1 by undo and redo,
// and by words and characters.
#include "key_walk_rows.h"

#include <deque>
#include <optional>
#include <span>
#include <string>

#include "row_words.h"
#include "texts.h"

namespace velorin::contract {

namespace {

using namespace rows;  // NOLINT(google-build-using-namespace)

struct WalkStep {
  const char* name;
  Step step;
  std::u16string_view text;  // after it
  std::size_t anchor;
  std::size_t caret;
};

// A row for each step of `walk` from `text` in `box`, with every step so far.
void addWalk(std::vector<Case>& rows, const char* walkName, Which box, std::u16string_view text,
             std::span<const WalkStep> walk, std::optional<Platform> only = std::nullopt) {
  // The rows keep views of their names: these live as long as the table.
  static std::deque<std::string> names;
  std::vector<Step> steps;
  for (const WalkStep& step : walk) {
    steps.push_back(step.step);
    const std::string number = std::to_string(steps.size());
    const char* name =
        names.emplace_back(walkName + std::string(2 - number.size(), '0') + number + step.name)
            .c_str();
    rows.push_back(
        {name, box, text, steps, {step.text, step.anchor, step.caret}, std::nullopt, 0, 0, only});
  }
}

}  // namespace

std::vector<Case> keyWalkRows() {
  // Built here, not at load: the table of all rows is made from these at load too.
  // Over kLog: "中:5448 国:2590 " 0-13, its CR LF 14-15; "啊:1601 " 16-22, a CR LF, the end 25.
  const WalkStep text2[] = {
      {"ShiftRight", key(Key::Right, kShift), kLog, 0, 1},
      {"ShiftRightAgain", key(Key::Right, kShift), kLog, 0, 2},
      {"ShiftEndToTheEndOfTheRow", key(Key::End, kShift), kLog, 0, 14},
      {"ShiftRightOverTheLineBreakInOneStep", key(Key::Right, kShift), kLog, 0, 16},
      {"ShiftDownARowFurther", key(Key::Down, kShift), kLog, 0, 25},
      {"LeftToTheSelectionsStart", key(Key::Left), kLog, 0, 0},
      {"Right", key(Key::Right), kLog, 1, 1},
      {"DownKeepsTheColumn", key(Key::Down), kLog, 17, 17},
      {"End", key(Key::End), kLog, 23, 23},
      {"CtrlASelectsEverything", key(Key::A, kControl), kLog, 0, 25},
      {"RightToTheSelectionsEnd", key(Key::Right), kLog, 25, 25},
      {"UpToTheStartOfTheRowAbove", key(Key::Up), kLog, 16, 16},
      {"ShiftLeftOverTheLineBreakInOneStep", key(Key::Left, kShift), kLog, 16, 14},
      {"RightToTheSelectionsEndAtTheNextRow", key(Key::Right), kLog, 16, 16},
      {"LeftOverTheLineBreakInOneStep", key(Key::Left), kLog, 14, 14},
      {"Home", key(Key::Home), kLog, 0, 0},
      {"ShiftCtrlEndToTheVeryEnd", key(Key::End, kControlShift), kLog, 0, 25},
      {"CtrlHome", key(Key::Home, kControl), kLog, 0, 0},
  };
  // Undo and both redo keys in Text1: typing is one step, a deleted selection comes back
  // selected, and redo stops where nothing is left to redo.
  constexpr std::u16string_view kTyped = u"中国 ab";
  const WalkStep text1[] = {
      {"Typing", Type{kTyped}, kTyped, 5, 5},
      {"CtrlASelectsAll", key(Key::A, kControl), kTyped, 0, 5},
      {"DeleteTakesTheSelection", key(Key::Delete), u"", 0, 0},
      {"CtrlZBringsItBackSelected", key(Key::Z, kControl), kTyped, 0, 5},
      {"CtrlYDeletesItAgain", key(Key::Y, kControl), u"", 0, 0},
      {"CtrlShiftZHasNothingMoreToRedo", key(Key::Z, kControlShift), u"", 0, 0},
      {"CtrlZOnceMore", key(Key::Z, kControl), kTyped, 0, 5},
      {"CtrlZTakesBackTheTypingInOneStep", key(Key::Z, kControl), u"", 0, 0},
      {"CtrlShiftZRedoesTheTyping", key(Key::Z, kControlShift), kTyped, 5, 5},
      {"CtrlYRedoesTheDeletion", key(Key::Y, kControl), u"", 0, 0},
  };
  // Text1 by words and characters: the steps every platform takes alike.
  constexpr std::u16string_view kHello = u"hello world";
  const WalkStep words[] = {
      {"Typing", Type{kHello}, kHello, 11, 11},
      {"CtrlLeftToTheWordsStart", key(Key::Left, kControl), kHello, 6, 6},
      {"ShiftEndSelectsTheWord", key(Key::End, kShift), kHello, 6, 11},
      {"BackspaceErasesTheSelection", key(Key::Backspace), u"hello ", 6, 6},
  };
  // And as a Windows edit box takes them, where Ctrl+Right goes to the next word's start and
  // Ctrl+Backspace and Ctrl+Delete erase by words; the caret starts at the end.
  constexpr std::u16string_view kWords = u"ab cd ef";
  const WalkStep windowsWords[] = {
      {"CtrlLeft", key(Key::Left, kControl), kWords, 6, 6},
      {"CtrlLeftAgain", key(Key::Left, kControl), kWords, 3, 3},
      {"CtrlShiftRightToTheNextWordsStart", key(Key::Right, kControlShift), kWords, 3, 6},
      {"ShiftLeft", key(Key::Left, kShift), kWords, 3, 5},
      {"LeftCollapses", key(Key::Left), kWords, 3, 3},
      {"Home", key(Key::Home), kWords, 0, 0},
      {"ShiftEnd", key(Key::End, kShift), kWords, 0, 8},
      {"RightCollapses", key(Key::Right), kWords, 8, 8},
      {"CtrlBackspaceErasesAWord", key(Key::Backspace, kControl), u"ab cd ", 6, 6},
      {"Backspace", key(Key::Backspace), u"ab cd", 5, 5},
      {"Home", key(Key::Home), u"ab cd", 0, 0},
      {"Delete", key(Key::Delete), u"b cd", 0, 0},
      {"CtrlDeleteErasesAWordAndItsSpace", key(Key::Delete, kControl), u"cd", 0, 0},
      {"CtrlA", key(Key::A, kControl), u"cd", 0, 2},
      {"DeleteOnASelection", key(Key::Delete), u"", 0, 0},
  };
  std::vector<Case> rows;
  addWalk(rows, "Text2KeyWalk", Which::Text2, kLog, text2);
  addWalk(rows, "Text1UndoWalk", Which::Text1, u"", text1);
  addWalk(rows, "Text1WordWalk", Which::Text1, u"", words);
  addWalk(rows, "Text1WindowsWordWalk", Which::Text1, kWords, windowsWords, Platform::Windows);
  // Each ideograph is a word of its own.
  rows.push_back({"CtrlLeftStepsOverOneIdeographAtATime",
                  Which::Text1,
                  u"中国人",
                  {key(Key::Left, kControl), key(Key::Left, kControl)},
                  {u"中国人", 1, 1}});
  return rows;
}

}  // namespace velorin::contract
