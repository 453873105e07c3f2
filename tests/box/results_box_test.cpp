// The results box's caret, selection, keys, mouse, hit testing and scrolling, with a stand-in
// font of fixed advances in a box three rows high.
#include "window/box/results_box.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/cluster_cases.h"
#include "tests/support/fixed_advances.h"
#include "tests/support/show_text.h"

namespace velorin::box {
namespace {

using Span = std::pair<std::size_t, std::size_t>;

using testing::kRowHeight;
using testing::show;
using Move = ResultsBox::Move;

// Rows at width 60: "啊:1601 " 0-7 and its break, "中:5448 " 9-16, "国:2590 " 16-23 and its
// break, and the empty row at 25.
constexpr std::u16string_view kTwoLines = u"啊:1601 \r\n中:5448 国:2590 \r\n";

class ResultsBoxTest : public ::testing::Test {
 protected:
  ResultsBoxTest() {
    box.setFont(testing::fixedAdvances(), kRowHeight);
    box.setViewport(60, 3 * kRowHeight);
    box.setText(kTwoLines);
  }

  void fill(int lines) {
    std::u16string log;
    for (int i = 0; i < lines; ++i) log += u"中:5448 \r\n";  // one row each
    box.setText(log);
  }

  void moves(std::initializer_list<std::pair<Move, std::size_t>> steps, bool extend = false) {
    for (const auto& [move, caret] : steps) {
      box.move(move, extend);
      ASSERT_EQ(box.caret(), caret) << "after move " << static_cast<int>(move);
    }
  }

