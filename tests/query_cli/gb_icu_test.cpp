// The GBK and GB18030 decoders and encoders against ICU, the reference, for every code point
// and every byte sequence of one, two and four bytes.
#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "query_cli/codec/decoders.h"
#include "query_cli/codec/encoders.h"
#include "tests/support/show_text.h"

namespace velorin::cli {
namespace {

using Converter = std::unique_ptr<UConverter, decltype(&ucnv_close)>;

// Callers must check the result with ASSERT_TRUE: a function that returns a value can only use
// EXPECT, which records the failure and goes on. The converter is closed by ucnv_close when the
// pointer goes out of scope.
Converter openConverter(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(name, &status), &ucnv_close);
  EXPECT_TRUE(U_SUCCESS(status)) << name << ": " << u_errorName(status);
  ucnv_setFallback(converter.get(), false);
  // With the STOP callbacks ICU fails on invalid or unmappable input, where its defaults would put
  // in a substitute character. icuDecoded needs that failure to tell that bytes are no code.
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
  return converter;
}

std::string bytesOf(const unsigned char* begin, const unsigned char* end) {
  return std::string(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin));
}

std::string hex(const std::string& bytes) {
  return testing::showBytes(bytes);
}

// ICU's one code point for `bytes`, as UTF-16, when they are exactly one code that encodes
// back to them; empty otherwise.
std::u16string icuDecoded(UConverter* converter, const std::string& bytes) {
  UChar units[8];
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(converter);
  const int32_t count =
      ucnv_toUChars(converter, units, 8, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  // No unit means no character and more than two mean several. Two units are one character only as
  // a surrogate pair, which the next check settles by the first unit.
  if (U_FAILURE(status) || count == 0 || count > 2) return {};
  if (count == 2 && !(units[0] >= 0xD800 && units[0] <= 0xDBFF)) return {};
  char back[8];
  status = U_ZERO_ERROR;
  ucnv_reset(converter);
  const int32_t length = ucnv_fromUChars(converter, back, sizeof back, units, count, &status);
  // A mapping that goes one way only decodes but encodes to other bytes, so it counts as no code.
  // The length is looked at only once the status has passed.
  if (U_FAILURE(status) || std::string(back, static_cast<std::size_t>(length)) != bytes) return {};
  return std::u16string(units, units + count);
}

// Our decoding of `bytes` as a whole stream; empty when it reports an error.
std::u16string decoded(bool gb18030, const std::string& bytes) {
  GbDecoder decoder(gb18030);
  char16_t out[8];
  const auto result = decoder.decode(
      std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), out);
  // A lone lead byte such as 0x81 is no error for decode(), since the rest may come in a later
  // call; finish() reports it. Both ways give the empty string, as icuDecoded does for invalid
  // bytes, so the two results compare directly.
  if (result.error || decoder.finish()) return {};
  return std::u16string(out, result.end);
}

void expectDecodingAsIcu(const char* name, bool gb18030, bool fourByte) {
  Converter converter = openConverter(name);
  ASSERT_TRUE(converter);
  // Counts what ICU accepts, so the test cannot pass with both sides empty throughout. 23940 is
  // 126 lead bytes times 190 trail bytes. The 39420 four-byte codes fill the rest of the plane:
  // 0x10000 less 0x800 surrogates and 128 ASCII characters is 63360, and less 23940 that leaves
  // 39420.
  int valid = 0;
  const auto check = [&](const std::string& bytes) {
    const std::u16string expected = icuDecoded(converter.get(), bytes);
    valid += !expected.empty();
    ASSERT_EQ(decoded(gb18030, bytes), expected) << name << " " << hex(bytes);
  };
  for (unsigned first = 0x80; first <= 0xFF; ++first) {
    const char b1 = static_cast<char>(first);
    // An ASSERT in the lambda leaves only the lambda. This macro passes the stop on to the loops,
    // which could otherwise print a failure for each of more than a million sequences.
    ASSERT_NO_FATAL_FAILURE(check(std::string(1, b1)));
    for (unsigned second = 0; second <= 0xFF; ++second) {
      const char b2 = static_cast<char>(second);
      // A one-byte code and then another character are two: the decoder takes them so.
      if (first >= 0x81 && first <= 0xFE) {
        ASSERT_NO_FATAL_FAILURE(check({b1, b2}));
      }
      // The second and fourth bytes of a four-byte code are digits, 0x30 to 0x39, so one first
      // byte takes 10 * 126 * 10 = 12600 sequences.
      if (!fourByte || second < 0x30 || second > 0x39) continue;
      for (unsigned third = 0x81; third <= 0xFE; ++third) {
        for (unsigned fourth = 0x30; fourth <= 0x39; ++fourth) {
          ASSERT_NO_FATAL_FAILURE(
              check({b1, b2, static_cast<char>(third), static_cast<char>(fourth)}));
        }
      }
    }
  }
  // One-byte, two-byte, and in GB18030 the four-byte codes of the plane and past it.
  EXPECT_EQ(valid, gb18030 ? 23940 + 39420 + 0x100000 : 23940 + 2) << name;
}

TEST(GbAgainstIcu, Cp936DecodesEveryCodeAsIcusWindows936) {
  // The two single bytes in the expected count are 0x80 and 0xFF, which decode to € and U+F8F5.
  expectDecodingAsIcu("windows-936-2000", false, false);
}

TEST(GbAgainstIcu, Gb18030DecodesEveryCodeOfOneTwoAndFourBytesAsIcu) {
  expectDecodingAsIcu("gb18030", true, true);
}

