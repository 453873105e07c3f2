// The log behind the results box: its text however it was built, its rows in order, and a
// log of millions of units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fixed_advances.h"
#include "tests/support/show_text.h"
#include "window/box/results_box.h"

namespace velorin::box {
namespace {

using testing::show;

// The steps that built a text, each put in front of what was there ("=" sets the text).
using Steps = std::vector<std::u16string>;

std::u16string expectedText(const Steps& steps) {
  std::u16string text;
  for (const std::u16string& step : steps) {
    text = step.starts_with(u'=') ? step.substr(1) : step + text;
  }
  return text;
}

void build(ResultsBox& box, const Steps& steps) {
  for (const std::u16string& step : steps) {
    if (step.starts_with(u'=')) {
      box.setText(std::u16string_view(step).substr(1));
    } else {
      box.prepend(step);
    }
  }
}

// Rows in order make up the text: each row is the next piece, and only a line break lies
// between a line's last row and the next row.
void expectRowsMakeUpTheText(const ResultsBox& box, const std::u16string& all) {
  std::size_t expectedStart = 0;
  ASSERT_GE(box.rowCount(), 1u);
  for (std::size_t r = 0; r < box.rowCount(); ++r) {
    const ResultLog::Row row = box.row(r);
    ASSERT_EQ(row.start, expectedStart) << "row " << r;
    ASSERT_EQ(show(row.text), show(all.substr(row.start, row.text.size()))) << "row " << r;
    ASSERT_TRUE(!row.text.empty() || row.endsLine) << "row " << r;
    ASSERT_EQ(box.rowOf(row.start), r);
    expectedStart = row.start + row.text.size();
    if (row.endsLine) {
      if (all.compare(expectedStart, 2, u"\r\n") == 0) {
        expectedStart += 2;
      } else if (expectedStart < all.size() && all[expectedStart] == u'\n') {
        expectedStart += 1;
      }
    }
  }
  EXPECT_EQ(expectedStart, all.size());
}

struct BuildCase {
  const char* name;
  Steps steps;
};

const BuildCase kBuilds[] = {
    {"empty", {}},
    {"result lines", {u"中:5448 国:2590 \r\n", u"啊:1601 \r\n"}},
    {"into an unbroken top", {u"=a\r\nb", u"p\r\nq", u"x"}},
    {"lone LF and CR", {u"=a\rb\nc", u"\n", u"d\r"}},
    {"CR LF split over two steps", {u"=\nz", u"y\r"}},
    {"set after prepends", {u"a\r\n", u"b\r\n", u"=c\r\n", u"d\r\n"}},
    {"surrogate pair", {u"\U00020000:0000 \r\n", u"中\r\n"}},
    {"short lines and an empty one", {u"=中:5448 \r\n\r\nab\ncd"}},
    {"hanzi without spaces",
     {u"=国国国国国国国国国国国国国国国国国国国国国国国国国国国国国国\r\n"}},
    {"wrapped entries",
     {u"中:5448 国:2590 中:5448 国:2590 中:5448 \r\n", u"国国国国国国国国国国国国\r\n"}},
};

TEST(ResultLog, TextSurvivesEveryWayOfBuildingIt) {
  for (const BuildCase& c : kBuilds) {
    SCOPED_TRACE(c.name);
    ResultsBox box;
    box.setFont(testing::fixedAdvances(), testing::kRowHeight);
    box.setViewport(60, 30);
    build(box, c.steps);
    const std::u16string text = expectedText(c.steps);
    ASSERT_EQ(show(box.text()), show(text));
    // Every piece of it, as a selection would copy it, reaching past the end too.
    for (std::size_t start = 0; start <= text.size(); ++start) {
      for (std::size_t length = 0; start + length <= text.size() + 1; ++length) {
        box.setSelection(start, length);
        ASSERT_EQ(show(box.selectedText()), show(text.substr(start, length)))
            << "from " << start << ", " << length << " units";
      }
    }
    expectRowsMakeUpTheText(box, text);
  }
}

TEST(ResultLog, RowsFollowANewWidthAndANewFont) {
  ResultsBox box;
  box.setFont(testing::fixedAdvances(), testing::kRowHeight);
  box.setViewport(60, 30);
  const std::u16string line = u"中:5448 国:2590 啊:1601 \r\n";
  box.setText(line);
  EXPECT_EQ(box.rowCount(), 4u);  // three entries, and the empty row after the break
  box.setViewport(400, 30);
  EXPECT_EQ(box.rowCount(), 2u);
  box.setFont([](std::u16string_view) { return 80.0; }, 20);
  EXPECT_GT(box.rowCount(), 4u);
  expectRowsMakeUpTheText(box, line);
  // Narrower than any character: one a row, the spaces hanging after them.
  box.setViewport(1, 30);
  EXPECT_EQ(box.rowCount(), 19u);
  expectRowsMakeUpTheText(box, line);
}

// A session's worth of queries: 5 M units, each line wrapped, and the log still answers
// about any offset.
TEST(ResultLog, HoldsMillionsOfUnits) {
  ResultsBox box;
  box.setFont(testing::fixedAdvances(), testing::kRowHeight);
  box.setViewport(300, 200);
  std::u16string line;
  for (int i = 0; i < 700; ++i) line += u"国:2590 ";
  line += u"\r\n";
  const std::size_t lines = 5'000'000 / line.size() + 1;
  for (std::size_t i = 0; i < lines; ++i) box.prepend(line);
  box.prepend(u"啊:1601 \r\n");
  ASSERT_EQ(box.size(), lines * line.size() + 9);
  EXPECT_EQ(show(box.text(0, 12)), show(u"啊:1601 \r\n国:2"));
  const std::size_t middle = 9 + (lines / 2) * line.size();
  EXPECT_EQ(show(box.text(middle - 3, 6)), show(u" \r\n国:2"));
  const std::size_t row = box.rowOf(middle);
  EXPECT_EQ(box.row(row).start, middle);
  EXPECT_EQ(box.rowCount(), 2 + lines * (box.rowOf(9 + line.size()) - box.rowOf(9)));
  box.move(ResultsBox::Move::Bottom, false);
  EXPECT_EQ(box.caret(), box.size());
  EXPECT_EQ(box.firstVisibleRow(), box.lastFirstRow());
}

}  // namespace
}  // namespace velorin::box
