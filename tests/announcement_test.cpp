// What a screen reader hears after a query, without leaving the input box.
#include "window/announcement.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/show_text.h"

namespace velorin {
namespace {

TEST(QueryAnnouncement, TotalsThenTheFirstEntriesOfTheNewLine) {
  struct Case {
    std::u16string line;
    std::u16string said;
  };
  const std::u16string caption = u"Velorin - 1次, 2个汉字";
  const Case cases[] = {
      {u"中:5448 国:2590 \r\n", caption + u"。中:5448 国:2590"},
      {u"", caption},  // a query without entries: the totals alone
      {u"一:5027 二:2294 三:4093 四:4336 五:4669 \r\n",
       caption + u"。一:5027 二:2294 三:4093 四:4336 五:4669"},
      {u"一:5027 二:2294 三:4093 四:4336 五:4669 六:3389 \r\n",
       caption + u"。一:5027 二:2294 三:4093 四:4336 五:4669 …"},
      // Only the beginning of a long line was kept: still an ellipsis for the rest.
      {u"一:5027 二:2294 三:4093 四:4336 五:4669 六:33", caption + u"。一:5027 二:2294 三:4093 "
                                                                   u"四:4336 五:4669 …"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(queryAnnouncement(caption, c.line), c.said)
        << testing::show(c.line) << " gave " << testing::show(queryAnnouncement(caption, c.line));
  }
}

TEST(QueryAnnouncement, KeepsOnlyTheLineTheLastQueryPutOnTopOfText2) {
  const std::u16string caption = u"Velorin - 2次, 3个汉字";
  QueryAnnouncement a;
  a.textPrepended(TextBox::Text2, u"人:4043 \r\n");
  EXPECT_EQ(a.captionSet(caption), caption + u"。人:4043");
  // Announced once: the next caption without a new line says the totals alone.
  EXPECT_EQ(a.captionSet(caption), caption);
  // Clear replaces the results: the line is gone; the input box never counts.
  a.textPrepended(TextBox::Text2, u"人:4043 \r\n");
  a.textSet(TextBox::Text2);
  a.textPrepended(TextBox::Text1, u"中:5448 \r\n");
  a.textSet(TextBox::Text1);
  EXPECT_EQ(a.captionSet(caption), caption);
  // A long line is kept only as far as the announcement can use it.
  std::u16string longLine;
  for (int i = 0; i < 1000; ++i) longLine += u"中:5448 ";
  a.textPrepended(TextBox::Text2, longLine);
  EXPECT_EQ(a.captionSet(caption), caption + u"。中:5448 中:5448 中:5448 中:5448 中:5448 …");
}

}  // namespace
}  // namespace velorin
