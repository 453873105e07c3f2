#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "conversion/cp936.h"
#include "conversion/h2d.h"

namespace velorin {

// A character, ':', zone text, position text, ' ': at most 1 + 1 + 4 + 4 + 1 ("丂:0-310-96 ").
inline constexpr std::size_t kMaxEntryLength = 11;

namespace detail {

struct HalfText {
  char16_t text[4];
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
  }
  return table;
}

inline constexpr std::array<HalfText, 256> kHalfTexts = makeHalfTexts();

}  // namespace detail

// Writes the entry of `ch` at `out`, which must have room for kMaxEntryLength units, and
// returns the end of what it wrote: `out` itself when `ch` has no entry. Only a code whose
// hexadecimal writing has four digits has one, which passes over every one-byte code and '?'.
inline char16_t* writeEntry(char16_t ch, char16_t* out) noexcept {
  const std::uint16_t pattern = kCp936Bytes[ch];
  if (pattern < 0x1000) return out;
  const unsigned lead = pattern >> 8;
  const unsigned trail = pattern & 0xFFu;
  const detail::HalfText& zone = detail::kHalfTexts[lead];
  const detail::HalfText& position = detail::kHalfTexts[trail];
  out[0] = ch;
  out[1] = u':';
  if (lead >= 0xA0 && trail >= 0xA0) {
    // GB2312 proper: both halves are two digits, so the entry has a fixed length and the next
    // one can be written before this one's lengths are even loaded.
    std::memcpy(out + 2, zone.text, 2 * sizeof(char16_t));
    std::memcpy(out + 4, position.text, 2 * sizeof(char16_t));
    out[6] = u' ';
    return out + 7;
  }
  // Whole four-unit copies, then advance by the real length.
  std::memcpy(out + 2, zone.text, sizeof zone.text);
  char16_t* next = out + 2 + zone.length;
  std::memcpy(next, position.text, sizeof position.text);
  next += position.length;
  *next++ = u' ';
  return next;
}

// The entry of `ch` as a string; empty when `ch` has none.
std::u16string entry(char16_t ch);

}  // namespace velorin
