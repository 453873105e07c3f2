// Grapheme clusters: the portable rule, and how it meets a platform's engine.
#include "window/box/clusters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/show_text.h"

namespace velorin::box {
namespace {

using testing::show;

// Every boundary from the start to the end, stepping forward, and again stepping back.
std::vector<std::size_t> forward(const Clusters& clusters, std::u16string_view text) {
  std::vector<std::size_t> boundaries{0};
  while (boundaries.back() < text.size())
    boundaries.push_back(clusters.next(text, boundaries.back()));
  return boundaries;
}

std::vector<std::size_t> backward(const Clusters& clusters, std::u16string_view text) {
  std::vector<std::size_t> boundaries{text.size()};
  while (boundaries.front() > 0)
    boundaries.insert(boundaries.begin(), clusters.previous(text, boundaries.front()));
  return boundaries;
}

struct Case {
  std::u16string text;
  std::vector<std::size_t> boundaries;
};

const std::u16string kFamily = u"\U0001F468\u200D\U0001F469\u200D\U0001F467";  // 8 units
const std::u16string kChina = u"\U0001F1E8\U0001F1F3";                         // 4 units

TEST(Clusters, PortableRuleKeepsMarksSequencesAndFlagsWhole) {
  const Case cases[] = {
      {u"中国", {0, 1, 2}},
      {u"e\u0301x", {0, 2, 3}},      // a combining acute with its letter
      {u"e\u0301\u0323", {0, 3}},    // and two marks
      {u"\U0001F600a", {0, 2, 3}},   // a surrogate pair
      {kFamily + u"中", {0, 8, 9}},  // a family joined by ZWJ
      {kChina + kChina, {0, 4, 8}},  // two flags, not three halves
      {u"\U0001F1E8\U0001F1F3\U0001F1E8", {0, 4, 6}},
      {u"\U0001F44D\U0001F3FD!", {0, 4, 5}},  // a thumb with its skin tone
      {u"\u2764\uFE0F.", {0, 2, 3}},          // a heart with its emoji selector
      {u"a\u200Db", {0, 2, 3}},               // a joiner between letters joins nothing after it
      {u"\r\n\u0301", {0, 2, 3}},             // a mark after a break is alone
      {u"\u0301a", {0, 1, 2}},                // and at the start
      {u"\xD800\u0301", {0, 2}},              // a lone surrogate takes its mark
  };
  const Clusters portable;
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.text));
    EXPECT_EQ(forward(portable, c.text), c.boundaries);
    EXPECT_EQ(backward(portable, c.text), c.boundaries);
  }
}

TEST(Clusters, ABoundaryIsOneTheEngineAndThePortableRuleAgreeOn) {
  // An engine of its own mind: it splits every unit except before a combining mark, as
  // Wine's does, and it joins a Hangul leading consonant to its vowel, which the portable
  // rule does not know.
  std::size_t asked = 0;
  const Clusters clusters([&](std::u16string_view text) {
    ++asked;
    std::size_t end = 1;
    if (text[0] == u'\u1100') ++end;
    while (end < text.size() && text[end] >= 0x300 && text[end] <= 0x36F) ++end;
    return std::min(end, text.size());
  });
  const Case cases[] = {
      {u"e\u0301x", {0, 2, 3}},           {kFamily, {0, 8}},  // whole although the engine splits it
      {kChina + u"x", {0, 4, 5}},         {u"\U0001F600", {0, 2}},  // a pair is never split
      {u"\u1100\u1161\u11A8", {0, 2, 3}},                           // whole as the engine says
      {u"\uE810\u0301x", {0, 2, 3}},  // a private-use character takes its marks too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.text));
    EXPECT_EQ(forward(clusters, c.text), c.boundaries);
    EXPECT_EQ(backward(clusters, c.text), c.boundaries);
  }
  // Text of lone characters never reaches the engine: GBK's private-use characters among them.
  asked = 0;
  const std::u16string plain = u"中:5448 国:2590 \uE810:1601 \r\nabc，。";
  EXPECT_EQ(forward(clusters, plain).size(), plain.size());
  EXPECT_EQ(backward(clusters, plain).size(), plain.size());
  EXPECT_EQ(asked, 0U);
}

TEST(Clusters, AnEndlessRunOfMarksCostsBoundedSteps) {
  std::u16string text = u"a";
  text.append(100000, u'\u0301');
  const Clusters portable;
  EXPECT_EQ(portable.next(text, 0), text.size());
  // Back from the end, the caret looks only so far before it finds a place to rest.
  const std::size_t back = portable.previous(text, text.size());
  EXPECT_LT(back, text.size());
  EXPECT_GT(back, 0U);
}

}  // namespace
}  // namespace velorin::box
