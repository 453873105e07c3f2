// The input line's editing, undo, input method composition and the stretch it shows, with a
// stand-in font of fixed advances in a box 61 pixels wide (60 for text, 1 for the caret).
#include "window/box/input_box.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "tests/support/cluster_cases.h"
#include "tests/support/fixed_advances.h"
#include "tests/support/show_text.h"

namespace velorin::box {
namespace {

using testing::kNarrow;
using testing::kWide;
using testing::show;
using Move = InputBox::Move;
using Erase = InputBox::Erase;

struct Change {
  std::size_t offset;
  std::u16string removed;
  std::u16string inserted;
};

class Recorder : public Host {
 public:
  void textChanged(std::size_t offset, std::u16string_view removed,
                   std::u16string_view inserted) override {
    changes.push_back({offset, std::u16string(removed), std::u16string(inserted)});
  }
  std::vector<Change> changes;
};

class InputBoxTest : public ::testing::Test {
 protected:
  InputBoxTest() {
    box.setFont(testing::fixedAdvances());
    box.setViewportWidth(61);
  }

  std::u16string shown() const {
    std::u16string text;
    for (const Cell& cell : box.visibleCells()) text += cell.text;
    return text;
  }
  std::size_t undoSteps() {
    std::size_t steps = 0;
    for (; box.canUndo(); ++steps) box.undo();
    return steps;
  }

