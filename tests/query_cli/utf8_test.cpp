/*
 * Checks the streaming UTF-8 decoder and encoder on input that arrives in pieces. The decoder
 * tests go through one helper, which cuts the bytes at given offsets, feeds the pieces to a single
 * decoder and then finishes it, so that a sequence split by a cut has to survive from one call to
 * the next. Expected text comes from small encoders written out here, not from the code under
 * test. Faults must come with the same offset wherever the cut falls. The encoder is tested the
 * same way, with the pending half of a surrogate pair handed from call to call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "query_cli/codec/decoders.h"
#include "query_cli/codec/encoders.h"
#include "tests/support/show_text.h"

namespace velorin::cli {
namespace {

using Bytes = std::vector<unsigned char>;

// `units` holds what was decoded ahead of the fault, so it is meaningful with an error as well. An
// empty `error` means that the stream also ended on a whole character.
struct Decoded {
  std::u16string units;
  std::optional<DecodeError> error;
};

// Decodes `bytes` in pieces cut at `cuts` (offsets, ascending), then finishes.
Decoded decodeInPieces(const Bytes& bytes, const std::vector<std::size_t>& cuts) {
  Utf8Decoder decoder;
  Decoded decoded;
  std::size_t from = 0;
  std::vector<std::size_t> ends = cuts;
  // The end of the bytes closes the last piece. A cut at 0 or at the very end therefore gives an
  // empty piece, which the decoder must accept.
  ends.push_back(bytes.size());
  for (const std::size_t to : ends) {
    std::u16string out(Utf8Decoder::maxUnits(to - from), u'\0');
    const auto result =
        decoder.decode(std::span<const unsigned char>(bytes.data() + from, to - from), out.data());
    decoded.units.append(out.data(), result.end);
    // Stops at the first fault without calling finish(), so later pieces cannot add units or
    // replace the error.
    if (result.error) {
      decoded.error = result.error;
      return decoded;
    }
    from = to;
  }
  // Only here can a sequence cut short by the end of input be reported, because during decoding
  // more bytes might still follow.
  decoded.error = decoder.finish();
  return decoded;
}

// Expects a code point up to U+10FFFF and checks nothing; a surrogate would be encoded like any
// other value. 中, U+4E2D, gives E4 from its top four bits, then B8 and AD from six bits each.
Bytes utf8Of(char32_t cp) {
  if (cp < 0x80) return {static_cast<unsigned char>(cp)};
  if (cp < 0x800) {
    return {static_cast<unsigned char>(0xC0 | cp >> 6),
            static_cast<unsigned char>(0x80 | (cp & 0x3F))};
  }
  if (cp < 0x10000) {
    return {static_cast<unsigned char>(0xE0 | cp >> 12),
            static_cast<unsigned char>(0x80 | (cp >> 6 & 0x3F)),
            static_cast<unsigned char>(0x80 | (cp & 0x3F))};
  }
  return {static_cast<unsigned char>(0xF0 | cp >> 18),
          static_cast<unsigned char>(0x80 | (cp >> 12 & 0x3F)),
          static_cast<unsigned char>(0x80 | (cp >> 6 & 0x3F)),
          static_cast<unsigned char>(0x80 | (cp & 0x3F))};
}

// U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give D83D and its lower ten, 0x200,
// give DE00.
std::u16string utf16Of(char32_t cp) {
  if (cp < 0x10000) return std::u16string(1, static_cast<char16_t>(cp));
  return {static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)),
          static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF))};
}

TEST(Utf8Decoder, EveryScalarValueDecodesWhereverThePiecesAreCut) {
  // Each code point between two ASCII letters, so that cuts fall before, inside and after it.
  for (char32_t cp = 0; cp <= 0x10FFFF; cp += cp < 0x30000 ? 1 : 0x101) {
    // Surrogates are no scalar values and have no well-formed UTF-8. The loop takes each code
    // point below U+30000 and beyond that one in 0x101, a step that keeps changing the low bits
    // while saving time.
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    Bytes bytes{'a'};
    const Bytes encoded = utf8Of(cp);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    bytes.push_back('b');
    std::u16string expected = u"a";
    expected += utf16Of(cp);
    expected += u'b';
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
      const Decoded decoded = decodeInPieces(bytes, {cut});
      ASSERT_FALSE(decoded.error) << "U+" << std::hex << static_cast<unsigned>(cp);
      ASSERT_EQ(decoded.units, expected) << "U+" << std::hex << static_cast<unsigned>(cp);
    }
  }
}

TEST(Utf8Decoder, IllFormedBytesAreNamedByTheOffsetOfTheirSequence) {
  // The overlong and out-of-range cases have valid-looking continuation bytes and fail only by
  // value: E0 80 AF would be U+002F, F0 8F BF BF U+FFFF, ED A0 80 U+D800 and F4 90 80 80 U+110000.
  const struct {
    const char* why;
    Bytes bytes;
    std::uint64_t offset;
    unsigned char byte;
    std::u16string_view before;  // what decodes ahead of the fault
  } cases[] = {
      {"at the start: a lone continuation byte", {0x80, 'a'}, 0, 0x80, u""},
      {"at the start: 0xFF", {0xFF}, 0, 0xFF, u""},
      {"in the middle: 0xFE after 中", {0xE4, 0xB8, 0xAD, 0xFE, 'a'}, 3, 0xFE, u"中"},
      {"in the middle: a sequence broken by ASCII", {'x', 0xE4, 0xB8, 'y'}, 1, 0xE4, u"x"},
      {"at the end: a sequence cut short", {'a', 0xE4, 0xB8}, 1, 0xE4, u"a"},
      {"at the end: a lone lead byte", {0xE4, 0xB8, 0xAD, 0xF0}, 3, 0xF0, u"中"},
      {"overlong slash", {'a', 0xC0, 0xAF}, 1, 0xC0, u"a"},
      {"overlong three bytes", {0xE0, 0x80, 0xAF}, 0, 0xE0, u""},
      {"overlong four bytes", {0xF0, 0x8F, 0xBF, 0xBF}, 0, 0xF0, u""},
      {"a surrogate encoded", {0xED, 0xA0, 0x80}, 0, 0xED, u""},
      {"past U+10FFFF", {0xF4, 0x90, 0x80, 0x80}, 0, 0xF4, u""},
      {"five-byte lead", {0xF8, 0x88, 0x80, 0x80, 0x80}, 0, 0xF8, u""},
  };
  for (const auto& c : cases) {
    // Whole, and cut at every place: the same fault at the same offset.
    for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
      SCOPED_TRACE(std::string(c.why) + ", cut at " + std::to_string(cut));
      const Decoded decoded = decodeInPieces(c.bytes, {cut});
      ASSERT_TRUE(decoded.error);
      // The offset is that of the lead byte, even when it came in an earlier piece than the byte
      // that showed the fault.
      EXPECT_EQ(decoded.error->offset, c.offset);
      EXPECT_EQ(decoded.error->byte, c.byte);
      EXPECT_EQ(testing::show(decoded.units), testing::show(c.before));
    }
  }
}

TEST(Utf8Decoder, OffsetsCountTheWholeStream) {
  Bytes bytes;
  for (int i = 0; i < 1000; ++i) bytes.insert(bytes.end(), {0xE4, 0xB8, 0xAD});
  bytes.push_back(0xFF);
  // Each cut falls inside a three-byte character (500 is 166 * 3 + 2), so bytes carried over must
  // be counted exactly once for the fault to come out at 3000.
  const Decoded decoded = decodeInPieces(bytes, {1, 500, 1001, 2999});
  ASSERT_TRUE(decoded.error);
  EXPECT_EQ(decoded.error->offset, 3000u);
  EXPECT_EQ(decoded.units.size(), 1000u);
}

TEST(Utf8Encoder, PairsJoinAcrossPiecesAndLoneHalvesBecomeReplacementCharacters) {
  const auto encode = [](std::initializer_list<std::u16string_view> pieces) {
    std::string bytes;
    // Lives outside the loop so that a high half ending one piece can meet its low half in the
    // next.
    char16_t pending = 0;
    for (const std::u16string_view piece : pieces) {
      unsigned char out[64];
      const unsigned char* const end = encodeUtf8(piece, out, pending);
      bytes.append(reinterpret_cast<const char*>(out), static_cast<std::size_t>(end - out));
    }
    return bytes;
  };
  EXPECT_EQ(encode({u"a中é"}), "a\xE4\xB8\xAD\xC3\xA9");
  EXPECT_EQ(encode({u"\U0001F600"}), "\xF0\x9F\x98\x80");
  EXPECT_EQ(encode({u"x\xD83D", u"\xDE00y"}), "x\xF0\x9F\x98\x80y");
  // A low half with nothing before it is replaced at once. The high half is replaced when the z
  // after it shows that no low half follows.
  EXPECT_EQ(encode({u"\xDE00", u"\xD83Dz"}), "\xEF\xBF\xBD\xEF\xBF\xBDz");
}

}  // namespace
}  // namespace velorin::cli
