#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "query_cli/encoding.h"

namespace velorin::cli {

// UTF-16 to bytes in an encoding, piece by piece. Each encoder writes `units` at `out` and
// returns the end; `pendingHigh` carries a high surrogate at the end of one piece over to the
// next, so that a pair cut between two pieces is still one character. A surrogate without its
// partner (only text from Windows can hold one) is written as U+FFFD would be.

// Bytes a UTF-16 unit can take at the most in any of the encodings: four in GB18030.
inline constexpr std::size_t kMaxBytesPerUnit = 4;

// In `encoding` (room for kMaxBytesPerUnit a unit at `out`).
unsigned char* encodeText(Encoding encoding, std::u16string_view units, unsigned char* out,
                          char16_t& pendingHigh) noexcept;

// A whole text at once: a file name, a message.
std::string bytesOf(Encoding encoding, std::u16string_view text);

// Bytes `units` UTF-16 units can take in UTF-8 at the most: three a unit.
constexpr std::size_t maxUtf8Bytes(std::size_t units) noexcept {
  return units * 3;
}

// UTF-8 (room for maxUtf8Bytes at `out`).
unsigned char* encodeUtf8(std::u16string_view units, unsigned char* out,
                          char16_t& pendingHigh) noexcept;

// Code page 936 (two bytes a unit at the most). A character the code page lacks becomes '?',
// as the code page's own conversion writes it, and so does a lone surrogate; a pair is one '?'.
unsigned char* encodeGbk(std::u16string_view units, unsigned char* out,
                         char16_t& pendingHigh) noexcept;

// GB18030, which has every code point (four bytes a unit at the most).
unsigned char* encodeGb18030(std::u16string_view units, unsigned char* out,
                             char16_t& pendingHigh) noexcept;

}  // namespace velorin::cli
