#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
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
    out[0] = static_cast<unsigned char>(0xE0 | cp >> 12);
    out[1] = static_cast<unsigned char>(0x80 | (cp >> 6 & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    out += 3;
  };
  const auto put4 = [&out](char16_t high, char16_t low) {
    const unsigned cp = 0x10000 + ((high - 0xD800u) << 10) + (low - 0xDC00u);
    out[0] = static_cast<unsigned char>(0xF0 | cp >> 18);
    out[1] = static_cast<unsigned char>(0x80 | (cp >> 12 & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | (cp >> 6 & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    out += 4;
  };
  const auto isLow = [](char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };

  const char16_t* p = units.data();
  const char16_t* const end = p + units.size();
  if (pendingHigh != 0 && p != end) {
    if (isLow(*p)) {
      put4(pendingHigh, *p++);
    } else {
      put3(0xFFFD);
    }
    pendingHigh = 0;
  }
  while (p != end) {
    // The digits, colons and spaces of the entries come in runs: four ASCII units at a time.
    while (end - p >= 4) {
      std::uint64_t four;
      std::memcpy(&four, p, sizeof four);
      if ((four & 0xFF80FF80FF80FF80u) != 0) break;
      out[0] = static_cast<unsigned char>(p[0]);
      out[1] = static_cast<unsigned char>(p[1]);
      out[2] = static_cast<unsigned char>(p[2]);
      out[3] = static_cast<unsigned char>(p[3]);
      out += 4;
      p += 4;
    }
    if (p == end) break;
    const char16_t unit = *p++;
    if (unit < 0x80) {
      *out++ = static_cast<unsigned char>(unit);
    } else if (unit < 0x800) {
      out[0] = static_cast<unsigned char>(0xC0 | unit >> 6);
      out[1] = static_cast<unsigned char>(0x80 | (unit & 0x3F));
      out += 2;
    } else if (unit < 0xD800 || unit > 0xDFFF) {
      put3(unit);
    } else if (unit <= 0xDBFF && p == end) {
      pendingHigh = unit;
    } else if (unit <= 0xDBFF && isLow(*p)) {
      put4(unit, *p++);
    } else {
      put3(0xFFFD);
    }
  }
  return out;
}

}  // namespace velorin::cli
