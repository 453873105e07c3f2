#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace velorin {

// GB18030 as ICU's converter "gb18030" has it: one byte for ASCII, the two-byte codes of code
// page 936 but for a few (kGb18030TwoByteDifferences), and four-byte codes for every other
// code point, in code point order.

struct Gb18030Pair {
  std::uint32_t code;  // a two-byte code, or the index of a four-byte code from 0x81308130
  std::uint32_t unit;
};

// Generated (gb18030_table.cpp): two-byte codes and the unit each gives where that differs
// from code page 936, by code; the ranges of four-byte codes below U+10000, by index and by
// unit at once, each rising one unit a code; the index just past U+FFFF's.
extern const std::span<const Gb18030Pair> kGb18030TwoByteDifferences;
extern const std::span<const Gb18030Pair> kGb18030FourByteRanges;
extern const std::uint32_t kGb18030FourByteBmpEnd;

// The index of the four-byte code b1 b2 b3 b4 (each in its range: 81..FE, 30..39).
constexpr std::uint32_t gb18030FourByteIndex(unsigned b1, unsigned b2, unsigned b3,
                                             unsigned b4) noexcept {
  return (((b1 - 0x81u) * 10 + (b2 - 0x30u)) * 126 + (b3 - 0x81u)) * 10 + (b4 - 0x30u);
}

// The code point of the four-byte code at `index`; nothing where none is assigned.
std::optional<char32_t> gb18030CodePointOfFourByte(std::uint32_t index) noexcept;
// The four bytes of a code point without a one- or two-byte code, as lead << 24 | ... .
std::uint32_t gb18030FourBytesOf(char32_t codePoint) noexcept;
// The same bytes written at `out`; returns their end.
inline unsigned char* writeGb18030FourBytes(char32_t codePoint, unsigned char* out) noexcept {
  const std::uint32_t bytes = gb18030FourBytesOf(codePoint);
  out[0] = static_cast<unsigned char>(bytes >> 24);
  out[1] = static_cast<unsigned char>(bytes >> 16);
  out[2] = static_cast<unsigned char>(bytes >> 8);
  out[3] = static_cast<unsigned char>(bytes);
  return out + 4;
}

// By unit: the one-byte code (below 0x80), the two-byte code (lead << 8 | trail), or 0 for
// a unit with a four-byte code. U+0000 is its own one-byte code.
const std::array<std::uint16_t, 65536>& gb18030BytesByUnit() noexcept;
// By code, one byte from 0x80 up or two (lead << 8 | trail): its unit; the same table serves
// code page 936 with `gb18030` false. 0 where there is no such code.
const std::array<char16_t, 65536>& unitsByCode(bool gb18030) noexcept;

}  // namespace velorin
