// What a screen reader hears after a query, without leaving the input box.
#include "window/announcement.h"

#include <gtest/gtest.h>

#include <string>

#include "show_text.h"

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

}  // namespace
}  // namespace velorin
