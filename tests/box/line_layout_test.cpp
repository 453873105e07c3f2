// Text1's line laid out in pieces: lone ideographs by their advances, everything else in runs
// the text engine shapes once; a line that begins right to left laid out from the right.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/fixed_advances.h"
#include "tests/support/reordered_run.h"
#include "window/box/host.h"
#include "window/box/input_box.h"
#include "window/box/line_pieces.h"
#include "window/box/text_units.h"

namespace velorin::box {
namespace {

using testing::kNarrow;
using testing::ReorderedRun;

// An engine that lays each character of a run side by side, 6 pixels each (right to left in
// a right-to-left line), and counts what it is asked to shape.
class CountingRun : public ShapedRun {
 public:
  CountingRun(std::size_t units, bool rightToLeft) : units_(units), rtl_(rightToLeft) {}
  double width() const override { return kNarrow * static_cast<double>(units_); }
  double caretX(std::size_t offset) const override {
    const double x = kNarrow * static_cast<double>(offset);
    return rtl_ ? width() - x : x;
  }
  std::size_t offsetAt(double x) const override {
    const auto at = static_cast<std::size_t>(std::max(0.0, x / kNarrow + 0.5));
    const std::size_t offset = std::min(at, units_);
    return rtl_ ? units_ - offset : offset;
  }
  Span characterSpan(std::size_t from, std::size_t to) const override {
    const double a = caretX(from);
    const double b = caretX(to);
    return {std::min(a, b), std::abs(b - a)};
  }

 private:
  std::size_t units_;
  bool rtl_;
};

struct Engine {
  std::vector<std::u16string> shaped;

