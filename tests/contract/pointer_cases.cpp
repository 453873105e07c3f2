// The rows of the pointer and the view: drags after multiple clicks, the view of a selection
// that does not fit and of a box that grows, and the menu's states.
#include <string_view>

#include "contract.h"
#include "row_words.h"
#include "texts.h"

namespace velorin::contract {

namespace {

using namespace rows;  // NOLINT(google-build-using-namespace)

// A newest line of thirty ideographs, three rows at ten and a half columns (0-9, 10-19,
// 20-29, the break 30-31), over an older line in row 3.
constexpr std::u16string_view kLongNewest =
    u"中国人民中国人民中国人民中国人民中国人民中国人民中国人民中国\r\n啊:1601 \r\n";
// "hello" 0-4, "world" 6-10, "again" 12-16.
constexpr std::u16string_view kWords = u"hello world again";

}  // namespace

std::vector<Case> pointerCases() {
  return {
      // A selection set by the program that does not fit is shown from its start: the
      // newest line after a query, or on Tab into Text2, from its first row.
      {"AProgramsSelectionTooLongToFitShowsItsStart",
       Which::Text2,
       kLongNewest,
       {Scroll{2}, ProgramSelects{0, 32}},
       {kLongNewest, 0, 32, std::nullopt, std::nullopt, 0},
       std::nullopt,
       10,
       2},

      // Scrolled to its end and then made larger, the box shows no rows past the log.
      {"AGrownBoxScrolledToTheEndEndsAtTheLastRow",
       Which::Text2,
       kTwenty,
       {Press{Key::End, kControl}, Resize{20, 10}},
       {kTwenty, 180, 180, std::nullopt, std::nullopt, 11},
       std::nullopt,
       10,
       3},

      // 全选 is greyed once everything is selected.
      {"SelectAllIsGreyedWhenAllOfText1IsSelected",
       Which::Text1,
       u"中国abc",
       {Press{Key::A, kControl}, MenuGreyed{Command::SelectAll}},
       {u"中国abc", 0, 5}},
      {"SelectAllIsGreyedWhenAllOfText2IsSelected",
       Which::Text2,
       kLog,
       {Menu{Command::SelectAll}, MenuGreyed{Command::SelectAll}},
       {kLog, 0, 25}},

      // After a double click the drag keeps the word and extends by words; a Linux line
      // edit's caret follows the pointer by characters from the word.
      {"ADragAfterADoubleClickExtendsByWordsInText1",
       Which::Text1,
       kWords,
       {Drag{{8, Part::On}, {15, Part::Before}, 2}},
       {kWords, 6, 17},
       std::nullopt,
       0,
       0,
       box::Platform::Windows},
      {"ADragBackAfterADoubleClickKeepsTheWordInText1",
       Which::Text1,
       kWords,
       {Drag{{8, Part::On}, {2, Part::Before}, 2}},
       {kWords, 11, 0},
       std::nullopt,
       0,
       0,
       box::Platform::Windows},
      {"ADragAfterADoubleClickFollowsByCharactersInALinuxLineEdit",
       Which::Text1,
       kWords,
       {Drag{{8, Part::On}, {15, Part::Before}, 2}},
       {kWords, 6, 15},
       std::nullopt,
       0,
       0,
       box::Platform::Linux},
      {"ADragBackAfterADoubleClickKeepsTheWordInALinuxLineEdit",
       Which::Text1,
       kWords,
       {Drag{{8, Part::On}, {2, Part::Before}, 2}},
       {kWords, 11, 2},
       std::nullopt,
       0,
       0,
       box::Platform::Linux},
      {"ADragAfterADoubleClickExtendsByEntriesInText2",
       Which::Text2,
       kLog,
       {Drag{{1, Part::On}, {17, Part::On}, 2}},
       {kLog, 0, 22}},
      {"ADragBackAfterADoubleClickExtendsByEntriesInText2",
       Which::Text2,
       kLog,
       {Drag{{9, Part::On}, {1, Part::On}, 2}},
       {kLog, 13, 0}},
      // Text2's selection dragged into Text1 is copied where it is let go, line break and all,
      // as a paste takes it; the log keeps it.
      {"ASelectionDraggedFromText2IsCopiedIntoText1WhereItFalls",
       Which::Text1,
       u"中国",
       {DragFromText2{u"中:5448 \r\n国:2590 \r\n", 0, 9, {1, Part::Before}}},
       {u"中中:5448 \r\n国", 10, 10}},

      // After a triple click, by whole lines with their breaks.
      {"ADragAfterATripleClickExtendsByLines",
       Which::Text2,
       kTwenty,
       {Drag{{2, Part::On}, {20, Part::On}, 3}},
       {kTwenty, 0, 27},
       std::nullopt,
       10,
       5},
  };
}

}  // namespace velorin::contract
