/*
 * Converts between UTF-16 units or code points and GB18030 codes. unitsByCode inverts the code
 * page 936 table and applies the two-byte differences; gb18030BytesByUnit inverts that result in
 * turn, so a unit left without a code stays 0 and needs four bytes. Four-byte codes are handled as
 * linear indexes: a range search below U+10000, plain arithmetic from there on.
 */
#include "conversion/gb18030.h"

#include <algorithm>
#include <vector>

#include "conversion/cp936.h"

namespace velorin {

namespace {

constexpr std::uint32_t kSupplementaryStart = gb18030FourByteIndex(0x90, 0x30, 0x81, 0x30);

std::array<char16_t, 65536> makeUnitsByCode(bool gb18030) {
  std::array<char16_t, 65536> units{};
  for (std::uint32_t unit = 0x80; unit < 0x10000; ++unit) {
    // '?' stands for every unit the code page lacks; the one-byte codes 80 and FF are real.
    const std::uint16_t pattern = kCp936Bytes[unit];
    if (pattern >= 0x80) units[pattern] = static_cast<char16_t>(unit);
  }
  if (gb18030) {
    // Code page 936 fills these one-byte codes; for GB18030 they must read as no code.
    units[0x80] = units[0xFF] = 0;
    for (const Gb18030Pair& pair : kGb18030TwoByteDifferences) {
      units[pair.code] = static_cast<char16_t>(pair.unit);
    }
  }
  return units;
}

// The four-byte ranges by unit: all but one follow the units in order, and U+E7C7 has a code
// of its own among them.
struct UnitRange {
  std::uint32_t unit;
  std::uint32_t code;
};

std::vector<UnitRange> makeRangesByUnit() {
  std::vector<UnitRange> ranges;
  for (const Gb18030Pair& range : kGb18030FourByteRanges)
    ranges.push_back({range.unit, range.code});
  std::sort(ranges.begin(), ranges.end(),
            [](const UnitRange& a, const UnitRange& b) { return a.unit < b.unit; });
  return ranges;
}

std::array<std::uint16_t, 65536> makeBytesByUnit() {
  std::array<std::uint16_t, 65536> bytes{};
  for (std::uint16_t unit = 0; unit < 0x80; ++unit) bytes[unit] = unit;
  const auto& units = unitsByCode(true);
  // Zero means no code here, so skipping it keeps bytes[0] as the one-byte code of U+0000.
  for (std::uint32_t code = 0x8140; code < 0x10000; ++code) {
    if (units[code] != 0) bytes[units[code]] = static_cast<std::uint16_t>(code);
  }
  return bytes;
}

}  // namespace

const std::array<char16_t, 65536>& unitsByCode(bool gb18030) noexcept {
  // Worked out once, on first use, from the code page's table: 128 KB each.
  static const std::array<char16_t, 65536> kCp936 = makeUnitsByCode(false);
  static const std::array<char16_t, 65536> kGb18030 = makeUnitsByCode(true);
  return gb18030 ? kGb18030 : kCp936;
}

const std::array<std::uint16_t, 65536>& gb18030BytesByUnit() noexcept {
  static const std::array<std::uint16_t, 65536> kBytes = makeBytesByUnit();
  return kBytes;
}

std::optional<char32_t> gb18030CodePointOfFourByte(std::uint32_t index) noexcept {
  if (index >= kSupplementaryStart) {
    const std::uint32_t codePoint = index - kSupplementaryStart + 0x10000;
    if (codePoint > 0x10FFFF) return std::nullopt;
    return codePoint;
  }
  if (index >= kGb18030FourByteBmpEnd) return std::nullopt;
  // Finds the first range starting past index; the one before it holds index. Codes and units rise
  // together inside a range, so the distance from its start carries over to the unit.
  const auto after =
      std::upper_bound(kGb18030FourByteRanges.begin(), kGb18030FourByteRanges.end(), index,
                       [](std::uint32_t i, const Gb18030Pair& range) { return i < range.code; });
  const Gb18030Pair& range = *(after - 1);
  return range.unit + (index - range.code);
}

std::uint32_t gb18030FourBytesOf(char32_t codePoint) noexcept {
  std::uint32_t index;
  if (codePoint >= 0x10000) {
    index = codePoint - 0x10000 + kSupplementaryStart;
  } else {
    static const std::vector<UnitRange> kByUnit = makeRangesByUnit();
    const auto after =
        std::upper_bound(kByUnit.begin(), kByUnit.end(), codePoint,
                         [](char32_t c, const UnitRange& range) { return c < range.unit; });
    // Needs a range starting at or below codePoint, or this reads before the first element. A unit
    // with a two-byte code would get an index past its range's end.
    const UnitRange& range = *(after - 1);
    index = range.code + (codePoint - range.unit);
  }
  // Peels off digits from the right with radices 10, 126 and 10: U+10000 has index 189000, which
  // gives 0x30, 0x81, 0x30 and 15 + 0x81 = 0x90, so 0x90308130.
  const std::uint32_t b4 = index % 10 + 0x30;
  index /= 10;
  const std::uint32_t b3 = index % 126 + 0x81;
  index /= 126;
  const std::uint32_t b2 = index % 10 + 0x30;
  const std::uint32_t b1 = index / 10 + 0x81;
  return b1 << 24 | b2 << 16 | b3 << 8 | b4;
}

}  // namespace velorin