TEST(GbAgainstIcu, Gb18030EncodesEveryCodePointAsIcu) {
  Converter converter = openConverter("gb18030");
  ASSERT_TRUE(converter);
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    // A surrogate alone is no character to encode; the GbEncoders test covers those.
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    UChar units[2];
    int32_t count = 1;
    if (cp < 0x10000) {
      units[0] = static_cast<UChar>(cp);
    } else {
      // U+1F600 less 0x10000 is 0xF600: the upper ten bits, 0x3D, give 0xD83D and the lower ten,
      // 0x200, give 0xDE00.
      units[0] = static_cast<UChar>(0xD800 + ((cp - 0x10000) >> 10));
      units[1] = static_cast<UChar>(0xDC00 + ((cp - 0x10000) & 0x3FF));
      count = 2;
    }
    char expected[8];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(converter.get());
    const int32_t length =
        ucnv_fromUChars(converter.get(), expected, sizeof expected, units, count, &status);
    ASSERT_TRUE(U_SUCCESS(status)) << std::hex << static_cast<unsigned>(cp);
    unsigned char out[8];
    // Starts at zero for each code point, so no high surrogate is carried from one to the next.
    char16_t pendingHigh = 0;
    const unsigned char* const end =
        encodeGb18030(std::u16string_view(reinterpret_cast<const char16_t*>(units),
                                          static_cast<std::size_t>(count)),
                      out, pendingHigh);
    ASSERT_EQ(hex(bytesOf(out, end)), hex(std::string(expected, static_cast<std::size_t>(length))))
        << "U+" << std::hex << static_cast<unsigned>(cp);
  }
}

// Decodes `bytes` in three pieces cut at `a` and `b`: the units, and the offset of an error.
std::pair<std::u16string, std::optional<std::uint64_t>> decodedInPieces(bool gb18030,
                                                                        const std::string& bytes,
                                                                        std::size_t a,
                                                                        std::size_t b) {
  GbDecoder decoder(gb18030);
  std::u16string units;
  const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
  // Needs a <= b <= bytes.size(). Equal cuts make an empty piece, which must change nothing.
  for (const auto& [from, to] : {std::pair{std::size_t{0}, a}, {a, b}, {b, bytes.size()}}) {
    std::u16string out(GbDecoder::maxUnits(to - from), u'\0');
    const auto result = decoder.decode(std::span(data + from, to - from), out.data());
    units.append(out.data(), result.end);
    if (result.error) return {units, result.error->offset};
  }
  // Asked only after the last piece, since until then an open code may still be completed.
  const auto unfinished = decoder.finish();
  return {units, unfinished ? std::optional(unfinished->offset) : std::nullopt};
}

// An error's offset is that of the faulty code's first byte, counted over the whole stream: in D6
// D0 95 32 82 7F the byte that breaks the code is at 5, but the error is at 2.
TEST(GbDecoders, CodesCutBetweenPiecesAreJoinedAndErrorsKeepTheirOffsets) {
  const struct {
    bool gb18030;
    std::string bytes;
    std::u16string units;
    std::optional<std::uint64_t> error;  // its offset
  } cases[] = {
      {true, "a\xD6\xD0\x95\x32\x82\x36\x81\x30\x81\x30z", u"a中\U00020000\u0080z", std::nullopt},
      {true, "\xD6\xD0\x95\x32\x82\x7F", u"中", 2},
      {true, "\xD6\xD0\x95\x32\x82", u"中", 2},
      {false, "\x80\xD6\xD0\xFF\x81\x40", u"€中\uF8F5丂", std::nullopt},
      {false, "\xD6\xD0\x81\x30", u"中", 2},
  };
  for (const auto& c : cases) {
    // Tries every pair of cuts, so each code is split at each of its bytes; the first case, 12
    // bytes long, gives 13 * 14 / 2 = 91 splits.
    for (std::size_t a = 0; a <= c.bytes.size(); ++a) {
      for (std::size_t b = a; b <= c.bytes.size(); ++b) {
        const auto [units, error] = decodedInPieces(c.gb18030, c.bytes, a, b);
        ASSERT_EQ(error, c.error) << hex(c.bytes) << " cut at " << a << ", " << b;
        // Before an error, everything before the faulty code.
        ASSERT_TRUE(units == c.units) << hex(c.bytes) << " cut at " << a << ", " << b;
      }
    }
  }
}

TEST(GbEncoders, LoneSurrogatesAndPairsCutBetweenPieces) {
  const struct {
    bool gb18030;
    std::u16string first;
    std::u16string second;
    // The "a" stands in a literal of its own because \x37a would be read as a single hex escape.
    std::string bytes;
  } cases[] = {
      {true, u"中\xD83D", u"\xDE00", "\xD6\xD0\x94\x39\xFC\x36"},  // U+1F600 cut in two
      {true, u"\xDE00", u"a",
       "\x84\x31\xA4\x37"
       "a"},  // a lone low: U+FFFD
      {true, u"\xD83D", u"a",
       "\x84\x31\xA4\x37"
       "a"},                                         // a lone high
      {false, u"\xD83D", u"\xDE00\x20AC", "?\x80"},  // a pair is one '?'
      {false, u"\xDE00\xF8F5", u"", "?\xFF"},
  };
  // The high surrogate that ends the first piece waits in pendingHigh for the second call, so both
  // calls must share that variable, and the second writes on from where the first ended. No case
  // ends in a high surrogate, so nothing is still held back when the bytes are compared.
  for (const auto& c : cases) {
    unsigned char out[32];
    char16_t pendingHigh = 0;
    const auto encode = c.gb18030 ? encodeGb18030 : encodeGbk;
    unsigned char* end = encode(c.first, out, pendingHigh);
    end = encode(c.second, end, pendingHigh);
    EXPECT_EQ(hex(bytesOf(out, end)), hex(c.bytes));
  }
}

}  // namespace
}  // namespace velorin::cli
