// Writes conversion/gb18030_table.cpp from ICU's converter "gb18030": the two-byte codes whose
// character differs from code page 936's (the rest are shared), and the four-byte codes of the
// Basic Multilingual Plane as ranges over which code and character rise together. Four-byte
// codes past the plane need no table: they follow the code points from 0x90308130 on.
//
//   usage: gen_gb18030_table OUTPUT.cpp
#include <unicode/ucnv.h>
#include <unicode/uversion.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what, UErrorCode status) {
  std::fprintf(stderr, "gen_gb18030_table: %s: %s\n", what, u_errorName(status));
  std::exit(1);
}

UConverter* open(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(name, &status);
  if (U_FAILURE(status)) fail(name, status);
  ucnv_setFallback(converter, false);
  // Stop at an unmapped code instead of substituting, so that it shows as a failure.
  ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) fail("callbacks", status);
  return converter;
}

// The one BMP unit `bytes` decode to, or -1.
int decodeUnit(UConverter* converter, const char* bytes, int length) {
  UChar units[4];
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(converter);
  const int32_t count = ucnv_toUChars(converter, units, 4, bytes, length, &status);
  return U_SUCCESS(status) && count == 1 ? units[0] : -1;
}

bool encodesBack(UConverter* converter, int unit, const char* bytes, int length) {
  const UChar source = static_cast<UChar>(unit);
  char out[8];
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(converter);
  const int32_t count = ucnv_fromUChars(converter, out, sizeof out, &source, 1, &status);
  if (U_FAILURE(status) || count != length) return false;
  for (int i = 0; i < length; ++i) {
    if (out[i] != bytes[i]) return false;
  }
  return true;
}

struct Range {
  std::uint32_t linear;  // the four-byte code's index from 0x81308130
  std::uint32_t unit;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_gb18030_table OUTPUT.cpp\n");
    return 2;
  }
  UConverter* const gb18030 = open("gb18030");
  UConverter* const cp936 = open("windows-936-2000");

  std::vector<Range> differences;  // two-byte code, its GB18030 unit
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      const int unit = decodeUnit(gb18030, bytes, 2);
      if (unit < 0 || !encodesBack(gb18030, unit, bytes, 2)) {
        std::fprintf(stderr, "gen_gb18030_table: %02X%02X does not round-trip\n", lead, trail);
        return 1;
      }
      if (unit != decodeUnit(cp936, bytes, 2)) {
        differences.push_back({lead << 8 | trail, static_cast<std::uint32_t>(unit)});
      }
    }
  }

  std::vector<Range> ranges;
  std::uint32_t linear = 0;
  for (unsigned b1 = 0x81; b1 <= 0x84; ++b1) {
    for (unsigned b2 = 0x30; b2 <= 0x39; ++b2) {
      for (unsigned b3 = 0x81; b3 <= 0xFE; ++b3) {
        for (unsigned b4 = 0x30; b4 <= 0x39; ++b4, ++linear) {
          const char bytes[4] = {static_cast<char>(b1), static_cast<char>(b2),
                                 static_cast<char>(b3), static_cast<char>(b4)};
          const int unit = decodeUnit(gb18030, bytes, 4);
          if (unit < 0) continue;  // past U+FFFF: no character
          if (!encodesBack(gb18030, unit, bytes, 4)) {
            std::fprintf(stderr, "gen_gb18030_table: %02X%02X%02X%02X does not round-trip\n", b1,
                         b2, b3, b4);
            return 1;
          }
          const auto u = static_cast<std::uint32_t>(unit);
          if (ranges.empty() || u - ranges.back().unit != linear - ranges.back().linear) {
            ranges.push_back({linear, u});
          }
        }
      }
    }
  }
  // Where the last range ends: the code after U+FFFF's.
  std::uint32_t bmpEnd = 0;
  {
    const UChar last = 0xFFFF;
    char out[8];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(gb18030);
    const int32_t count = ucnv_fromUChars(gb18030, out, sizeof out, &last, 1, &status);
    if (U_FAILURE(status) || count != 4) fail("U+FFFF", status);
    const auto b = [&](int i) {
      return static_cast<std::uint32_t>(static_cast<unsigned char>(out[i]));
    };
    bmpEnd = (((b(0) - 0x81) * 10 + (b(1) - 0x30)) * 126 + (b(2) - 0x81)) * 10 + (b(3) - 0x30) + 1;
  }
  ucnv_close(gb18030);
  ucnv_close(cp936);

  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  UVersionInfo icuVersion;
  u_getVersion(icuVersion);
  char icuText[U_MAX_VERSION_STRING_LENGTH];
  u_versionToString(icuVersion, icuText);
  std::fprintf(
      out,
      "// Generated by conversion/generator/gen_gb18030_table.cpp from ICU %s, converter\n"
      "// gb18030 (%zu two-byte codes differ from windows-936-2000, %zu four-byte ranges).\n"
      "// Do not edit; regenerate with\n"
      "//   cmake --build --preset dev --target regenerate-gb18030-table\n"
      "// clang-format off\n"
      "#include \"conversion/gb18030.h\"\n\n"
      "namespace velorin {\n\n"
      "namespace {\n\n"
      "constexpr Gb18030Pair kDifferences[] = {\n",
      icuText, differences.size(), ranges.size());
  for (const Range& d : differences) std::fprintf(out, "  {0x%04X, 0x%04X},\n", d.linear, d.unit);
  std::fprintf(out, "};\n\nconstexpr Gb18030Pair kRanges[] = {\n");
  for (const Range& r : ranges) std::fprintf(out, "  {%u, 0x%04X},\n", r.linear, r.unit);
  std::fprintf(out,
               "};\n\n}  // namespace\n\n"
               "const std::span<const Gb18030Pair> kGb18030TwoByteDifferences(kDifferences);\n"
               "const std::span<const Gb18030Pair> kGb18030FourByteRanges(kRanges);\n"
               "const std::uint32_t kGb18030FourByteBmpEnd = %u;\n\n"
               "}  // namespace velorin\n",
               bmpEnd);
  if (std::fclose(out) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  std::printf("gen_gb18030_table: ICU %s, %zu differences, %zu ranges\n", icuText,
              differences.size(), ranges.size());
  return 0;
}