  ResultsBox box;
};

TEST_F(ResultsBoxTest, LeftAndRightStepOverLineBreaksAndSurrogatePairs) {
  box.setSelection(5, 0);
  moves({{Move::Right, 6}, {Move::Right, 7}, {Move::Right, 9}, {Move::Left, 7}});
  box.setText(u"\U00020000:0000 \r\n");
  moves({{Move::Right, 2}, {Move::Left, 0}, {Move::Left, 0}});
  box.move(Move::Bottom, false);
  moves({{Move::Right, 10}, {Move::Left, 8}, {Move::Left, 7}});
}

TEST_F(ResultsBoxTest, LeftRightAndTheMouseStepOverClustersWhole) {
  for (const std::u16string& cluster : testing::kClusters) {
    SCOPED_TRACE(show(cluster));
    box.setText(u"a" + cluster + u":0000 \r\n");
    const std::size_t after = 1 + cluster.size();
    moves({{Move::Right, 1}, {Move::Right, after}, {Move::Left, 1}});
    const double width = box.xOf(after) - box.xOf(1);
    EXPECT_EQ(box.offsetAt(box.xOf(1) + width / 2 - 1, 0), 1u);
    EXPECT_EQ(box.offsetAt(box.xOf(1) + width / 2 + 1, 0), after);
    EXPECT_DOUBLE_EQ(box.characterBox(1)->width, width);
  }
}

TEST_F(ResultsBoxTest, ARowsCellsTileItClusterByClusterAndMarkWhatIsSelected) {
  box.select(11, 19);  // from 5 of 中:5448 into 国:2590 on the next row
  struct Expected {
    std::u16string_view text;
    double x;
    bool selected;
  };
  const auto expectCells = [this](std::size_t row, std::initializer_list<Expected> expected) {
    SCOPED_TRACE(::testing::Message() << "row " << row);
    const std::vector<Cell> cells = box.rowCells(row);
    ASSERT_EQ(cells.size(), expected.size());
    std::size_t k = 0;
    for (const Expected& e : expected) {
      EXPECT_EQ(cells[k].text, e.text) << "cell " << k;
      EXPECT_DOUBLE_EQ(cells[k].x, e.x) << "cell " << k;
      EXPECT_EQ(cells[k].selected, e.selected) << "cell " << k;
      EXPECT_FALSE(cells[k].preedit);
      if (k + 1 < cells.size()) {
        EXPECT_DOUBLE_EQ(cells[k].x + cells[k].width, cells[k + 1].x);
      }
      ++k;
    }
  };
  expectCells(1, {{u"中", 0, false},
                  {u":", 12, false},
                  {u"5", 18, true},
                  {u"4", 24, true},
                  {u"4", 30, true},
                  {u"8", 36, true},
                  {u" ", 42, true}});
  expectCells(2, {{u"国", 0, true},
                  {u":", 12, true},
                  {u"2", 18, true},
                  {u"5", 24, false},
                  {u"9", 30, false},
                  {u"0", 36, false},
                  {u" ", 42, false}});
  expectCells(3, {});  // the empty row after the last break
  box.setText(u"a\U00020000e\u0301\r\n");
  box.selectAll();
  expectCells(0, {{u"a", 0, true}, {u"\U00020000", 6, true}, {u"e\u0301", 18, true}});
}

TEST_F(ResultsBoxTest, UpAndDownKeepTheColumnAcrossShorterRows) {
  box.setSelection(3, 0);  // x 24
  moves({{Move::Down, 12}, {Move::Down, 19}, {Move::Down, 25}, {Move::Up, 19}, {Move::Up, 12}});
  // Any other move forgets the column: now x 30.
  moves({{Move::Right, 13}, {Move::Up, 4}});
  // Up in the first row and Down in the last stay where they are.
  moves({{Move::Up, 4}, {Move::Bottom, 25}, {Move::Down, 25}, {Move::Top, 0}});
}

TEST_F(ResultsBoxTest, HomeEndAndShiftExtend) {
  box.setSelection(3, 0);
  moves({{Move::RowEnd, 7}, {Move::RowStart, 0}});
  moves({{Move::RowEnd, 7}, {Move::Right, 9}}, true);
  EXPECT_EQ(show(box.selectedText()), show(u"啊:1601 \r\n"));
  moves({{Move::Left, 7}}, true);
  EXPECT_EQ(box.anchor(), 0u);
  // Without Shift an arrow ends the selection at its own side.
  box.move(Move::Right, false);
  EXPECT_EQ(box.selectionLength(), 0u);
  EXPECT_EQ(box.caret(), 7u);
  box.selectAll();
  EXPECT_EQ(box.selectionLength(), kTwoLines.size());
  box.move(Move::Left, false);
  EXPECT_EQ(box.caret(), 0u);
  EXPECT_EQ(box.selectionLength(), 0u);
}

TEST_F(ResultsBoxTest, PagesMoveTheCaretAndTheViewByAScreenful) {
  fill(20);  // rows 0-19 and the empty row 20
  box.move(Move::PageDown, false);
  EXPECT_EQ(box.caret(), 27u);
  EXPECT_EQ(box.firstVisibleRow(), 3u);
  box.move(Move::PageDown, true);
  EXPECT_EQ(box.caret(), 54u);
  EXPECT_EQ(box.selectionStart(), 27u);
  box.move(Move::PageUp, false);
  EXPECT_EQ(box.caret(), 27u);
  box.move(Move::Bottom, false);
  EXPECT_EQ(box.firstVisibleRow(), 18u);
  EXPECT_EQ(box.lastFirstRow(), 18u);
  box.move(Move::PageDown, false);
  EXPECT_EQ(box.caret(), box.size());
  EXPECT_EQ(box.firstVisibleRow(), 18u);
}

TEST_F(ResultsBoxTest, TheViewFollowsTheCaretAndTheProgramsSelection) {
  fill(20);
  // Row 11: a selection set by the program is scrolled into view, as an edit box's is.
  box.setSelection(100, 0);
  EXPECT_EQ(box.firstVisibleRow(), 9u);
  box.move(Move::Right, false);
  EXPECT_EQ(box.firstVisibleRow(), 9u);
  // The newest line selected after scrolling away, as the focus handler does: in view again.
  box.scrollTo(12);
  box.setSelection(0, 9);
  EXPECT_EQ(box.firstVisibleRow(), 0u);
  box.setSelection(100, 0);
  box.move(Move::Top, false);
  EXPECT_EQ(box.firstVisibleRow(), 0u);
  box.scrollTo(1000);
  EXPECT_EQ(box.firstVisibleRow(), box.lastFirstRow());
  box.scrollBy(-1000);
  EXPECT_EQ(box.firstVisibleRow(), 0u);
  // New text puts the caret home and the view at the top, as replacing an edit box's does.
  box.scrollTo(5);
  box.setSelection(50, 3);
  box.prepend(u"啊:1601 \r\n");
  EXPECT_EQ(box.firstVisibleRow(), 0u);
  EXPECT_EQ(box.caret(), 0u);
  EXPECT_EQ(box.selectionLength(), 0u);
}

// Another program's EM_LINESCROLL may ask for any count: the ends of a long stay the ends.
TEST_F(ResultsBoxTest, ScrollingByTheExtremesOfALongStopsAtTheEnds) {
  fill(20);
  box.scrollBy(std::numeric_limits<long>::max());
  EXPECT_EQ(box.firstVisibleRow(), box.lastFirstRow());
  box.scrollBy(std::numeric_limits<long>::min());
  EXPECT_EQ(box.firstVisibleRow(), 0u);
}

TEST_F(ResultsBoxTest, PointsMapToTheNearestBoundaryAndBack) {
  struct Hit {
    double x, y;
    std::size_t offset;
  };
  const Hit hits[] = {
      {0, 0, 0},  {5.9, 5, 0},  {6.1, 5, 1}, {14, 5, 1},    {15.1, 5, 2},  {1000, 5, 7},
      {0, 15, 9}, {13, 15, 10}, {0, 25, 16}, {-50, -50, 0}, {0, 1000, 25},  // below the text: the
                                                                            // last row
  };
  for (const Hit& h : hits) {
    EXPECT_EQ(box.offsetAt(h.x, h.y), h.offset) << "at " << h.x << ", " << h.y;
  }
  EXPECT_EQ(box.xOf(10), 12);
  EXPECT_EQ(box.xOf(16), 0);
  const auto first = box.characterBox(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->x, 12);
  EXPECT_EQ(first->width, 6);
  const auto third = box.characterBox(16);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->y, 2 * kRowHeight);
  EXPECT_EQ(third->width, 12);
  box.scrollTo(1);
  EXPECT_FALSE(box.characterBox(1));
  EXPECT_EQ(box.characterBox(16)->y, kRowHeight);
}

TEST_F(ResultsBoxTest, ThePointerSelects) {
  box.pressAt(13, 5, false);
  EXPECT_EQ(box.caret(), 1u);
  box.pressAt(1000, 15, true);
  EXPECT_EQ(show(box.selectedText()), show(u":1601 \r\n中:5448 "));
  box.pressAt(0, 15, false);
  box.dragTo(1000, 25);
  EXPECT_EQ(show(box.selectedText()), show(u"中:5448 国:2590 "));
  EXPECT_EQ(box.selectionInRow(0), Span(0, 0));
  EXPECT_EQ(box.selectionInRow(1), Span(0, 7));
  EXPECT_EQ(box.selectionInRow(2), Span(0, 7));
}

TEST_F(ResultsBoxTest, DraggingPastTheEdgesScrolls) {
  // By the ticks of the auto-scroll, a row a tick close to the box.
  fill(20);
  box.pointerPressed({0, 0}, false, 0);
  box.pointerMoved({0, 3 * kRowHeight + 4});  // below the box
  EXPECT_EQ(box.firstVisibleRow(), 0u) << "a move alone does not scroll";
  box.tick();
  EXPECT_EQ(box.firstVisibleRow(), 1u);
  box.tick();
  EXPECT_EQ(box.firstVisibleRow(), 2u);
  EXPECT_EQ(box.caret(), 4u * 9);  // the last visible row
  EXPECT_EQ(box.anchor(), 0u);
  box.pointerMoved({0, -3});
  box.tick();
  EXPECT_EQ(box.firstVisibleRow(), 1u);
  EXPECT_EQ(box.caret(), 9u);
  box.pointerReleased();
}

class Recorder : public Host {
 public:
  int selections = 0;
  int scrolls = 0;
  void selectionChanged() override { ++selections; }
  void scrolled() override { ++scrolls; }
};

TEST_F(ResultsBoxTest, TellsTheViewWhatChanged) {
  fill(20);
  Recorder recorder;
  box.setHost(&recorder);
  box.move(Move::Down, false);
  EXPECT_EQ(recorder.selections, 1);
  EXPECT_EQ(recorder.scrolls, 0);
  box.move(Move::Bottom, false);
  EXPECT_EQ(recorder.scrolls, 1);
  box.scrollTo(box.firstVisibleRow());  // no change, no news
  EXPECT_EQ(recorder.scrolls, 1);
  box.setHost(nullptr);
}

}  // namespace
}  // namespace velorin::box
