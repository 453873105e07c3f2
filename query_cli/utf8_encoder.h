#pragma once

#include <cstddef>
#include <string_view>

namespace velorin::cli {

// Bytes `units.size()` UTF-16 units can take in UTF-8 at the most: three a unit.
constexpr std::size_t maxUtf8Bytes(std::size_t units) noexcept {
  return units * 3;
}

// Writes `units` as UTF-8 at `out` (room for maxUtf8Bytes) and returns the end. A surrogate
// without its partner becomes U+FFFD: only text from Windows can hold one. `pendingHigh`
// carries a high surrogate at the end of one piece over to the next.
inline unsigned char* encodeUtf8(std::u16string_view units, unsigned char* out,
                                 char16_t& pendingHigh) noexcept {
  const auto put3 = [&out](unsigned cp) {
    *out++ = static_cast<unsigned char>(0xE0 | cp >> 12);
    *out++ = static_cast<unsigned char>(0x80 | (cp >> 6 & 0x3F));
    *out++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
  };
  for (const char16_t unit : units) {
    if (pendingHigh != 0) {
      if (unit >= 0xDC00 && unit <= 0xDFFF) {
        const unsigned cp = 0x10000 + ((pendingHigh - 0xD800u) << 10) + (unit - 0xDC00u);
        *out++ = static_cast<unsigned char>(0xF0 | cp >> 18);
        *out++ = static_cast<unsigned char>(0x80 | (cp >> 12 & 0x3F));
        *out++ = static_cast<unsigned char>(0x80 | (cp >> 6 & 0x3F));
        *out++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        pendingHigh = 0;
        continue;
      }
      put3(0xFFFD);
      pendingHigh = 0;
    }
    if (unit < 0x80) {
      *out++ = static_cast<unsigned char>(unit);
    } else if (unit < 0x800) {
      *out++ = static_cast<unsigned char>(0xC0 | unit >> 6);
      *out++ = static_cast<unsigned char>(0x80 | (unit & 0x3F));
    } else if (unit >= 0xD800 && unit <= 0xDBFF) {
      pendingHigh = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      put3(0xFFFD);
    } else {
      put3(unit);
    }
  }
  return out;
}

}  // namespace velorin::cli
