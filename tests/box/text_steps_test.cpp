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

// Each supplementary ideograph is a word, as each ideograph of the basic plane is; on Linux
// a run of ASCII punctuation is a word of its own too, and an underscore is part of a word.
TEST(TextSteps, WordRulesOfThePlatforms) {
  struct Case {
    std::u16string_view text;
    std::size_t from;
    std::size_t next;
    std::size_t previous;
    WordRule rule;
  };
  constexpr std::u16string_view kExtB = u"\U00020BB7\U00020BB7\U00020BB7";
  const Case cases[] = {
      {kExtB, 0, 2, 0, WordRule::Spaces},
      {kExtB, 4, 6, 2, WordRule::Spaces},
      {kExtB, 6, 6, 4, WordRule::Punctuation},
      {u"a\U00020BB7b", 0, 1, 0, WordRule::Punctuation},
      {u"usr/local/bin", 13, 13, 10, WordRule::Punctuation},
      {u"usr/local/bin", 10, 13, 9, WordRule::Punctuation},
      {u"usr/local/bin", 13, 13, 0, WordRule::Spaces},
      {u"foo.bar baz", 0, 3, 0, WordRule::Punctuation},
      {u"foo.bar baz", 3, 4, 0, WordRule::Punctuation},
      {u"foo.bar baz", 0, 8, 0, WordRule::Spaces},
      {u"foo..bar", 3, 5, 0, WordRule::Punctuation},
      {u"a, b;  c", 8, 8, 7, WordRule::Punctuation},
      {u"a, b;  c", 7, 8, 4, WordRule::Punctuation},
      {u"a, b;  c", 3, 4, 1, WordRule::Punctuation},
      {u"a_b c", 0, 4, 0, WordRule::Punctuation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::show(c.text) + " from " + std::to_string(c.from));
    EXPECT_EQ(nextWordStart(c.text, c.from, portableClusters(), c.rule), c.next);
    EXPECT_EQ(previousWordStart(c.text, c.from, portableClusters(), c.rule), c.previous);
  }
  EXPECT_EQ(wordAround(u"foo.bar baz", 5, portableClusters(), WordRule::Punctuation), Span(4, 7));
  EXPECT_EQ(wordAround(u"foo.bar baz", 5, portableClusters(), WordRule::Spaces), Span(0, 7));
  EXPECT_EQ(wordAround(kExtB, 3, portableClusters(), WordRule::Spaces), Span(2, 4));
}

// From inside a character, a step goes to the boundary after the whole of it.
TEST(TextSteps, StepsFromInsideACharacterLeaveItWhole) {
  const std::u16string family = u"\U0001F468\u200D\U0001F469\u200D\U0001F467";
  const std::u16string text = u"a" + family + u"b";
  for (std::size_t inside = 2; inside <= family.size(); ++inside) {
    SCOPED_TRACE(inside);
    EXPECT_EQ(nextCharacter(text, inside), 1 + family.size());
    EXPECT_EQ(previousCharacter(text, inside), 1u);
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
