// The text units a screen reader moves through both boxes by, over the real models with a
// stand-in font of fixed advances: the results box 60 pixels wide and three rows high, the
// input box 200 pixels wide.
#include "window/box/text_units.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/fixed_advances.h"
#include "tests/support/show_text.h"
#include "window/box/input_box.h"
#include "window/box/results_box.h"

namespace velorin::box {

void PrintTo(const TextSpan& span, std::ostream* out) {
  *out << "[" << span.start << ", " << span.end << ")";
}
void PrintTo(const RowPiece& piece, std::ostream* out) {
  *out << "{row " << piece.row << ", x " << piece.x << ", width " << piece.width << "}";
}

namespace {

using testing::kRowHeight;
using testing::show;
using Unit = TextUnit;

// Rows at width 60: "啊:1601 " 0-7 and its break 7-9, "中:5448 " 9-16, "国:2590 " 16-23 and its
// break 23-25, and the empty row at 25.
constexpr std::u16string_view kTwoLines = u"啊:1601 \r\n中:5448 国:2590 \r\n";
// Words by the input line's steps: "ab  " 0-4, "cd" 4-6, 中 6, 国 7.
constexpr std::u16string_view kLine = u"ab  cd中国";

class TextUnitsTest : public ::testing::Test {
 protected:
  TextUnitsTest() {
    results.setFont(testing::fixedAdvances(), kRowHeight);
    results.setViewport(60, 3 * kRowHeight);
    results.setText(kTwoLines);
    input.setFont(testing::fixedAdvances());
    input.setViewportWidth(200);
    input.setText(kLine);
  }

  const TextUnits& of(bool inResults) const {
    return inResults ? static_cast<const TextUnits&>(resultsUnits) : inputUnits;
  }

