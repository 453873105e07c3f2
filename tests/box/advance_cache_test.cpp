// The advance cache: each character is measured once, whole, and a new font starts afresh.
#include "window/box/advance_cache.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/cluster_cases.h"
#include "tests/support/show_text.h"

namespace velorin::box {
namespace {

using testing::show;

// A font that counts what it is asked: a cluster is as wide as its units, ten pixels each.
struct CountingFont {
  std::map<std::u16string, int> asked;
  AdvanceCache::Measure measure() {
    return [this](std::u16string_view cluster) {
      ++asked[std::u16string(cluster)];
      return 10.0 * static_cast<double>(cluster.size());
    };
  }
};

TEST(AdvanceCacheTest, AsksTheFontOnceForEachClusterMeasuredWhole) {
  CountingFont font;
  const AdvanceCache cache(font.measure());
  std::u16string text = u"中国 ab\r\n";
  for (const std::u16string& cluster : testing::kClusters) text += cluster;
  text += u"中国 ab\r\n";
  for (const std::u16string& cluster : testing::kClusters) text += cluster;

  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_EQ(cache.width(text, text.size()), 10.0 * static_cast<double>(text.size()))
        << "pass " << pass;
  }
  for (const auto& [cluster, times] : font.asked) EXPECT_EQ(times, 1) << show(cluster);
  // CR LF is one character; each cluster of several code points is asked whole.
  EXPECT_EQ(font.asked.count(u"\r\n"), 1u);
  for (const std::u16string& cluster : testing::kClusters)
    EXPECT_EQ(font.asked.count(cluster), 1u) << show(cluster);
}

TEST(AdvanceCacheTest, StepsPastOneClusterAndSumsOnlyUpToTheEnd) {
  CountingFont font;
  const AdvanceCache cache(font.measure());
  const std::u16string text = u"a\U0001F600e\u0301b";
  std::size_t i = 0;
  EXPECT_EQ(cache.advance(text, i), 10.0);
  EXPECT_EQ(i, 1u);
  EXPECT_EQ(cache.advance(text, i), 20.0);  // the pair, whole
  EXPECT_EQ(i, 3u);
  EXPECT_EQ(cache.advance(text, i), 20.0);  // the letter with its accent
  EXPECT_EQ(i, 5u);
  EXPECT_EQ(cache.width(text, 3), 30.0);
  EXPECT_EQ(cache.width(text, 999), 60.0);  // past the end stops at the end
  EXPECT_EQ(cache.width(u"", 5), 0.0);
}

TEST(AdvanceCacheTest, ANewFontForgetsEveryWidthAndANegativeAdvanceIsNone) {
  CountingFont first;
  AdvanceCache cache(first.measure());
  const std::u16string text = u"中\U00020000e\u0301";
  EXPECT_EQ(cache.width(text, text.size()), 50.0);
  cache.reset([](std::u16string_view) { return -3.0; });
  EXPECT_EQ(cache.width(text, text.size()), 0.0);
  // Without a font nothing has a width, and nothing fails.
  cache.reset({});
  EXPECT_EQ(cache.width(text, text.size()), 0.0);
}

}  // namespace
}  // namespace velorin::box
