// Wrapping a line into rows of the box's width.
#include "window/box/wrap.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/fixed_advances.h"
#include "tests/support/show_text.h"
#include "unicode/utf16.h"

namespace velorin::box {
namespace {

using testing::fixedAdvances;

// The offsets in starts count UTF-16 units and name the second and later rows; an empty vector
// means the line stays on one row.
struct WrapCase {
  const char* name;
  std::u16string content;
  double width;
  std::vector<std::uint32_t> starts;
};

TEST(Wrap, BreaksAfterSpacesAndBeforeIdeographs) {
  // The expected offsets fit advances of 6 for a letter and 12 for an ideograph. In the case 20
  // wide, a中 takes 18 and the pair after it overflows, so the row goes back to the break before 中,
  // offset 1. There 中 and the pair would need 24, so the pair starts a third row at 2.
  const WrapCase cases[] = {
      {"fits", u"中:5448 ", 60, {}},
      {"entry by entry", u"中:5448 国:2590 ", 60, {7}},
      {"hanzi without spaces", u"国国国国国国国国国国", 60, {5}},
      {"a Latin word too long for a row", u"abcdefghijklmno", 60, {10}},
      {"after a space", u"abc defghijkl", 60, {4}},
      {"before an ideograph in a Latin run", u"abc中defghij", 60, {3}},
      {"no room left beside what moved down", u"a中\U00020000", 20, {1, 2}},
      {"spaces hang past the edge", u"abcdefghij     ", 60, {}},
      {"narrower than a character", u"中国", 1, {1}},
      {"surrogate pairs stay whole",
       u"\U00020000\U00020000\U00020000\U00020000\U00020000\U00020000",
       60,
       {10}},
      {"empty", u"", 60, {}},
  };
  const AdvanceCache advances(fixedAdvances());
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wrapRows(c.content, c.width, advances), c.starts);
  }
}

// Random lines of entries, hanzi, Latin, spaces and surrogate pairs: every row but its
// hanging spaces fits the width unless it is a single character, no row is empty, and no
// row begins inside a surrogate pair or a cluster.
TEST(Wrap, EveryRowFitsAndNoPairIsSplit) {
  const std::u16string pieces[] = {u"中",
                                   u":5448",
                                   u" ",
                                   u"a",
                                   u"\U00020000",
                                   u"国:2590 ",
                                   u"\u3000",
                                   u"e\u0301",
                                   u"\U0001F1E8\U0001F1F3",
                                   u"\U0001F468\u200D\U0001F466"};
  // The fixed seed gives the same lines on each run, as the standard defines this generator's
  // output.
  std::mt19937 random(7);
  const AdvanceCache advances(fixedAdvances());
  for (int round = 0; round < 300; ++round) {
    std::u16string content;
    const int count = static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) content += pieces[random() % std::size(pieces)];
    const double width = 1 + static_cast<double>(random() % 120);
    const std::vector<std::uint32_t> starts = wrapRows(content, width, advances);
    SCOPED_TRACE(testing::show(content) + " at width " + std::to_string(width));
    std::size_t begin = 0;
    // One pass more than there are starts: the last row ends with the text, not at another start.
    for (std::size_t r = 0; r <= starts.size(); ++r) {
      const std::size_t end = r < starts.size() ? starts[r] : content.size();
      // The last row is exempt, since empty content still makes one pass with an empty row.
      if (r < starts.size()) {
        ASSERT_LT(begin, end) << "row " << r << " is empty or out of order";
      }
      std::u16string_view row = std::u16string_view(content).substr(begin, end - begin);
      if (r < starts.size()) {
        ASSERT_FALSE(utf16::isLowSurrogate(content[end])) << "row " << r << " begins inside a pair";
        // One character forward and one back must return to the same offset; from inside a cluster
        // the step back would land on the cluster's start.
        ASSERT_EQ(previousCharacter(content, nextCharacter(content, end)), end)
            << "row " << r << " begins inside a cluster";
      }
      while (row.ends_with(u' ')) row.remove_suffix(1);
      // Only U+0020 was stripped, so a trailing ideographic space still counts towards the width.
      const std::size_t characters = row.empty() ? 0 : nextCharacter(row, 0);
      if (characters < row.size()) {
        EXPECT_LE(advances.width(row, row.size()), width) << "row " << r;
      }
      begin = end;
    }
  }
}

}  // namespace
}  // namespace velorin::box
