/*
 * Checks the conversion from a UTF-16 unit to its code page 936 code and on to the printed zone
 * and position entry. Hand-worked tables pin single characters, code texts and byte texts. Two
 * loops over all 65,536 units then compare independent routes to the same result: entry against
 * h2d applied to the hex digits of the code, and the UTF-8 writer against the UTF-16 entry encoded
 * here. The last test covers the plain decimal text of numbers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "conversion/code_text.h"
#include "conversion/cp936.h"
#include "conversion/decimal_text.h"
#include "conversion/entry.h"
#include "conversion/h2d.h"
#include "tests/support/show_text.h"

namespace velorin {
namespace {

using testing::show;

struct EntryCase {
  const char* why;
  char16_t ch;
  std::uint16_t bytes;  // code page 936, lead * 256 + trail for two bytes
  std::u16string_view entry;
};

// Zone and position are the lead and trail bytes minus 160, each with a 0 in front when below 10.
// For 啊, 0xB0 is 176 and gives 16, and 0xA1 is 161 and gives 01. The 0 also precedes negative
// values: 0x81 0x40 gives -31 and -96, printed as 0-310-96.
TEST(Entry, WorkedCharactersGiveTheirZoneAndPosition) {
  const EntryCase cases[] = {
      {"first hanzi of the table: 啊", u'啊', 0xB0A1, u"啊:1601 "},
      {"中", u'中', 0xD6D0, u"中:5448 "},
      {"国", u'国', 0xB9FA, u"国:2590 "},
      {"position below 10 keeps its 0: full-width comma", u'，', 0xA3AC, u"，:0312 "},
      {"zone and position 1: ideographic space", u'\u3000', 0xA1A1, u"\u3000:0101 "},
      {"GBK only, both halves negative: 丂", u'丂', 0x8140, u"丂:0-310-96 "},
      {"last code of the table, user-defined area", u'\uE4C5', 0xFEFE, u"\uE4C5:9494 "},
      {"user-defined area from U+E000", u'\uE000', 0xAAA1, u"\uE000:1001 "},
      {"trail byte 0xA0 gives position 00: 盃", u'盃', 0xB0A0, u"盃:1600 "},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.why);
    // Two-byte codes have their top bit set and come back as negative 16-bit numbers, so the cast
    // restores the bit pattern for comparison with the table.
    EXPECT_EQ(static_cast<std::uint16_t>(cp936Code(c.ch)), c.bytes);
    EXPECT_EQ(show(entry(c.ch)), show(c.entry));
  }
}

// Units without a two-byte code give an empty entry. Code 63 stands both for a real question mark
// and for a unit that cannot be mapped, so the code alone does not tell the two apart. One-byte
// codes stay positive, even 128 and 255.
TEST(Entry, OneByteAndUnmappableUnitsHaveNone) {
  const struct {
    const char* why;
    char16_t ch;
    std::int16_t code;
  } cases[] = {
      {"ASCII letter", u'a', 97},
      {"ASCII digit", u'0', 48},
      {"space", u' ', 32},
      {"question mark itself", u'?', 63},
      {"euro sign is the one byte 0x80", u'€', 128},
      {"U+F8F5 is the one byte 0xFF", u'\uF8F5', 255},
      {"U+0080 has no mapping of its own", u'\u0080', 63},
      {"lone high surrogate", u'\xD800', 63},
      {"lone low surrogate", u'\xDFFF', 63},
      {"zero width space is dropped by ICU, here '?'", u'\u200B', 63},
      {"soft hyphen is dropped by ICU, here '?'", u'\u00AD', 63},
      {"Hangul syllable outside the code page", u'\uAC00', 63},
      {"noncharacter", u'\uFFFF', 63},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(cp936Code(c.ch), c.code);
    EXPECT_EQ(show(entry(c.ch)), "");
  }
}

// The text shows the 16-bit pattern, so -1 gives FFFF and the minimum, -32768, gives 8000.
TEST(CodeText, UpperCaseHexWithoutLeadingZerosTwosComplementForNegatives) {
  const struct {
    std::int16_t code;
    std::u16string_view text;
  } cases[] = {
      {0, u"0"},
      {9, u"9"},
      {63, u"3F"},
      {128, u"80"},
      {255, u"FF"},
      {static_cast<std::int16_t>(0xB0A1), u"B0A1"},
      {static_cast<std::int16_t>(0x8140), u"8140"},
      {std::numeric_limits<std::int16_t>::min(), u"8000"},
      {-1, u"FFFF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(show(codeText(c.code)), show(c.text)) << "code " << c.code;
  }
}

// The odd inputs fix the digit rules. A single digit counts in both places, so 5 is read as 0x55,
// which is 85 and gives -75. A character that is no hex digit counts as 0: G1 is 1 and gives -159,
// and A followed by a hanzi is 160 and gives 00. An empty text is 0 and gives -160.
TEST(H2d, ByteTextsAcrossTheRange) {
  const struct {
    std::u16string_view strHex;
    std::u16string_view text;
  } cases[] = {
      {u"A1", u"01"},  {u"A9", u"09"},    {u"AA", u"10"},      {u"B0", u"16"},
      {u"FE", u"94"},  {u"A0", u"00"},    {u"81", u"0-31"},    {u"40", u"0-96"},
      {u"9F", u"0-1"}, {u"b0", u"16"},    {u"fE", u"94"},      {u"5", u"0-75"},
      {u"", u"0-160"}, {u"G1", u"0-159"}, {u"A\u4E2D", u"00"}, {u"FF", u"95"},
  };
  for (const auto& c : cases) {
    std::u16string strHex(c.strHex);
    EXPECT_EQ(show(h2d(strHex)), show(c.text)) << "h2d(\"" << show(c.strHex) << "\")";
    EXPECT_EQ(strHex, c.strHex) << "h2d must not change its argument";
  }
}

TEST(H2d, AgreesWithTheEntryForEveryTwoByteCode) {
  constexpr char16_t kHex[] = u"0123456789ABCDEF";
  // The counter is wider than char16_t because a 16-bit counter would wrap after 0xFFFF and the
  // loop would never end.
  for (std::uint32_t unit = 0; unit < 0x10000; ++unit) {
    const auto pattern = static_cast<std::uint16_t>(cp936Code(static_cast<char16_t>(unit)));
    // Skips one-byte codes, which are at most 0xFF. What remains has four hex digits, two for each
    // call of h2d.
    if (pattern < 0x1000) continue;
    const std::u16string high{kHex[pattern >> 12], kHex[(pattern >> 8) & 0xF]};
    const std::u16string low{kHex[(pattern >> 4) & 0xF], kHex[pattern & 0xF]};
    const std::u16string expected =
        std::u16string(1, static_cast<char16_t>(unit)) + u":" + h2d(high) + h2d(low) + u" ";
    ASSERT_EQ(entry(static_cast<char16_t>(unit)), expected) << "U+" << std::hex << unit;
  }
}

TEST(Entry, TheUtf8EntryOfEveryUnitIsItsUtf16EntryEncoded) {
  for (std::uint32_t unit = 0; unit < 0x10000; ++unit) {
    const std::u16string wide = entry(static_cast<char16_t>(unit));
    std::string expected;
    for (const char16_t c : wide) {
      if (c < 0x80) {
        expected += static_cast<char>(c);
      } else if (c < 0x800) {
        expected += static_cast<char>(0xC0 | c >> 6);
        expected += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        // For 中, U+4E2D, the three bytes are E4, B8 and AD: the top 4 bits, the middle 6 and the
        // low 6.
        expected += static_cast<char>(0xE0 | c >> 12);
        expected += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        expected += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    unsigned char bytes[kMaxEntryBytes];
    // The returned pointer marks the end of the written bytes, so the length comes from the
    // difference and no terminator is needed. For a unit without an entry, the result must be
    // empty.
    const unsigned char* const end = writeEntryIn(static_cast<char16_t>(unit), bytes);
    ASSERT_EQ(
        std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(end - bytes)),
        expected)
        << "U+" << std::hex << unit;
  }
}

// The smallest 64-bit value is included because its positive counterpart does not fit the type, so
// simply negating it would overflow.
TEST(DecimalText, NoPaddingAndAMinusForNegatives) {
  EXPECT_EQ(show(decimalText(0)), "0");
  EXPECT_EQ(show(decimalText(-75)), "-75");
  EXPECT_EQ(show(decimalText(2147483647)), "2147483647");
  EXPECT_EQ(show(decimalText(std::numeric_limits<std::int64_t>::min())), "-9223372036854775808");
}

}  // namespace
}  // namespace velorin
