#pragma once

#include <array>
#include <cstdint>

namespace velorin {

// Code page 936 byte patterns indexed by UTF-16 code unit: one-byte codes as 0x00..0xFF,
// two-byte codes as lead * 256 + trail. Units the code page cannot represent hold '?'.
// 16 bits an entry rather than anything packed: one load per character is the whole lookup.
extern const std::array<std::uint16_t, 65536> kCp936Bytes;

// The signed 16-bit code of a code unit: two-byte codes are negative, since every lead
// byte is 0x81 or above.
inline std::int16_t cp936Code(char16_t unit) noexcept {
  return static_cast<std::int16_t>(kCp936Bytes[unit]);
}

}  // namespace velorin
