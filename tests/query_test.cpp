/*
 * Drives the form through a window held in memory, by Enter or by a click on Start, and checks
 * what a query leaves behind: results text, selections, caption, focus, messages and running
 * totals. A MemoryForm keeps its text and totals from one query to the next, so the expected
 * values in a test depend on the order of its calls. The short inputs have their results spelled
 * out by hand, while the long and the random ones are checked against referenceQuery.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

#include "results/query.h"
#include "tests/support/memory_window.h"
#include "tests/support/reference_query.h"
#include "tests/support/show_text.h"

namespace velorin {
namespace {

using testing::MemoryForm;
using testing::MemoryWindow;
using testing::show;
using Focus = MemoryWindow::Focus;

constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

#define EXPECT_TEXT(actual, expected) EXPECT_EQ(show(actual), show(expected))

TEST(Query, FirstQueryOfZhongguoFillsResultsCaptionAndSelections) {
  MemoryForm f;
  f.pressEnter(u"中国");
  const auto& text2 = f.window.box(TextBox::Text2);
  const auto& text1 = f.window.box(TextBox::Text1);
  EXPECT_TEXT(text2.text, u"中:5448 国:2590 \r\n");
  EXPECT_TEXT(text2.selected(), u"中:5448 国:2590 \r\n");
  EXPECT_TEXT(f.window.caption(), u"Velorin - 1次, 2个汉字");
  EXPECT_TEXT(text1.selected(), u"中国");
  EXPECT_EQ(f.window.focus(), Focus::Text1);
  EXPECT_EQ(f.form.totals().lngQueryCount, 1);
  EXPECT_EQ(f.form.totals().lngCharCount, 2);
  // An entry here is 7 units (character, colon, four digits, space), so two entries and CR LF make
  // 2 * 7 + 2 = 16.
  EXPECT_EQ(f.form.totals().lngLastLen, 16u);
  EXPECT_TRUE(f.window.messages().empty());
}

TEST(Query, ANewLineGoesOnTopAndTheCountsGoOn) {
  MemoryForm f;
  f.pressEnter(u"中国");
  f.pressEnter(u"啊");
  EXPECT_TEXT(f.window.box(TextBox::Text2).text, u"啊:1601 \r\n中:5448 国:2590 \r\n");
  EXPECT_TEXT(f.window.box(TextBox::Text2).selected(), u"啊:1601 \r\n");
  EXPECT_TEXT(f.window.caption(), u"Velorin - 2次, 3个汉字");
}

TEST(Query, InputWithoutEntriesRewritesTheCaptionOnly) {
  MemoryForm f;
  f.pressEnter(u"abc 123");
  EXPECT_TEXT(f.window.caption(), u"Velorin - 0次, 0个汉字");
  EXPECT_TEXT(f.window.box(TextBox::Text2).text, u"");

  f.pressEnter(u"中国");
  f.pressEnter(u"€ \xD800 x");
  EXPECT_TEXT(f.window.box(TextBox::Text2).text, u"中:5448 国:2590 \r\n");
  EXPECT_TEXT(f.window.box(TextBox::Text2).selected(), u"");
  EXPECT_TEXT(f.window.caption(), u"Velorin - 1次, 2个汉字");
  // The last length drops to 0 although the older line stays in the box: it belongs to the latest
  // query, not to the text shown.
  EXPECT_EQ(f.form.totals().lngLastLen, 0u);
  EXPECT_TEXT(f.window.box(TextBox::Text1).selected(), u"€ \xD800 x");
}

TEST(Query, SpacesOnlyShowTheMessageAndChangeNothingElse) {
  const struct {
    const char* how;
    bool click;
    std::u16string_view selectedAfter;
  } cases[] = {
      // Enter keeps the focus in the box, so the selection Query set stands: every space.
      {"started with Enter", false, u"   "},
      // The focus comes back from the button and the focus handler selects the trimmed text.
      {"started with a click on Start", true, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    MemoryForm f;
    f.window.setAppTitle(u"区位码");
    f.pressEnter(u"中");
    const std::u16string before = f.window.box(TextBox::Text2).text;
    c.click ? f.clickStart(u"   ") : f.pressEnter(u"   ");
    ASSERT_EQ(f.window.messages().size(), 1u);
    EXPECT_TEXT(f.window.messages()[0].prompt, u"请先输入欲查询的汉字。");
    EXPECT_EQ(f.window.messages()[0].flags, 64);
    EXPECT_TEXT(f.window.messages()[0].shownTitle, u"区位码");
    EXPECT_TEXT(f.window.box(TextBox::Text1).selected(), c.selectedAfter);
    EXPECT_EQ(f.window.box(TextBox::Text1).selStart, 0u);
    EXPECT_EQ(f.window.focus(), Focus::Text1);
    EXPECT_TEXT(f.window.box(TextBox::Text2).text, before);
    EXPECT_TEXT(f.window.caption(), u"Velorin - 1次, 1个汉字");
    EXPECT_EQ(f.form.totals().lngLastLen, 9u);
  }
}

TEST(Query, EmptyInputAlsoShowsTheMessage) {
  MemoryForm f;
  f.pressEnter(u"");
  ASSERT_EQ(f.window.messages().size(), 1u);
  // The caption is still the one from before any query, which sets empty input apart from input
  // without entries, where zeros are written.
  EXPECT_TEXT(f.window.caption(), u"Velorin");
}

TEST(Query, SpacesAroundAndInsideArePassedOver) {
  MemoryForm f;
  f.pressEnter(u" 中 a国 ");
  EXPECT_TEXT(f.window.box(TextBox::Text2).text, u"中:5448 国:2590 \r\n");
  EXPECT_TEXT(f.window.caption(), u"Velorin - 1次, 2个汉字");
  // Enter: the whole untrimmed input is selected.
  EXPECT_TEXT(f.window.box(TextBox::Text1).selected(), u" 中 a国 ");

  // A click: the focus handler runs and selects as many units as the trimmed text has.
  f.clickStart(u" 中 a国 ");
  // The trimmed text has 4 units, and 4 units counted from the start of the untrimmed box reach
  // only as far as the a.
  EXPECT_TEXT(f.window.box(TextBox::Text1).selected(), u" 中 a");
}

TEST(Query, IdeographicSpaceIsNotTrimmedAndGetsItsEntry) {
  MemoryForm f;
  f.pressEnter(u"\u3000中\u3000");
  EXPECT_TEXT(f.window.box(TextBox::Text2).text, u"\u3000:0101 中:5448 \u3000:0101 \r\n");
  // Trimming takes off U+0020 only, so one ideographic space is left to convert: 3 entries before
  // and 1 now make the 4 in the caption.
  f.pressEnter(u" \u3000 ");
  EXPECT_TEXT(f.window.box(TextBox::Text2).selected(), u"\u3000:0101 \r\n");
  EXPECT_TEXT(f.window.caption(), u"Velorin - 2次, 4个汉字");
}

TEST(Query, ClearEmptiesTheResultsAndTheCountGoesOn) {
  MemoryForm f;
  f.pressEnter(u"中国");
  // The focus has to be elsewhere first, or the focus check below would hold even if the click
  // never moved it back to Text1.
  f.window.focusButton();
  f.form.Command3_Click();
  EXPECT_TEXT(f.window.box(TextBox::Text2).text, u"");
  EXPECT_TEXT(f.window.caption(), u"Velorin - 1次, 2个汉字");
  EXPECT_EQ(f.window.focus(), Focus::Text1);
  EXPECT_EQ(f.form.totals().lngLastLen, 16u);

  // Tab into the empty results box: the stale length selects nothing.
  f.window.setFocus(TextBox::Text2);
  EXPECT_TEXT(f.window.box(TextBox::Text2).selected(), u"");

  f.pressEnter(u"啊");
  EXPECT_TEXT(f.window.box(TextBox::Text2).text, u"啊:1601 \r\n");
  EXPECT_TEXT(f.window.caption(), u"Velorin - 2次, 3个汉字");
}

TEST(Query, InputPastSixteenBitsIsConvertedInFull) {
  MemoryForm f;
  std::u16string input;
  // Every fourth unit is an x, which gets no entry: 30000 of the 40000 are 啊, and the 中 at the end
  // makes 30001 entries. The line is then 30001 * 7 + 2 = 210009 units long, well past 65535.
  for (int i = 0; i < 40000; ++i) input += i % 4 == 3 ? u'x' : u'啊';
  input += u'中';
  f.pressEnter(input);
  const testing::ReferenceQuery expected = testing::referenceQuery(input);
  ASSERT_EQ(expected.entries, 30001);
  EXPECT_EQ(f.window.box(TextBox::Text2).text, expected.line);
  EXPECT_EQ(f.form.totals().lngCharCount, 30001);
  EXPECT_EQ(f.form.totals().lngLastLen, expected.line.size());
  EXPECT_EQ(f.window.box(TextBox::Text2).selLength, expected.line.size());
  EXPECT_EQ(f.window.box(TextBox::Text1).selLength, input.size());
  EXPECT_EQ(f.window.box(TextBox::Text2).text.substr(expected.line.size() - 9), u"中:5448 \r\n");
}

TEST(Query, TotalsStopAtTheLimitInsteadOfWrapping) {
  MemoryForm f;
  f.form.totals().lngQueryCount = kMax - 1;
  // Each query adds two characters: kMax - 3 goes to kMax - 1, and the next 2 would pass the limit
  // by one, so the total is held at kMax.
  f.form.totals().lngCharCount = kMax - 3;
  f.pressEnter(u"中国");
  EXPECT_EQ(f.form.totals().lngQueryCount, kMax);
  EXPECT_EQ(f.form.totals().lngCharCount, kMax - 1);
  f.pressEnter(u"中国");
  EXPECT_EQ(f.form.totals().lngQueryCount, kMax);
  EXPECT_EQ(f.form.totals().lngCharCount, kMax);
  EXPECT_TEXT(f.window.caption(), u"Velorin - 2147483647次, 2147483647个汉字");
  // Still converting and logging at the limit.
  EXPECT_TEXT(f.window.box(TextBox::Text2).selected(), u"中:5448 国:2590 \r\n");
}

TEST(Query, AgreesWithThePlainWorkingOnRandomInput) {
  // The fixed seed repeats the run, though the distributions may give other numbers with another
  // standard library.
  std::mt19937 random(20261218);
  std::uniform_int_distribution<int> length(0, 60);
  // Kinds 3, 4 and 5 fall to the default, so about half the units are ideographs. Kind 2 draws any
  // 16-bit unit, lone surrogates and control characters included.
  std::uniform_int_distribution<int> kind(0, 5);
  std::uniform_int_distribution<int> any(0, 0xFFFF);
  std::uniform_int_distribution<int> hanzi(0x4E00, 0x9FA5);
  MemoryForm f;
  std::int32_t queries = 0;
  std::int32_t chars = 0;
  std::u16string log;
  for (int round = 0; round < 500; ++round) {
    std::u16string input;
    for (int i = length(random); i > 0; --i) {
      switch (kind(random)) {
        case 0:
          input += u' ';
          break;
        case 1:
          input += static_cast<char16_t>(u'a' + i % 26);
          break;
        case 2:
          input += static_cast<char16_t>(any(random));
          break;
        default:
          input += static_cast<char16_t>(hanzi(random));
          break;
      }
    }
    f.pressEnter(input);
    const testing::ReferenceQuery expected = testing::referenceQuery(input);
    // Input of spaces must leave the text and totals as they were. That is compared in the next
    // round that has other input, since log, chars and queries carry over.
    if (expected.emptyInput) continue;
    chars = testing::referenceTotal(chars, expected.entries);
    // Input without entries counts as no query, yet the last length is still expected to become 0.
    if (!expected.line.empty()) {
      queries = testing::referenceTotal(queries, 1);
      log = expected.line + log;
    }
    ASSERT_EQ(f.window.box(TextBox::Text2).text, log) << "input " << show(input);
    ASSERT_EQ(f.form.totals().lngCharCount, chars);
    ASSERT_EQ(f.form.totals().lngQueryCount, queries);
    ASSERT_EQ(f.form.totals().lngLastLen, expected.line.size());
  }
}

}  // namespace
}  // namespace velorin