  AdvanceCache::Measure measure() {
    AdvanceCache::Measure measure = testing::fixedAdvances();
    measure.engine.shape = [this](std::u16string_view text, Direction line) {
      shaped.emplace_back(text);
      return std::make_shared<const CountingRun>(text.size(), line == Direction::RightToLeft);
    };
    return measure;
  }
};

TEST(LineLayoutTest, IdeographsNeverReachTheEngineAndAnEditReshapesOnlyItsRun) {
  Engine engine;
  InputBox box;
  box.setFont(engine.measure());
  box.setViewportWidth(400);
  box.setText(std::u16string(5000, u'中') + u"hello world 中");
  ASSERT_EQ(box.caret(), 5013u);
  std::sort(engine.shaped.begin(), engine.shaped.end());
  EXPECT_EQ(engine.shaped, (std::vector<std::u16string>{u"hello ", u"world "}))
      << "a run ends after a space that follows a letter, and at an ideograph";
  engine.shaped.clear();
  box.setSelection(4990, 0);  // among the ideographs, beside the runs on screen
  box.insert(u"国");
  EXPECT_TRUE(engine.shaped.empty()) << "typing an ideograph shapes nothing";
  box.setSelection(5009, 0);  // "hello wo|rld"
  box.insert(u"X");
  EXPECT_EQ(engine.shaped, (std::vector<std::u16string>{u"woXrld "}));
  engine.shaped.clear();
  box.undo();
  EXPECT_TRUE(engine.shaped.empty()) << "the run as it was is kept";
}

TEST(LineLayoutTest, ARangeDrawnInStretchesGivesEachToScreenReaders) {
  InputBox box;
  AdvanceCache::Measure measure = testing::fixedAdvances();
  measure.engine.shape = [](std::u16string_view text, Direction) {
    return std::make_shared<const ReorderedRun>(text);
  };
  box.setFont(measure);
  box.setViewportWidth(400);
  box.setText(u"abc שלום def");  // runs "abc " and "שלום def", the Hebrew drawn 4-7 reversed
  const InputBoxUnits units(box);
  // "c ש": c at 12-18, the space at 18-24, ש (offset 4) drawn last of its word, at 42-48.
  EXPECT_EQ(units.pieces({2, 5}), (std::vector<RowPiece>{{0, 12, 12}, {0, 42, 6}}));
  EXPECT_EQ(units.pieces({4, 8}), (std::vector<RowPiece>{{0, 24, 24}})) << "the word whole";
  EXPECT_DOUBLE_EQ(*box.xOf(4), 42);
  EXPECT_EQ(box.offsetAt(43), 4u) << "a click on ש goes where it is drawn";
}

TEST(LineLayoutTest, ALongRunIsCutSoThatNoEditReshapesTheWholeLine) {
  Engine engine;
  InputBox box;
  box.setFont(engine.measure());
  box.setViewportWidth(400);
  box.setText(std::u16string(100000, u'x'));
  box.setSelection(50000, 0);
  engine.shaped.clear();
  box.insert(u"y");
  ASSERT_FALSE(engine.shaped.empty());
  for (const std::u16string& run : engine.shaped)
    EXPECT_LE(run.size(), 2 * LinePieces::kLongestRun);
}

// The shaped runs kept are those of late: a session of different texts does not pile them up,
// and the text of a moment ago is not shaped again.
TEST(LineLayoutTest, OnlyTheRunsOfLateAreKept) {
  Engine engine;
  InputBox box;
  box.setFont(engine.measure());
  box.setViewportWidth(400);
  const auto word = [](int i) {  // a different word of four letters for each i
    std::u16string w = u"w";
    for (int n = i; w.size() < 4; n /= 26) w.push_back(static_cast<char16_t>(u'a' + n % 26));
    return w;
  };
  for (int i = 0; i < 1000; ++i) box.setText(word(i));
  engine.shaped.clear();
  box.setText(word(990));
  EXPECT_TRUE(engine.shaped.empty()) << "a run of a moment ago is kept";
  box.setText(word(0));
  EXPECT_EQ(engine.shaped, (std::vector<std::u16string>{word(0)}))
      << "the first is long gone: a thousand texts later";
}

// An engine may put a caret between units the box keeps together: a click there lands on
// the box's own boundary, so that what it selects is whole characters (found by the models'
// fuzzer).
TEST(LineLayoutTest, AClickLandsOnTheBoxsOwnBoundaryWhateverTheEngineSays) {
  Engine engine;
  InputBox box;
  box.setFont(engine.measure());
  box.setViewportWidth(400);
  box.setText(u"ae\u0301b\r\nc");  // runs of one unit each, 6 pixels a unit
  EXPECT_EQ(box.offsetAt(2 * kNarrow + 1), 1u) << "inside e and its mark";
  EXPECT_EQ(box.offsetAt(5 * kNarrow + 1), 4u) << "inside CR LF";
  box.pointerPressed({2 * kNarrow + 1, 5}, false, 1000, 1);
  box.pointerReleased();
  EXPECT_EQ(box.caret(), 1u);
}

// However long a run with no natural end, the piece that holds an offset is the one a walk
// from the start of the line reaches, and no piece is longer than a few tens of units.
TEST(LineLayoutTest, APieceIsTheSameWhetherFoundFromTheStartOrFromWithin) {
  Engine engine;
  const AdvanceCache advances(engine.measure());
  LinePieces pieces;
  pieces.reset(engine.measure().engine);
  std::u16string emoji;
  for (int i = 0; i < 150; ++i) emoji += u"\U0001F600";
  const std::u16string texts[] = {
      std::u16string(1000, u'x'),
      u"x" + emoji,                    // pairs cut across the blocks, never split
      std::u16string(300, u'\u0436'),  // Cyrillic with no space: nothing begins fresh
      std::u16string(200, u'\u0436') + u"a" + std::u16string(200, u'\u0301') + u"b c",
      std::u16string(130, u'x') + u"中" + std::u16string(130, u'y') + u"hello world",
  };
  for (const std::u16string& text : texts) {
    pieces.textChanged();
    for (const Direction line : {Direction::LeftToRight, Direction::RightToLeft}) {
      std::size_t start = 0;
      while (start < text.size()) {
        const LinePieces::Piece piece =
            pieces.from(text, start, line, std::u16string::npos, advances);
        ASSERT_GT(piece.end, start);
        EXPECT_LE(piece.end - start, 2 * LinePieces::kLongestRun + 1) << start;
        EXPECT_FALSE(piece.end < text.size() && utf16::isLowSurrogate(text[piece.end]));
        for (std::size_t offset = start; offset < piece.end; ++offset) {
          pieces.textChanged();  // found afresh, not remembered
          const LinePieces::Piece holding =
              pieces.holding(text, offset, line, std::u16string::npos, advances);
          ASSERT_EQ(holding.start, start) << offset;
          ASSERT_EQ(holding.end, piece.end) << offset;
        }
        start = piece.end;
      }
    }
  }
}

// The platform whose line edit lays a right-to-left line out from the right.
class LinuxHost : public Host {
 public:
  Platform platform() const override { return Platform::Linux; }
};

// What a right-to-left line looks like through the stand-in engine and without one.
class RightToLeftTest : public ::testing::TestWithParam<bool> {
 protected:
  RightToLeftTest() {
    box.setHost(&host);
    box.setFont(GetParam() ? engine.measure() : testing::fixedAdvances());
    box.setViewportWidth(61);
  }
  LinuxHost host;
  Engine engine;
  InputBox box;
};

TEST_P(RightToLeftTest, IsLaidOutFromTheRightAndHitWhereItIsDrawn) {
  box.setText(u"שלום");
  ASSERT_TRUE(box.rightToLeft());
  // The first letter rightmost, the caret at the logical end at the left of the text.
  const double right = 61 - 2;
  EXPECT_DOUBLE_EQ(*box.xOf(0), right - kNarrow);
  EXPECT_DOUBLE_EQ(*box.xOf(3), right - 4 * kNarrow);
  EXPECT_DOUBLE_EQ(box.caretX(), right - 4 * kNarrow);
  for (std::size_t offset = 0; offset < 4; ++offset) {
    const double left = *box.xOf(offset);
    EXPECT_EQ(box.offsetAt(left + 1), offset + 1) << "the left part of letter " << offset;
    EXPECT_EQ(box.offsetAt(left + kNarrow - 1), offset) << "its right part";
  }
  box.setText(u"abc");
  EXPECT_FALSE(box.rightToLeft()) << "a new text decides again";
  EXPECT_DOUBLE_EQ(*box.xOf(0), 0);
}

TEST_P(RightToLeftTest, ALongLineScrollsTowardsTheLeftAndBack) {
  box.setText(std::u16string(40, u'ש'));
  EXPECT_GE(box.caretX(), 0);
  EXPECT_LE(box.caretX(), 61);
  EXPECT_FALSE(box.xOf(0)) << "the start is scrolled out on the right";
  box.move(InputBox::Move::Home, false);
  EXPECT_EQ(box.firstShown(), 0u);
  EXPECT_DOUBLE_EQ(box.caretX(), 61 - 2);
  box.move(InputBox::Move::Left, false);  // logically forward
  EXPECT_EQ(box.caret(), 1u);
  for (const Cell& cell : box.visibleCells()) EXPECT_LE(cell.x + cell.width, 61 - 2);
}

// In a box narrower than one letter, what stands beyond either edge of a right-to-left line
// is no cell: a composition and a long run alike.
TEST_P(RightToLeftTest, OnlyWhatCanShowIsACell) {
  box.setText(u"שלום עולם");
  box.setViewportWidth(1);
  box.setPreedit(u"zh", 2);
  for (const Cell& cell : box.visibleCells()) {
    EXPECT_LT(cell.x, 1);
    EXPECT_GE(cell.x + cell.width, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAnEngine, RightToLeftTest, ::testing::Bool());

TEST(PreeditFormatsTest, AreKeptWithinThePreeditAndDefaultToAnUnderline) {
  InputBox box;
  box.setFont(testing::fixedAdvances());
  box.setPreedit(u"zhongguo", 8);
  ASSERT_EQ(box.preeditFormats().size(), 1u);
  EXPECT_EQ(box.preeditFormats()[0].length, 8u);
  EXPECT_EQ(box.preeditFormats()[0].underline, PreeditFormat::Underline::Solid);
  box.setPreedit(u"zhongguo", 8,
                 {{0, 5, PreeditFormat::Underline::None, true},
                  {5, 99, PreeditFormat::Underline::Dash, false},
                  {40, 2, PreeditFormat::Underline::Dot, false}});
  ASSERT_EQ(box.preeditFormats().size(), 2u) << "a format past the preedit goes";
  EXPECT_TRUE(box.preeditFormats()[0].highlighted);
  EXPECT_EQ(box.preeditFormats()[1].length, 3u) << "cut at the preedit's end";
  box.commit(u"中国");
  EXPECT_TRUE(box.preeditFormats().empty());
  EXPECT_EQ(box.text(), u"中国");
}

}  // namespace
}  // namespace velorin::box
