// The pointer, for both boxes: how many presses count as one double or triple click, and its
// protocol with the host: the ticker while the button is held outside and the speed of its
// scrolling, the capture, the primary selection, the drags after multiple clicks, dragging the
// selection out, and the results box's own changes told.
#include "window/box/pointer.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/box/recording_host.h"
#include "tests/support/fixed_advances.h"
#include "tests/support/show_text.h"
#include "window/box/input_box.h"
#include "window/box/results_box.h"

namespace velorin::box {
namespace {

using testing::kNarrow;
using testing::kRowHeight;
using testing::RecordingHost;
using testing::show;

constexpr double kRowsHigh = 3 * kRowHeight;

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

// Lines of one row each, nine units a line.
std::u16string lines(int count) {
  std::u16string log;
  for (int i = 0; i < count; ++i) log += u"中:5448 \r\n";
  return log;
}

class PointerTest : public ::testing::Test {
 protected:
  PointerTest() {
    results.setFont(testing::fixedAdvances(), kRowHeight);
    results.setViewport(200, kRowsHigh);
    input.setFont(testing::fixedAdvances());
    input.setViewportWidth(400);
  }

  // A press of its own, never counted with the one before as a multiple click.
  long long later() { return time_ += 10000; }

  RecordingHost host;
  ResultsBox results;
  InputBox input;