  InputBox box;
};

TEST_F(InputBoxTest, MovesStepOverPairsCollapseSelectionsAndExtendWithShift) {
  struct Case {
    std::size_t anchor;
    std::size_t caret;
    Move move;
    bool extend;
    std::size_t anchorAfter;
    std::size_t caretAfter;
  };
  box.setText(u"ab \U00020000中国 cd");  // a b space pair(3,4) 中5 国6 space c d
  const Case cases[] = {
      {2, 2, Move::Right, false, 3, 3},     {3, 3, Move::Right, false, 5, 5},
      {5, 5, Move::Left, false, 3, 3},      {1, 4, Move::Left, false, 1, 1},
      {1, 4, Move::Right, false, 4, 4},     {4, 1, Move::Right, false, 4, 4},
      {1, 1, Move::Right, true, 1, 2},      {5, 6, Move::Left, true, 5, 5},
      {0, 0, Move::WordRight, false, 3, 3}, {5, 5, Move::WordRight, false, 6, 6},
      {6, 6, Move::WordRight, false, 8, 8}, {8, 8, Move::WordLeft, false, 6, 6},
      {0, 0, Move::End, true, 0, 10},       {7, 7, Move::Home, false, 0, 0},
      {10, 10, Move::Right, false, 10, 10}, {0, 0, Move::Left, false, 0, 0},
  };
  for (const Case& c : cases) {
    box.select(c.anchor, c.caret);
    box.move(c.move, c.extend);
    EXPECT_EQ(box.anchor(), c.anchorAfter) << "from " << c.anchor << "-" << c.caret;
    EXPECT_EQ(box.caret(), c.caretAfter) << "from " << c.anchor << "-" << c.caret;
  }
}

TEST_F(InputBoxTest, SelectionPastTheEndStopsThere) {
  box.setText(u"中国");
  box.setSelection(1, 99);
  EXPECT_EQ(box.selectedText(), u"国");
  box.setSelection(7, 1);
  EXPECT_EQ(box.selectionLength(), 0u);
  EXPECT_EQ(box.caret(), 2u);
}

TEST_F(InputBoxTest, TypingIsOneUndoStepUntilTheCaretMoves) {
  box.setText(u"ab");
  box.selectAll();
  for (char16_t c : std::u16string(u"xyz")) box.insert(std::u16string(1, c));
  EXPECT_EQ(box.text(), u"xyz");
  box.move(Move::Home, false);
  box.insert(u"中");
  EXPECT_EQ(box.text(), u"中xyz");
  box.undo();
  EXPECT_EQ(box.text(), u"xyz");
  EXPECT_EQ(box.caret(), 0u);
  box.undo();  // typing over the selection comes back with the selection
  EXPECT_EQ(box.text(), u"ab");
  EXPECT_EQ(box.selectedText(), u"ab");
  EXPECT_FALSE(box.canUndo());
  box.redo();
  EXPECT_EQ(box.text(), u"xyz");
  EXPECT_EQ(box.caret(), 3u);
  box.redo();
  EXPECT_EQ(box.text(), u"中xyz");
  EXPECT_FALSE(box.canRedo());
  // A new edit after an undo drops what could have been redone.
  box.undo();
  box.insert(u"!");
  EXPECT_FALSE(box.canRedo());
}

TEST_F(InputBoxTest, ErasingRunsJoinAndWordErasesStopAtIdeographs) {
  box.setText(u"hello 中国");
  box.erase(Erase::CharacterBefore);
  box.erase(Erase::WordBefore);
  EXPECT_EQ(box.text(), u"hello ");
  box.erase(Erase::WordBefore);
  EXPECT_EQ(box.text(), u"");
  // A character and two words erased: three steps, each word back selected.
  box.undo();
  EXPECT_EQ(box.text(), u"hello ");
  EXPECT_EQ(box.anchor(), 6u);
  EXPECT_EQ(box.caret(), 0u);
  box.undo();
  EXPECT_EQ(box.text(), u"hello 中");
  EXPECT_EQ(box.selectedText(), u"中");
  box.undo();
  EXPECT_EQ(box.text(), u"hello 中国");
  EXPECT_EQ(box.caret(), 8u);
  EXPECT_EQ(box.selectionLength(), 0u);
  box.select(0, 0);
  box.erase(Erase::CharacterAfter);
  box.erase(Erase::WordAfter);
  EXPECT_EQ(box.text(), u"中国");
  box.erase(Erase::CharacterBefore);  // nothing before the caret: no step
  box.undo();
  EXPECT_EQ(box.text(), u"ello 中国");
  EXPECT_EQ(box.anchor(), 0u);
  EXPECT_EQ(box.caret(), 5u);
  box.undo();
  EXPECT_EQ(box.text(), u"hello 中国");
  EXPECT_FALSE(box.canUndo());
  box.setText(u"a\U00020000");
  box.erase(Erase::CharacterBefore);  // the pair goes as one character
  EXPECT_EQ(box.text(), u"a");
}

TEST_F(InputBoxTest, CaretStepsErasesAndCellsTakeClustersWhole) {
  for (const std::u16string& cluster : testing::kClusters) {
    SCOPED_TRACE(show(cluster));
    const std::u16string text = u"a" + cluster + u"b";
    const std::size_t after = 1 + cluster.size();
    const double width = testing::fixedAdvances().advance(cluster);
    box.setText(text);
    box.select(1, 1);
    box.move(Move::Right, false);
    EXPECT_EQ(box.caret(), after);
    box.move(Move::Left, false);
    EXPECT_EQ(box.caret(), 1u);
    box.move(Move::Right, true);
    EXPECT_EQ(box.selectedText(), cluster);
    EXPECT_EQ(box.offsetAt(kNarrow + width / 2 - 1), 1u);  // no boundary inside it
    EXPECT_EQ(box.offsetAt(kNarrow + width / 2 + 1), after);
    const std::vector<Cell> cells = box.visibleCells();
    ASSERT_EQ(cells.size(), 3u);  // drawn as one run, as wide as the font makes it
    EXPECT_EQ(cells[1].text, cluster);
    EXPECT_DOUBLE_EQ(cells[1].width, width);
    EXPECT_DOUBLE_EQ(cells[2].x, kNarrow + width);
    box.select(1, 1);
    box.erase(Erase::CharacterAfter);  // Delete takes the whole, not the base alone
    EXPECT_EQ(box.text(), u"ab");
    box.setText(text);
    box.select(after, after);
    box.erase(Erase::CharacterBefore);  // and so does Backspace
    EXPECT_EQ(box.text(), u"ab");
  }
}

TEST_F(InputBoxTest, HistoryIsBoundedInStepsAndInText) {
  box.setText(u"");
  for (std::size_t i = 0; i < InputBox::kHistorySteps + 50; ++i) {
    box.selectAll();
    box.insert(u"中国");
  }
  EXPECT_EQ(undoSteps(), InputBox::kHistorySteps);
  // Pastes of a full box each, one after another: only as many as the bound holds stay,
  // and always the newest.
  const std::u16string large(40000, u'中');
  for (int i = 0; i < 20; ++i) {
    box.selectAll();
    box.insert(large);
  }
  const std::size_t steps = undoSteps();
  EXPECT_GE(steps, 1u);
  EXPECT_LE(steps * large.size(), InputBox::kHistoryUnits + 2 * large.size());
  // One paste bigger than the whole bound can still be undone.
  box.setText(u"");
  box.insert(std::u16string(InputBox::kHistoryUnits + 1, u'a'));
  box.undo();
  EXPECT_EQ(box.text(), u"");
}

TEST_F(InputBoxTest, SetTextForgetsTheHistoryAndPutsTheCaretAtTheEnd) {
  box.insert(u"ab");
  box.setText(u"中国");
  EXPECT_FALSE(box.canUndo());
  EXPECT_EQ(box.caret(), 2u);
  EXPECT_EQ(box.selectionLength(), 0u);
}

TEST_F(InputBoxTest, ListenerHearsWhatWasRemovedAndInserted) {
  Recorder recorder;
  box.setHost(&recorder);
  box.setText(u"abc");
  box.setSelection(1, 1);
  box.insert(u"中");
  box.undo();
  box.setHost(nullptr);
  ASSERT_EQ(recorder.changes.size(), 3u);
  EXPECT_EQ(recorder.changes[0].inserted, u"abc");
  EXPECT_EQ(recorder.changes[1].offset, 1u);
  EXPECT_EQ(recorder.changes[1].removed, u"b");
  EXPECT_EQ(recorder.changes[1].inserted, u"中");
  EXPECT_EQ(recorder.changes[2].removed, u"中");
  EXPECT_EQ(recorder.changes[2].inserted, u"b");
}

TEST_F(InputBoxTest, PreeditShowsAtTheCaretAndCommitReplacesTheSelection) {
  box.setText(u"ab");
  box.selectAll();
  box.setPreedit(u"zg", 1);
  EXPECT_EQ(box.text(), u"");  // composing over a selection removes it, as typing does
  EXPECT_EQ(box.preedit(), u"zg");
  EXPECT_EQ(shown(), u"zg");
  EXPECT_TRUE(box.visibleCells()[0].preedit);
  EXPECT_DOUBLE_EQ(box.caretX(), kNarrow);
  box.commit(u"中国");
  EXPECT_EQ(box.text(), u"中国");
  EXPECT_EQ(box.preedit(), u"");
  EXPECT_EQ(box.caret(), 2u);
  box.undo();  // back to before the composition
  EXPECT_EQ(box.text(), u"ab");

  // An input method may replace what stands before the caret.
  box.setText(u"xzhong");
  box.commit(u"中", -5, 5);
  EXPECT_EQ(box.text(), u"x中");
  EXPECT_EQ(box.caret(), 2u);
  // An empty commit only ends the composition.
  box.setPreedit(u"g", 1);
  box.commit(u"");
  EXPECT_EQ(box.text(), u"x中");
  EXPECT_EQ(shown(), u"x中");
}

// What an input method names may lie partly or wholly outside the text: only the part that
// lies in it gives way, and a clamp never widens the stretch.
TEST_F(InputBoxTest, ACommitReplacesOnlyWhatItNamesInTheText) {
  struct Case {
    const char* name;
    long from;  // relative to the caret, which stands after "ab"
    std::size_t length;
    std::u16string_view after;
  };
  const Case cases[] = {
      {"all before the text", -5, 3, u"Xab中国"},
      {"its end at the start", -4, 2, u"Xab中国"},
      {"across the start", -3, 2, u"Xb中国"},
      {"inside", -1, 2, u"aX国"},
      {"across the end", 1, 99, u"ab中X"},
      {"past the end", 5, 2, u"ab中国X"},
      {"of any length", -2, static_cast<std::size_t>(-1), u"X"},
  };
  for (const Case& c : cases) {
    box.setText(u"ab中国");
    box.select(2, 2);
    box.commit(u"X", c.from, c.length);
    EXPECT_EQ(show(box.text()), show(c.after)) << c.name;
  }
}

// A replacement that changes nothing leaves nothing to undo.
TEST_F(InputBoxTest, AnEmptyReplacementIsNoUndoStep) {
  box.setText(u"");
  box.replace(0, 0, u"");
  EXPECT_FALSE(box.canUndo());
  box.setText(u"中国");
  box.replace(1, 0, u"");
  box.insert(u"");
  box.insertStep(u"");
  EXPECT_EQ(box.text(), u"中国");
  EXPECT_FALSE(box.canUndo());
  EXPECT_FALSE(box.canRun(Command::Undo));
}

// A paste larger than the whole bound stays undoable, and so does what it replaced.
TEST_F(InputBoxTest, TheTextBeforeALargePasteCanComeBack) {
  for (const std::size_t size : {std::size_t{300000}, InputBox::kHistoryUnits * 3}) {
    box.setText(u"原文");
    box.selectAll();
    box.insertStep(std::u16string(size, u'中'));
    box.insert(u"x");
    box.undo();
    EXPECT_EQ(box.size(), size);
    box.undo();
    EXPECT_EQ(show(box.text()), show(u"原文")) << size;
    EXPECT_EQ(box.selectedText(), u"原文");
    box.redo();
    box.redo();
    EXPECT_EQ(box.size(), size + 1);
  }
}

// A letter typed before a combining mark makes one character with it.
TEST_F(InputBoxTest, TheCaretNeverStaysInsideTheCharacterAnEditMakes) {
  box.setText(u"\u0301x");
  box.move(Move::Home, false);
  box.insert(u"e");
  EXPECT_EQ(box.caret(), 2u);
  // A composition there is drawn, and the caret's x counts the whole character once.
  box.setPreedit(u"zh", 2);
  bool drawn = false;
  for (const Cell& cell : box.visibleCells()) drawn = drawn || cell.preedit;
  EXPECT_TRUE(drawn);
  EXPECT_DOUBLE_EQ(box.caretX(), 3 * kNarrow);
}

// Redone, an edit leaves the caret where it first did, after the whole character it made;
// an undo after another edit there then brings back a caret on a boundary (found by the
// models' fuzzer).
TEST_F(InputBoxTest, ARedoneEditLeavesTheCaretAfterTheCharacterItMade) {
  for (const std::u16string_view typed : {u"e", u"\xD800"}) {
    box.setText(u"\u0301x");
    box.move(Move::Home, false);
    box.insert(typed);
    ASSERT_EQ(box.caret(), 2u);
    box.undo();
    box.redo();
    EXPECT_EQ(box.caret(), 2u) << show(typed);
    box.insert(u"中");
    box.undo();
    EXPECT_EQ(box.caret(), 2u) << show(typed);
  }
}

// During a composition, the characters after the caret are drawn after it; one pushed past
// the right edge is out of sight, not a cell there.
TEST_F(InputBoxTest, TheTextAfterACompositionIsWhereItIsDrawn) {
  box.setText(u"ab");
  box.select(1, 1);
  box.setPreedit(u"zh", 2);
  EXPECT_EQ(box.xOf(1), 3 * kNarrow);
  EXPECT_EQ(box.xOf(0), 0);
  box.setPreedit(u"zhongguozhongguo", 16);  // fills the box
  // What still shows of "b" stands after the whole composition, where xOf says it is.
  double preeditEnd = 0;
  std::optional<double> drawnAt;
  for (const Cell& cell : box.visibleCells()) {
    EXPECT_LT(cell.x, box.viewportWidth());
    if (cell.preedit) preeditEnd = std::max(preeditEnd, cell.x + cell.width);
    if (!cell.preedit && cell.text == u"b") drawnAt = cell.x;
  }
  if (drawnAt) {
    EXPECT_GE(*drawnAt, preeditEnd);
  }
  EXPECT_EQ(box.xOf(1), drawnAt);
}

TEST_F(InputBoxTest, ShowsOnlyTheStretchAroundTheCaret) {
  const std::u16string full(32766, u'中');
  box.setText(full);  // the caret at the end, the end in sight
  EXPECT_EQ(shown(), u"中中中中中");
  EXPECT_EQ(box.firstShown(), full.size() - 5);
  EXPECT_DOUBLE_EQ(box.caretX(), 5 * kWide);
  box.move(Move::Home, false);
  EXPECT_EQ(box.firstShown(), 0u);
  EXPECT_LE(box.visibleCells().size(), 6u);  // up to the edge, and the one it cuts
  EXPECT_FALSE(box.xOf(100).has_value());
  box.move(Move::Right, false);
  EXPECT_EQ(box.firstShown(), 0u);  // the caret still in sight: no scrolling
  box.select(10, 10);
  EXPECT_EQ(box.firstShown(), 5u);  // just enough to show it at the right edge
  box.select(3, 3);
  EXPECT_EQ(box.firstShown(), 3u);  // and at the left edge
  EXPECT_EQ(box.xOf(4), kWide);
}

TEST_F(InputBoxTest, DeletingAtTheEndBringsTheTextBackIntoTheBox) {
  box.setText(u"abcdefghijklmnop");  // 16 narrow: 10 fit, with the caret
  EXPECT_EQ(shown(), u"ghijklmnop");
  box.erase(Erase::CharacterBefore);
  box.erase(Erase::CharacterBefore);
  EXPECT_EQ(shown(), u"efghijklmn");
  box.setText(u"abc");
  EXPECT_EQ(box.firstShown(), 0u);
}

TEST_F(InputBoxTest, MouseSetsTheCaretAtTheNearestBoundaryAndDragScrolls) {
  box.setText(u"中国人民abcdefgh");
  box.move(Move::Home, false);
  box.pressAt(13, false);  // just past the middle of 国
  EXPECT_EQ(box.caret(), 1u);
  box.pressAt(19, false);
  EXPECT_EQ(box.caret(), 2u);
  box.pressAt(-5, true);
  EXPECT_EQ(box.selectedText(), u"中国");
  box.pressAt(500, false);  // beyond the right edge: the boundary at the edge
  EXPECT_EQ(box.caret(), 6u);
  // Held past the right edge, each tick of the auto-scroll takes a character further.
  box.pointerPressed({0, 1}, false, 0);
  box.pointerMoved({70, 1});
  box.tick();
  box.tick();
  EXPECT_EQ(box.anchor(), 0u);
  EXPECT_EQ(box.caret(), 9u);
  EXPECT_EQ(box.firstShown(), 2u);
  box.pointerMoved({-1, 1});
  EXPECT_EQ(box.caret(), box.firstShown());
  box.pointerReleased();
}

// What a double click takes in a text is the contract's (click_rows.cpp), on every front end;
// here, what no front end can point at: a box without text.
TEST_F(InputBoxTest, DoubleClickInAnEmptyBoxSelectsNothing) {
  box.setText(u"");
  box.selectWordAt(5);
  EXPECT_EQ(box.selectionLength(), 0u);
}

}  // namespace
}  // namespace velorin::box
