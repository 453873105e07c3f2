// Every UTF-16 code unit against ICU's "windows-936-2000", worked out here the other way round
// from the generator: decode every byte sequence and keep the pairs that also encode back.
#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <array>
#include <cstdint>
#include <memory>

#include "conversion/cp936.h"

namespace velorin {
namespace {

using Converter = std::unique_ptr<UConverter, decltype(&ucnv_close)>;

// With fallbacks off, ICU leaves out its one-way mappings from Unicode, which would otherwise blur
// the round trip.
Converter openConverter() {
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open("windows-936-2000", &status), &ucnv_close);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  ucnv_setFallback(converter.get(), false);
  return converter;
}

// The unit that `bytes` decode to when that is a single unit, else -1.
int decode(UConverter* converter, const char* bytes, int length) {
  // Room for four units lets a sequence that decodes to more than one be counted and turned down.
  // Bytes ICU cannot decode may come back as U+FFFD; encodesTo then rejects them, as that unit
  // does not encode to the same bytes.
  UChar units[4];
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(converter);
  const int32_t count = ucnv_toUChars(converter, units, 4, bytes, length, &status);
  return U_SUCCESS(status) && count == 1 ? units[0] : -1;
}

bool encodesTo(UConverter* converter, UChar unit, const char* bytes, int length) {
  char out[8];
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(converter);
  const int32_t count = ucnv_fromUChars(converter, out, sizeof out, &unit, 1, &status);
  return U_SUCCESS(status) && count == length && std::equal(bytes, bytes + length, out);
}

TEST(Cp936AgainstIcu, EveryCodeUnitMatchesTheRoundTripMappings) {
  Converter converter = openConverter();
  ASSERT_TRUE(converter);
  std::array<std::uint16_t, 65536> expected{};
  // Units that no byte sequence claims keep '?', the code cp936Code gives for them.
  expected.fill('?');
  int twoByte = 0;
  // Enters a pair only when it holds in both directions. Adding the comparison counts the two-byte
  // pairs alone.
  const auto take = [&](const char* bytes, int length, std::uint16_t pattern) {
    const int unit = decode(converter.get(), bytes, length);
    if (unit < 0 || !encodesTo(converter.get(), static_cast<UChar>(unit), bytes, length)) return;
    expected[static_cast<std::size_t>(unit)] = pattern;
    twoByte += length == 2;
  };
  for (int byte = 0; byte < 256; ++byte) {
    const char bytes[1] = {static_cast<char>(byte)};
    take(bytes, 1, static_cast<std::uint16_t>(byte));
  }
  // The trail loop also passes 0x7F, which is no valid trail byte. That leaves 126 leads times 190
  // trails, the 23940 pairs expected below.
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      take(bytes, 2, static_cast<std::uint16_t>(lead << 8 | trail));
    }
  }
  EXPECT_EQ(twoByte, 23940);

  int mismatches = 0;
  for (std::uint32_t unit = 0; unit < 0x10000; ++unit) {
    const auto ours = static_cast<std::uint16_t>(cp936Code(static_cast<char16_t>(unit)));
    // The count goes up only on a difference. The first 20 are printed and the rest just counted,
    // so a badly wrong table still gives a short report.
    if (ours != expected[unit] && ++mismatches <= 20) {
      ADD_FAILURE() << "U+" << std::hex << unit << ": table has 0x" << ours << ", ICU round trip 0x"
                    << expected[unit];
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace velorin