 private:
  long long time_ = 0;
};

TEST_F(PointerTest, TheTickerRunsOnlyWhileTheButtonIsHeldOutsideTheText) {
  for (const bool released : {true, false}) {
    SCOPED_TRACE(released ? "released" : "capture lost");
    RecordingHost h;
    results.setHost(&h);
    results.setText(lines(40));
    results.pointerPressed({5, 5}, false, later());
    EXPECT_TRUE(h.captured);
    results.pointerMoved({5, 25});
    EXPECT_FALSE(h.ticker) << "inside the text";
    results.pointerMoved({5, -20});
    EXPECT_EQ(h.ticker, kAutoScrollMs);
    results.pointerMoved({5, 15});
    EXPECT_FALSE(h.ticker) << "back inside";
    results.pointerMoved({5, kRowsHigh + 20});
    EXPECT_EQ(h.ticker, kAutoScrollMs);
    EXPECT_EQ(h.tickersStarted, 2);
    if (released) {
      results.pointerReleased();
      EXPECT_FALSE(h.captured);
    } else {
      results.pointerCaptureLost();
    }
    EXPECT_FALSE(h.ticker);
    EXPECT_FALSE(results.dragging());
    const std::size_t first = results.firstVisibleRow();
    results.tick();  // one already on its way
    EXPECT_EQ(results.firstVisibleRow(), first);
    results.setHost(nullptr);
  }
}

TEST_F(PointerTest, AutoScrollGoesFasterFurtherFromTheBoxAndOnlyByTicks) {
  struct Case {
    double distance;
    std::size_t rowsPerTick;
  };
  for (const Case c : {Case{1, 1}, Case{60, 1}, Case{150, 3}, Case{300, 10}}) {
    SCOPED_TRACE(c.distance);
    results.setText(lines(200));
    results.scrollTo(100);
    results.pointerPressed({5, 15}, false, later());
    // Below: the distance from the bottom of the rows in view.
    results.pointerMoved({5, kRowsHigh - 1 + c.distance});
    EXPECT_EQ(results.firstVisibleRow(), 100u) << "a move alone does not scroll";
    results.tick();
    EXPECT_EQ(results.firstVisibleRow(), 100 + c.rowsPerTick);
    // The caret stays with the pointer, in the last row in view.
    EXPECT_EQ(results.rowOf(results.caret()), 100 + c.rowsPerTick + 2);
    results.pointerMoved({5, -c.distance});
    results.tick();
    EXPECT_EQ(results.firstVisibleRow(), 100u);
    EXPECT_EQ(results.rowOf(results.caret()), 100u);
    results.pointerReleased();
  }
}

TEST_F(PointerTest, AutoScrollInTheInputLineGoesByCharacters) {
  input.setText(std::u16string(100, u'a'));
  input.setViewportWidth(61);  // ten characters
  input.move(Move::Home, false);
  input.pointerPressed({1, 1}, false, later());
  input.pointerMoved({61 + 150, 1});
  const std::size_t atTheEdge = input.caret();
  input.tick();
  EXPECT_EQ(input.caret(), atTheEdge + 3);
  EXPECT_EQ(input.anchor(), 0u);
  input.pointerMoved({-150, 1});
  input.tick();
  EXPECT_EQ(input.caret(), input.firstShown());
  input.pointerReleased();
}

TEST_F(PointerTest, ADragsSelectionIsThePrimarySelectionOnceItEnds) {
  input.setHost(&host);
  input.setText(u"hello world");
  input.pointerPressed({1, 1}, false, later());
  input.pointerMoved({5 * kNarrow + 1, 1});
  EXPECT_FALSE(host.primary) << "not while the button is held";
  input.pointerReleased();
  EXPECT_EQ(show(host.primary.value_or(u"(none)")), show(u"hello"));
  // Lost in mid-drag, the selection made so far is offered all the same.
  input.pointerPressed({6 * kNarrow + 1, 1}, false, later());
  input.pointerMoved({11 * kNarrow + 1, 1});
  input.pointerCaptureLost();
  EXPECT_EQ(show(host.primary.value_or(u"(none)")), show(u"world"));
  input.setHost(nullptr);
}

// A word taken by a double click, then the text cut shorter under the held button (a
// program's edit): the drag goes on within the text as it now is.
TEST_F(PointerTest, ADragByWordsKeepsWithinATextShortenedUnderIt) {
  input.setText(u"hello world again");
  const long long at = later();
  input.pointerPressed({13 * kNarrow + 1, 1}, false, at, 2);
  EXPECT_EQ(input.selectionStart(), 12u);
  input.setText(u"hello");
  input.pointerMoved({2 * kNarrow + 1, 1});
  EXPECT_LE(input.anchor(), input.size());
  EXPECT_LE(input.caret(), input.size());
  input.pointerReleased();
  // Where the word was clicked is now inside a letter with its accent: the drag keeps whole
  // characters.
  input.setText(u"hello world again");
  input.pointerPressed({13 * kNarrow + 1, 1}, false, later(), 2);
  input.setText(u"hello worlde\u0301x");
  input.pointerMoved({13 * kNarrow - 1, 1});
  EXPECT_NE(input.anchor(), 12u);
  EXPECT_NE(input.caret(), 12u);
  input.pointerReleased();
}

TEST_F(PointerTest, APressInTheSelectionDragsItOutOfText1AsCopyOrMove) {
  struct Case {
    DropEffect effect;
    std::u16string_view text;
    Selection after;
  };
  for (const Case c :
       {Case{DropEffect::None, u"abc def", {0, 3}}, Case{DropEffect::Copy, u"abc def", {0, 3}},
        Case{DropEffect::Move, u" def", {0, 0}}}) {
    SCOPED_TRACE(static_cast<int>(c.effect));
    RecordingHost h;
    h.dragsOut = true;
    h.effect = c.effect;
    input.setHost(&h);
    input.setText(u"abc def");
    input.select(0, 3);
    input.pointerPressed({kNarrow + 1, 1}, false, later());
    EXPECT_TRUE(h.captured) << "a move outside the box must still reach it";
    input.pointerMoved({kNarrow + 3, 1});
    EXPECT_FALSE(h.dragged) << "closer than the platform's drag distance";
    EXPECT_EQ(input.selectionLength(), 3u);
    // The first move the box hears may be far outside it.
    input.pointerMoved({-300, 1});
    EXPECT_EQ(show(h.dragged.value_or(u"(none)")), show(u"abc"));
    EXPECT_FALSE(h.captured) << "the platform's drag holds the pointer";
    EXPECT_TRUE(h.draggedMayMove);
    EXPECT_EQ(show(input.text()), show(c.text));
    EXPECT_EQ(input.selection(), c.after);
    EXPECT_FALSE(input.dragging());
    input.pointerReleased();  // the platform's drag took the release: nothing more
    EXPECT_EQ(show(input.text()), show(c.text));
    input.setHost(nullptr);
  }
}

TEST_F(PointerTest, TextDraggedWithinText1MovesOrCopiesThere) {
  struct Case {
    const char* name;
    std::size_t from, to;  // the selection dragged
    std::size_t dropAt;
    bool move;
    std::u16string_view text;
    Selection after;
  };
  for (const Case& c : {
           Case{"moved after", 0, 3, 7, true, u" defabc", {4, 7}},
           Case{"moved before", 4, 7, 0, true, u"defabc ", {0, 3}},
           Case{"copied", 0, 3, 7, false, u"abc defabc", {7, 10}},
           Case{"onto itself", 0, 3, 2, true, u"abc def", {0, 3}},
       }) {
    SCOPED_TRACE(c.name);
    RecordingHost h;
    h.dragsOut = true;
    h.whileDragging = [&] {
      const bool took = input.drop(c.dropAt, *h.dragged, c.move);
      h.effect = took ? (c.move ? DropEffect::Move : DropEffect::Copy) : DropEffect::None;
    };
    input.setHost(&h);
    input.setText(u"abc def");
    input.select(c.from, c.to);
    const double on = (static_cast<double>(c.from) + 0.5) * kNarrow;
    input.pointerPressed({on, 1}, false, later());
    input.pointerMoved({on + 20, 1});
    EXPECT_EQ(show(input.text()), show(c.text));
    EXPECT_EQ(input.selection(), c.after);
    input.undo();
    input.undo();
    EXPECT_EQ(show(input.text()), show(u"abc def")) << "undone";
    input.setHost(nullptr);
  }
}

TEST_F(PointerTest, APressInTheSelectionLetGoWithoutADragIsAClick) {
  host.dragsOut = true;
  input.setHost(&host);
  input.setText(u"abc def");
  input.select(0, 3);
  input.pointerPressed({kNarrow + 1, 1}, false, later());
  EXPECT_TRUE(host.captured);
  input.pointerReleased();
  EXPECT_FALSE(host.dragged);
  EXPECT_FALSE(host.captured);
  EXPECT_EQ(input.selection(), (Selection{1, 1}));
  // Where the platform cannot drag, the press starts a selection of its own at once.
  host.dragsOut = false;
  input.select(0, 3);
  input.pointerPressed({kNarrow + 1, 1}, false, later());
  EXPECT_EQ(input.selection(), (Selection{1, 1}));
  input.pointerMoved({30, 1});
  EXPECT_FALSE(host.dragged);
  EXPECT_EQ(input.selection(), (Selection{1, 5}));
  input.pointerReleased();
  input.setHost(nullptr);
}

TEST_F(PointerTest, Text2sSelectionIsDraggedOutAsACopyOnly) {
  host.dragsOut = true;
  host.effect = DropEffect::Move;  // asked for by the target: a read-only box keeps its text
  results.setHost(&host);
  results.setText(u"中:5448 国:2590 \r\n");
  results.select(0, 16);
  results.pointerPressed({15, 5}, false, later());
  results.pointerMoved({60, 40});
  EXPECT_EQ(show(host.dragged.value_or(u"(none)")), show(u"中:5448 国:2590 \n"))
      << "in the clipboard's form";
  EXPECT_FALSE(host.draggedMayMove);
  EXPECT_EQ(show(results.text()), show(u"中:5448 国:2590 \r\n"));
  EXPECT_EQ(results.selection(), (Selection{0, 16}));
  EXPECT_FALSE(results.drop(0, u"x", false)) << "nothing is dropped into it";
  results.setHost(nullptr);
}

TEST_F(PointerTest, TheResultsBoxTellsItsHostOfEveryChangeOfItsText) {
  results.setHost(&host);
  results.setText(u"啊:1601 \r\n");
  results.prepend(u"中:5448 \r\n");
  EXPECT_EQ(show(host.replayed(u"")), show(results.text()));
  results.setText(u"");
  EXPECT_EQ(show(host.replayed(u"")), show(u""));
  const std::size_t told = host.changes.size();
  results.setText(u"");
  EXPECT_EQ(host.changes.size(), told) << "nothing changed, nothing told";
  results.prepend(u"国:2590 \r\n");
  EXPECT_EQ(show(host.replayed(u"")), show(u"国:2590 \r\n"));
  results.setHost(nullptr);
}

}  // namespace
}  // namespace velorin::box
