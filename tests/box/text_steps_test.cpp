// Where the caret may rest and how it steps: never inside a surrogate pair or a CR LF.
#include "window/box/text_steps.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/show_text.h"

namespace velorin::box {
namespace {

using Span = std::pair<std::size_t, std::size_t>;

struct StepCase {
  std::u16string text;
  std::size_t from;
  std::size_t next;
  std::size_t previous;
};

TEST(TextSteps, CharacterStepsTreatPairsAsOne) {
  const StepCase cases[] = {
      {u"ab", 0, 1, 0},
      {u"ab", 2, 2, 1},
      {u"a\r\nb", 1, 3, 0},       // onto the break: over both units
      {u"a\r\nb", 3, 4, 1},       // back over the break at once
      {u"\U00020000x", 0, 2, 0},  // a surrogate pair
      {u"x\U00020000", 3, 3, 1},
      {u"a\rb", 1, 2, 0},  // a lone CR is a character of its own
      {u"a\nb", 2, 3, 1},
      {u"\xD800"
       u"a",
       0, 1, 0},              // a lone high surrogate too
      {u"a\xDC00", 2, 2, 1},  // and a lone low one
      {u"ab", 7, 2, 1},       // past the end stops at the end
      {u"", 0, 0, 0},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(testing::show(c.text) + " from " + std::to_string(c.from));
    EXPECT_EQ(nextCharacter(c.text, c.from), c.next);
    EXPECT_EQ(previousCharacter(c.text, c.from), c.previous);
  }
}

TEST(TextSteps, WordStepsStopAtEveryIdeographAndAfterSpaces) {
  const StepCase cases[] = {
      {u"hello world", 0, 6, 0},  {u"hello world", 6, 11, 0},
      {u"hello world", 8, 11, 6}, {u"中国人", 0, 1, 0},
      {u"中国人", 2, 3, 1},       {u"ab中国", 0, 2, 0},
      {u"ab中国", 3, 4, 2},       {u"中 国", 0, 2, 0},
      {u"a\u3000b", 0, 2, 0},  // the ideographic space separates words as a space does
      {u"  x", 3, 3, 2},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(testing::show(c.text) + " from " + std::to_string(c.from));
    EXPECT_EQ(nextWordStart(c.text, c.from), c.next);
    EXPECT_EQ(previousWordStart(c.text, c.from), c.previous);
  }
}

TEST(TextSteps, WordAtIsTheRunBetweenSpacesAndBreaks) {
  const std::u16string line = u"中:5448 国:2590 \r\n";
  EXPECT_EQ(wordAt(line, 0), Span(0, 6));
  EXPECT_EQ(wordAt(line, 3), Span(0, 6));
  EXPECT_EQ(wordAt(line, 6), Span(0, 6));
  EXPECT_EQ(wordAt(line, 7), Span(7, 13));
  EXPECT_EQ(wordAt(line, 14), Span(14, 14));
  EXPECT_EQ(wordAt(u"", 0), Span(0, 0));
}

}  // namespace
}  // namespace velorin::box