  ResultsBox results;
  InputBox input;
  ResultsBoxUnits resultsUnits{results};
  InputBoxUnits inputUnits{input};
};

struct AroundCase {
  bool results;  // else the input box
  std::u16string_view text;
  Unit unit;
  std::size_t offset;
  TextSpan span;
};

TEST_F(TextUnitsTest, TheUnitAroundAnOffset) {
  constexpr std::u16string_view kPair = u"\U00020000:0000 \r\n";
  constexpr std::u16string_view kNoBreak = u"中:5448 国:2590";
  for (const AroundCase& c : {
           // one UTF-16 unit, a surrogate pair and CR LF are each one character
           AroundCase{true, kTwoLines, Unit::Character, 0, {0, 1}},
           {true, kTwoLines, Unit::Character, 7, {7, 9}},
           {true, kTwoLines, Unit::Character, 8, {7, 9}},
           {true, kTwoLines, Unit::Character, 25, {25, 25}},
           {true, kPair, Unit::Character, 0, {0, 2}},
           {true, kPair, Unit::Character, 1, {0, 2}},
           {false, u"a\U0001F600", Unit::Character, 2, {1, 3}},
           {false, kLine, Unit::Character, 8, {8, 8}},
           // a word of the results is an entry with its space; the line break one of its own
           {true, kTwoLines, Unit::Word, 0, {0, 7}},
           {true, kTwoLines, Unit::Word, 6, {0, 7}},
           {true, kTwoLines, Unit::Word, 7, {7, 9}},
           {true, kTwoLines, Unit::Word, 20, {16, 23}},
           {true, kTwoLines, Unit::Word, 25, {25, 25}},
           {true, kNoBreak, Unit::Word, 13, {7, 13}},
           // the input line's words are its own word steps; at its end, the last word
           {false, kLine, Unit::Word, 0, {0, 4}},
           {false, kLine, Unit::Word, 3, {0, 4}},
           {false, kLine, Unit::Word, 4, {4, 6}},
           {false, kLine, Unit::Word, 6, {6, 7}},
           {false, kLine, Unit::Word, 8, {7, 8}},
           {false, u"  ab", Unit::Word, 1, {0, 2}},
           // a line is a row as shown, with the line break that ends it
           {true, kTwoLines, Unit::Line, 3, {0, 9}},
           {true, kTwoLines, Unit::Line, 10, {9, 16}},
           {true, kTwoLines, Unit::Line, 16, {16, 25}},
           {true, kTwoLines, Unit::Line, 25, {25, 25}},
           {true, kNoBreak, Unit::Line, 13, {7, 13}},
           {false, kLine, Unit::Line, 5, {0, 8}},
           // a paragraph is a line of the log, over its rows
           {true, kTwoLines, Unit::Paragraph, 0, {0, 9}},
           {true, kTwoLines, Unit::Paragraph, 10, {9, 25}},
           {true, kTwoLines, Unit::Paragraph, 24, {9, 25}},
           // a page is the rows in view, three here; the empty row below them is the next
           {true, kTwoLines, Unit::Page, 12, {0, 25}},
           {true, kTwoLines, Unit::Page, 25, {25, 25}},
           {true, kTwoLines, Unit::Document, 12, {0, 25}},
           {false, kLine, Unit::Document, 0, {0, 8}},
           // empty boxes
           {true, u"", Unit::Character, 0, {0, 0}},
           {true, u"", Unit::Word, 0, {0, 0}},
           {true, u"", Unit::Paragraph, 0, {0, 0}},
           {false, u"", Unit::Word, 0, {0, 0}},
           {false, u"", Unit::Line, 0, {0, 0}},
       }) {
    if (c.results) {
      results.setText(c.text);
    } else {
      input.setText(c.text);
    }
    EXPECT_EQ(of(c.results).around(c.unit, c.offset), c.span)
        << (c.results ? "results " : "input ") << show(c.text) << " unit "
        << static_cast<int>(c.unit) << " at " << c.offset;
  }
}

// Every offset inside one character gives that character whole.
TEST_F(TextUnitsTest, EveryOffsetInsideACharacterGivesItWhole) {
  const std::u16string family = u"\U0001F468\u200D\U0001F469\u200D\U0001F467";
  input.setText(family + u"b");
  for (std::size_t offset = 0; offset < family.size(); ++offset)
    EXPECT_EQ(inputUnits.around(Unit::Character, offset), (TextSpan{0, family.size()})) << offset;
}

// With a text engine that joins a spacing mark to what precedes it (the portable rule does
// not), a word of the input line ends where the box's own Ctrl+Right stops.
TEST_F(TextUnitsTest, AWordEndsOnTheBoxsOwnCharacters) {
  const auto joinsSpacingMarks = [](std::u16string_view text) -> std::size_t {
    std::size_t length = portableClusterLength(text);
    while (length < text.size() && text[length] == u'\u093E') ++length;
    return length;
  };
  AdvanceCache::Measure measure = testing::fixedAdvances();
  measure.clusters = joinsSpacingMarks;
  input.setFont(std::move(measure));
  input.setText(u"中\u093E国");
  input.select(0, 0);
  input.move(Move::WordRight, false);
  EXPECT_EQ(input.caret(), 2u);
  EXPECT_EQ(inputUnits.around(Unit::Word, 0), (TextSpan{0, 2}));
  EXPECT_EQ(inputUnits.around(Unit::Word, 1), (TextSpan{0, 2}));
}

struct MoveCase {
  bool results;
  bool endOnly;  // MoveEndpointByUnit of the end; else Move
  TextSpan from;
  Unit unit;
  int count;
  int moved;
  TextSpan to;
};

TEST_F(TextUnitsTest, MovesByUnitsStopAtTheEndsOfTheText) {
  for (const MoveCase& c : {
           MoveCase{true, false, {0, 0}, Unit::Character, 3, 3, {3, 3}},
           {true, false, {6, 6}, Unit::Character, 2, 2, {9, 9}},
           {true, false, {9, 9}, Unit::Character, -1, -1, {7, 7}},
           {true, false, {0, 0}, Unit::Character, -1, 0, {0, 0}},
           // a caret may come to the empty row at the end; a range with text may not
           {true, false, {0, 0}, Unit::Line, 5, 3, {25, 25}},
           {true, false, {0, 9}, Unit::Line, 5, 2, {16, 25}},
           {true, false, {16, 25}, Unit::Line, -1, -1, {9, 16}},
           {true, false, {20, 20}, Unit::Word, -1, -1, {16, 16}},
           {true, false, {25, 25}, Unit::Paragraph, -1, -1, {9, 9}},
           {true, false, {0, 9}, Unit::Paragraph, 1, 1, {9, 25}},
           {false, false, {0, 0}, Unit::Word, 2, 2, {6, 6}},
           {false, false, {0, 0}, Unit::Word, 10, 4, {8, 8}},
           {false, false, {0, 4}, Unit::Word, 10, 3, {7, 8}},
           {false, false, {8, 8}, Unit::Word, -2, -2, {6, 6}},
           {false, false, {0, 8}, Unit::Line, 1, 0, {0, 8}},
           // one end: the other follows where they would cross
           {true, true, {0, 0}, Unit::Character, 2, 2, {0, 2}},
           {true, true, {9, 16}, Unit::Line, -2, -2, {0, 0}},
           {true, true, {0, 1}, Unit::Document, 5, 1, {0, 25}},
           {false, true, {0, 0}, Unit::Word, 1, 1, {0, 4}},
       }) {
    TextSpan span = c.from;
    const TextUnits& units = of(c.results);
    const int moved = c.endOnly ? moveEndByUnits(units, true, c.unit, c.count, span)
                                : moveByUnits(units, c.unit, c.count, span);
    EXPECT_EQ(moved, c.moved) << "unit " << static_cast<int>(c.unit) << " by " << c.count;
    EXPECT_EQ(span, c.to) << "unit " << static_cast<int>(c.unit) << " by " << c.count;
  }
}

TEST_F(TextUnitsTest, MovingTheStartPastTheEndTakesTheEndAlong) {
  TextSpan span{9, 16};
  EXPECT_EQ(moveEndByUnits(resultsUnits, false, Unit::Line, 1, span), 1);
  EXPECT_EQ(span, (TextSpan{16, 16}));
}

TEST_F(TextUnitsTest, ExpandingGivesTheUnitOfTheStart) {
  EXPECT_EQ(expandToUnit(resultsUnits, Unit::Line, {12, 12}), (TextSpan{9, 16}));
  EXPECT_EQ(expandToUnit(resultsUnits, Unit::Character, {3, 20}), (TextSpan{3, 4}));
  EXPECT_EQ(expandToUnit(resultsUnits, Unit::Paragraph, {25, 25}), (TextSpan{25, 25}));
  EXPECT_EQ(expandToUnit(inputUnits, Unit::Word, {5, 5}), (TextSpan{4, 6}));
}

TEST_F(TextUnitsTest, PiecesAreWhereTheRowsAreDrawn) {
  // "中:5" is 24 pixels wide; the break after a row takes no room.
  EXPECT_EQ(resultsUnits.pieces({0, 9}), (std::vector<RowPiece>{{0, 0, 48}}));
  EXPECT_EQ(resultsUnits.pieces({12, 20}), (std::vector<RowPiece>{{1, 24, 24}, {2, 0, 30}}));
  EXPECT_TRUE(resultsUnits.pieces({12, 12}).empty());
  results.scrollTo(1);
  EXPECT_TRUE(resultsUnits.pieces({0, 9}).empty()) << "scrolled out of view";
  EXPECT_EQ(resultsUnits.pieces({12, 13}), (std::vector<RowPiece>{{0, 24, 6}}));
  // "  cd中" after "ab": 12 to 48.
  EXPECT_EQ(inputUnits.pieces({2, 7}), (std::vector<RowPiece>{{0, 12, 36}}));
}

TEST_F(TextUnitsTest, PointsAndTheRowsInView) {
  EXPECT_EQ(resultsUnits.offsetAt(30, 1), 13u);
  EXPECT_EQ(resultsUnits.offsetAt(0, 7), 25u) << "below the text: its end";
  EXPECT_EQ(inputUnits.offsetAt(12, 0), 2u);
  EXPECT_EQ(resultsUnits.inView(), (TextSpan{0, 25}));
  results.scrollTo(1);
  EXPECT_EQ(resultsUnits.inView(), (TextSpan{9, 25}));
  EXPECT_EQ(resultsUnits.around(Unit::Page, 3), (TextSpan{0, 9})) << "the page above the view";
  EXPECT_EQ(resultsUnits.rowFromTop(3), -1);
  EXPECT_EQ(resultsUnits.rowFromTop(20), 1);
  EXPECT_EQ(resultsUnits.rowsInView(), 3u);
  EXPECT_EQ(inputUnits.inView(), (TextSpan{0, 8}));
  input.setViewportWidth(30);
  input.move(InputBox::Move::End, false);
  const TextSpan shown = inputUnits.inView();
  EXPECT_GT(shown.start, 0u);
  EXPECT_EQ(shown.end, 8u);
}

TEST_F(TextUnitsTest, SelectionAndCaretAreTheModels) {
  results.setSelection(9, 7);
  EXPECT_EQ(resultsUnits.selection(), (TextSpan{9, 16}));
  EXPECT_EQ(resultsUnits.caret(), 16u);
  input.select(6, 2);
  EXPECT_EQ(inputUnits.selection(), (TextSpan{2, 6}));
  EXPECT_EQ(inputUnits.caret(), 2u);
}

TEST(FollowEdit, RangesShiftWithTextPutBeforeThem) {
  EXPECT_EQ(followEdit({0, 9}, 0, 0, 9), (TextSpan{9, 18})) << "a line on top";
  EXPECT_EQ(followEdit({0, 0}, 0, 0, 5), (TextSpan{5, 5}));
  EXPECT_EQ(followEdit({3, 5}, 4, 2, 1), (TextSpan{3, 4})) << "an end inside the change";
  EXPECT_EQ(followEdit({6, 8}, 2, 1, 0), (TextSpan{5, 7}));
  EXPECT_EQ(followEdit({1, 2}, 4, 0, 3), (TextSpan{1, 2})) << "after the range";
}

}  // namespace
}  // namespace velorin::box
