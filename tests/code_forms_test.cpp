/*
 * Checks the conversions between UTF-16 units, CP936 codes, Guobiao codes and decimal
 * zone-position text, mostly by going one way and back. The exhaustive tests take kCp936Bytes as
 * their reference and walk all 65536 units, while small tables pin the edges of each range. The
 * last test compares entries written in random pieces with the line made in one call. The tests
 * share no changing state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "conversion/code_forms.h"
#include "conversion/cp936.h"
#include "conversion/entry.h"
#include "results/result_line.h"
#include "tests/support/show_text.h"

namespace velorin {
namespace {

using testing::show;

TEST(CodeForms, EveryTwoByteCodeLeadsBackToItsCharacterAndNoOtherCodeDoes) {
  int twoByte = 0;
  // Zero stands for a code with no two-byte character, so the second loop also requires 0 for
  // single-byte codes and unassigned ones.
  std::uint32_t units[65536] = {};
  for (std::uint32_t unit = 0; unit < 0x10000; ++unit) {
    const std::uint16_t pattern = kCp936Bytes[unit];
    if (pattern < 0x1000) continue;
    ++twoByte;
    units[pattern] = unit;
  }
  // Pins the size of the table, so that an emptied one could not pass the loop below with nothing
  // but zeros.
  EXPECT_EQ(twoByte, 23940);
  for (std::uint32_t pattern = 0; pattern < 0x10000; ++pattern) {
    ASSERT_EQ(unitOfCp936(static_cast<std::uint16_t>(pattern)), units[pattern])
        << "code 0x" << std::hex << pattern;
  }
}

// Each Guobiao byte is the CP936 byte less 0x80 and must lie in 0x21 to 0x7E: 0xD6D0 gives 0x5650,
// but 0xB0A0 would give 0x3020, whose low byte is too small.
TEST(CodeForms, GuobiaoIsTheGridOfZonesAndPositionsOneToNinetyFour) {
  const struct {
    const char* why;
    std::uint16_t cp936;
    std::optional<std::uint16_t> guobiao;
  } cases[] = {
      {"中", 0xD6D0, 0x5650},
      {"啊, first hanzi", 0xB0A1, 0x3021},
      {"ideographic space, first cell", 0xA1A1, 0x2121},
      {"user-defined, last cell", 0xFEFE, 0x7E7E},
      {"position 0 is off the grid: 盃", 0xB0A0, std::nullopt},
      {"GBK extension: 丂", 0x8140, std::nullopt},
      {"zone 0 is off the grid", 0xA0A1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(guobiaoOfCp936(c.cp936), c.guobiao);
    if (c.guobiao) {
      EXPECT_EQ(cp936OfGuobiao(*c.guobiao), c.cp936);
    }
  }
  // Bytes below the grid, above it in either half, and with the high bit already set.
  for (const int outside : {0x2020, 0x7F21, 0x217F, 0x0000, 0xD6C8}) {
    EXPECT_EQ(cp936OfGuobiao(static_cast<std::uint16_t>(outside)), std::nullopt)
        << std::hex << outside;
  }
}

// Each half of the digits is a byte less 0xA0, so 中, 0xD6D0, is written 5448: 0xD6 is 214, less
// 160 is 54.
TEST(CodeForms, TheZonePositionTextOfEveryEntryLeadsBackToItsCode) {
  for (std::uint32_t unit = 0; unit < 0x10000; ++unit) {
    const std::uint16_t pattern = kCp936Bytes[unit];
    if (pattern < 0x1000) continue;
    const std::u16string text = entry(static_cast<char16_t>(unit));
    // The entry without its character, colon and closing space.
    const std::u16string digits = text.substr(2, text.size() - 3);
    ASSERT_EQ(cp936OfZonePosition(digits), pattern) << show(text);
  }
}

TEST(CodeForms, ZonePositionTextsThatNoBytesSpell) {
  const struct {
    const char* why;
    std::u16string_view text;
  } cases[] = {
      {"empty", u""},
      {"one half only", u"54"},
      {"three digits", u"544"},
      {"five digits", u"54480"},
      {"zone 95 is byte 0xFF, no lead byte", u"9501"},
      {"zone -32 is byte 0x80, no lead byte", u"0-3201"},
      {"position -97 is below the lowest trail byte", u"010-97"},
      {"not the way h2d writes -5", u"0-0501"},
      {"a plus sign", u"+5448"},
      {"full-width digits", u"５４４８"},
      {"letters", u"D6D0"},
      {"dangling minus", u"0-"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp936OfZonePosition(c.text), std::nullopt) << c.why;
  }
  // What h2d writes for the lowest bytes is accepted.
  EXPECT_EQ(cp936OfZonePosition(u"0-310-96"), 0x8140);
  // Halves vary in length: this one splits into 0-1 and 0-5, or 159 and 155, which are 0x9F and
  // 0x9B.
  EXPECT_EQ(cp936OfZonePosition(u"0-10-5"), 0x9F9B);
}

TEST(ResultLine, EntriesWrittenPieceByPieceMakeTheSameLine) {
  std::mt19937 random(936);
  std::uniform_int_distribution<int> any(0, 0xFFFF);
  // A cut of 0 gives an empty piece, which must write nothing, and substr shortens a cut that runs
  // past the end.
  std::uniform_int_distribution<std::size_t> cut(0, 40);
  for (int round = 0; round < 200; ++round) {
    std::u16string input;
    for (int i = 0; i < 40; ++i) input += static_cast<char16_t>(i % 3 == 0 ? u'中' : any(random));
    const ResultLine whole = makeResultLine(input);

    // The writer gets a bare pointer and no size, so there must be room for the longest entry for
    // each unit.
    std::u16string pieces(input.size() * kMaxEntryLength, u'\0');
    std::size_t entries = 0;
    char16_t* out = pieces.data();
    for (std::u16string_view rest = input; !rest.empty();) {
      const std::u16string_view piece = rest.substr(0, cut(random));
      // Each call continues where the last one stopped, and entries adds up across the pieces.
      out = writeEntries(piece, out, entries);
      rest.remove_prefix(piece.size());
    }
    pieces.resize(static_cast<std::size_t>(out - pieces.data()));
    // The line break belongs to the whole line, not to a piece, and a line without entries stays
    // empty.
    if (!pieces.empty()) pieces += u"\r\n";
    ASSERT_EQ(show(pieces), show(whole.text));
    EXPECT_EQ(entries, whole.entries);

    // The UTF-8 writing counts the same entries (what it writes: the conversion tests).
    std::string bytes(input.size() * kMaxEntryBytes, '\0');
    std::size_t utf8Entries = 0;
    auto* const begin = reinterpret_cast<unsigned char*>(bytes.data());
    const unsigned char* const end = writeEntriesUtf8(input, begin, utf8Entries);
    EXPECT_EQ(utf8Entries, whole.entries);
    EXPECT_EQ(end == begin, whole.text.empty());
  }
}

}  // namespace
}  // namespace velorin
