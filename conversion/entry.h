#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "conversion/cp936.h"
#include "conversion/h2d.h"

namespace velorin {

// A character, ':', zone text, position text, ' ': at most 1 + 1 + 4 + 4 + 1 ("丂:0-310-96 ").
inline constexpr std::size_t kMaxEntryLength = 11;

// The same entry in UTF-8: a character of the code page takes two or three bytes there.
inline constexpr std::size_t kMaxEntryBytes = 13;

namespace detail {

// 16 bytes rather than 13: a shift, not a multiplication, finds an entry.
struct alignas(16) HalfText {
  char16_t text[4];
  unsigned char bytes[4];  // the same digits for UTF-8 output
  std::uint8_t length;
};

// h2d of every byte's two-digit hex writing, worked out once at compile time so the query loop
// copies text instead of formatting numbers.
constexpr std::array<HalfText, 256> makeHalfTexts() {
  constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::array<HalfText, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    const char16_t hex[2] = {kHex[byte >> 4], kHex[byte & 0xF]};
    int n = h2dValue(std::u16string_view(hex, 2));
    HalfText& half = table[static_cast<std::size_t>(byte)];
    std::uint8_t length = 0;
    if (n < 10) half.text[length++] = u'0';
    if (n < 0) {
      half.text[length++] = u'-';
      n = -n;
    }
    if (n >= 10) half.text[length++] = static_cast<char16_t>(u'0' + n / 10);
    half.text[length++] = static_cast<char16_t>(u'0' + n % 10);
    half.length = length;
    for (int i = 0; i < 4; ++i) half.bytes[i] = static_cast<unsigned char>(half.text[i]);
  }
  return table;
}

inline constexpr std::array<HalfText, 256> kHalfTexts = makeHalfTexts();

template <class Unit>
constexpr const Unit* digitsOf(const HalfText& half) noexcept {
  if constexpr (std::is_same_v<Unit, char16_t>) {
    return half.text;
  } else {
    return half.bytes;
  }
}

}  // namespace detail

// Writes the entry of `ch` at `out`, which must have room for kMaxEntryLength units (UTF-16)
// or kMaxEntryBytes (UTF-8), and returns the end of what it wrote: `out` itself when `ch` has
// no entry. Only a code whose hexadecimal writing has four digits has one, which passes over
// every one-byte code and '?'. One writing for the window's UTF-16 and a pipe's UTF-8, so that
// the two never differ.
template <class Unit>
inline Unit* writeEntryIn(char16_t ch, Unit* out) noexcept {
  static_assert(std::is_same_v<Unit, char16_t> || std::is_same_v<Unit, unsigned char>);
  const std::uint16_t pattern = kCp936Bytes[ch];
  if (pattern < 0x1000) return out;
  const unsigned lead = pattern >> 8;
  const unsigned trail = pattern & 0xFFu;
  const detail::HalfText& zone = detail::kHalfTexts[lead];
  const detail::HalfText& position = detail::kHalfTexts[trail];
  if constexpr (std::is_same_v<Unit, char16_t>) {
    *out++ = ch;
  } else if (ch < 0x800) [[unlikely]] {
    // Every character with an entry lies in the BMP outside the surrogates: two or three bytes;
    // three for every hanzi.
    *out++ = static_cast<unsigned char>(0xC0 | ch >> 6);
    *out++ = static_cast<unsigned char>(0x80 | (ch & 0x3F));
  } else {
    *out++ = static_cast<unsigned char>(0xE0 | ch >> 12);
    *out++ = static_cast<unsigned char>(0x80 | (ch >> 6 & 0x3F));
    *out++ = static_cast<unsigned char>(0x80 | (ch & 0x3F));
  }
  *out++ = u':';
  if (lead >= 0xA0 && trail >= 0xA0) {
    // GB2312 proper: both halves are two digits, so the entry has a fixed length and the next
    // one can be written before this one's lengths are even loaded.
    std::memcpy(out, detail::digitsOf<Unit>(zone), 2 * sizeof(Unit));
    std::memcpy(out + 2, detail::digitsOf<Unit>(position), 2 * sizeof(Unit));
    out[4] = u' ';
    return out + 5;
  }
  // Whole four-unit copies, then advance by the real length.
  std::memcpy(out, detail::digitsOf<Unit>(zone), 4 * sizeof(Unit));
  Unit* next = out + zone.length;
  std::memcpy(next, detail::digitsOf<Unit>(position), 4 * sizeof(Unit));
  next += position.length;
  *next++ = u' ';
  return next;
}

// The zone-position text of the entry of the two-byte code `pattern` alone, what follows its
// colon: "5448", "0-310-96". Room for 8 units, and 4 more that may be overwritten.
template <class Unit>
inline Unit* writeZonePositionIn(std::uint16_t pattern, Unit* out) noexcept {
  const detail::HalfText& zone = detail::kHalfTexts[pattern >> 8];
  const detail::HalfText& position = detail::kHalfTexts[pattern & 0xFFu];
  std::memcpy(out, detail::digitsOf<Unit>(zone), 4 * sizeof(Unit));
  out += zone.length;
  std::memcpy(out, detail::digitsOf<Unit>(position), 4 * sizeof(Unit));
  return out + position.length;
}

inline char16_t* writeEntry(char16_t ch, char16_t* out) noexcept {
  return writeEntryIn(ch, out);
}

// The entry of `ch` as a string; empty when `ch` has none.
std::u16string entry(char16_t ch);

}  // namespace velorin
