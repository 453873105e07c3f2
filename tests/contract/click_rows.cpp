// Clicks in both boxes: the caret where the button goes down, Shift to extend, a drag, and the
// units a double and a triple click take (a word or the line in Text1, an entry or the line
// with its break in Text2).
#include "click_rows.h"

#include "row_words.h"
#include "texts.h"

namespace velorin::contract {

namespace {

// Two ideographs, a space, a run of letters, a run of spaces, a letter.
constexpr std::u16string_view kRuns = u"中国 ab  c";

// One line, whose entries are each wider than a box two and a half ideographs wide.
constexpr std::u16string_view kNarrowLine = u"中:5448 国:2590 \r\n";

// A double click on the character at `at` of kRuns in Text1 selects [from, to).
Case doubleClickInRuns(const char* name, std::size_t at, std::size_t from, std::size_t to) {
  return {name, Which::Text1, kRuns, {Click{{at, At::Part::On}, 2}}, {kRuns, from, to}};
}

}  // namespace

std::vector<Case> clickRows() {
  using namespace rows;  // NOLINT(google-build-using-namespace)
  return {
      {"AClickPlacesTheCaretInText1", Which::Text1, u"ab cd ef", {Click{{2}}}, {u"ab cd ef", 2, 2}},
      // Dragged leftwards: the anchor stays where the button went down, the caret at the left.
      {"ADragLeftwardsSelectsWithTheCaretAtTheLeftInText1",
       Which::Text1,
       u"ab cd ef",
       {Drag{{6}, {1}}},
       {u"ab cd ef", 6, 1}},
      {"ADoubleClickSelectsTheWordInText1",
       Which::Text1,
       u"中国 abc",
       {Click{{4, Part::On}, 2}},
       {u"中国 abc", 3, 6}},
      {"ADoubleClickSelectsAWordBetweenSpacesInText1",
       Which::Text1,
       u"ab cd ef",
       {Click{{4}, 2}},
       {u"ab cd ef", 3, 5}},
      // Each ideograph is a word of its own; a run of letters or of spaces is one.
      doubleClickInRuns("ADoubleClickSelectsOneIdeographInText1", 0, 0, 1),
      doubleClickInRuns("ADoubleClickSelectsTheNextIdeographAloneInText1", 1, 1, 2),
      doubleClickInRuns("ADoubleClickOnASpaceSelectsItInText1", 2, 2, 3),
      doubleClickInRuns("ADoubleClickSelectsARunOfLettersInText1", 3, 3, 5),
      doubleClickInRuns("ADoubleClickSelectsARunOfSpacesInText1", 5, 5, 7),
      doubleClickInRuns("ADoubleClickSelectsTheLastLetterInText1", 7, 7, 8),
      // The first word, whole, up to the space and no further.
      {"ADoubleClickOnTheFirstWordSelectsItInText1",
       Which::Text1,
       u"ab 中国",
       {Click{{0, Part::On}, 2}},
       {u"ab 中国", 0, 2}},
      {"ATripleClickSelectsAllOfText1",
       Which::Text1,
       u"中国 abc",
       {Click{{4, Part::On}, 3}},
       {u"中国 abc", 0, 6}},
      {"ShiftClickExtendsTheSelectionInText1",
       Which::Text1,
       u"中国 abc",
       {Click{{1}}, Click{{5}, 1, true}},
       {u"中国 abc", 1, 5}},

      // Text2: a click at the start of a row puts the caret there, even after a line break.
      {"AClickPlacesTheCaretInText2",
       Which::Text2,
       kLog,
       {Click{{2}}, Click{{16}}},
       {kLog, 16, 16}},
      {"ShiftClickExtendsTheSelectionInText2",
       Which::Text2,
       kLog,
       {Click{{2}}, Click{{19}, 1, true}},
       {kLog, 2, 19}},
      // Right of a row's last character: to the row's end, before its line break.
      {"ShiftClickRightOfARowSelectsToItsEndInText2",
       Which::Text2,
       kLog,
       {Click{{16}}, Click{{16, Part::RightOfRow}, 1, true}},
       {kLog, 16, 23}},
      {"ADragSelectsFromThePressToTheReleaseInText2",
       Which::Text2,
       kLog,
       {Drag{{8}, {12}}},
       {kLog, 8, 12}},
      {"ADoubleClickSelectsTheEntryInText2",
       Which::Text2,
       kLog,
       {Click{{9, Part::On}, 2}},
       {kLog, 7, 13}},
      // In a box too narrow for an entry, the entry spans rows and is still taken whole.
      {"ADoubleClickTakesAnEntryThatSpansRowsWholeInText2",
       Which::Text2,
       kNarrowLine,
       {Click{{1, Part::On}, 2}},
       {kNarrowLine, 0, 6, std::nullopt, 1},
       std::nullopt,
       2,
       3},
      // The entry without its space is what the clipboard gets.
      {"ADoubleClickedEntryIsWhatCtrlInsertCopies",
       Which::Text2,
       kLog,
       {Click{{1, Part::On}, 2}, key(Key::Insert, kControl)},
       {kLog, 0, 6, u"中:5448"}},
      {"ATripleClickSelectsTheLineInText2",
       Which::Text2,
       kLog,
       {Click{{9, Part::On}, 3}},
       {kLog, 0, 16}},
  };
}

}  // namespace velorin::contract
