/*
 * Encodes UTF-16 as code page 936 or GB18030. Both encoders run eachCodePoint, which joins
 * surrogates and writes ASCII itself, and give it a step that looks up the rest in a table.
 * pendingHigh is the only state kept from one piece to the next, and a surrogate still in it after
 * the last piece is the caller's to write.
 */
#include "query_cli/codec/gb_encoder.h"

#include <cstdint>

#include "conversion/cp936.h"
#include "conversion/gb18030.h"

namespace velorin::cli {

namespace {

bool isHigh(char16_t unit) noexcept {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLow(char16_t unit) noexcept {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

unsigned char* putPattern(std::uint16_t pattern, unsigned char* out) noexcept {
  if (pattern >= 0x100) *out++ = static_cast<unsigned char>(pattern >> 8);
  *out++ = static_cast<unsigned char>(pattern);
  return out;
}

// Walks `units`, joining pairs (also across pieces), and hands every code point, or U+FFFD for
// a lone surrogate, to `put`.
template <class Put>
unsigned char* eachCodePoint(std::u16string_view units, unsigned char* out, char16_t& pendingHigh,
                             Put put) noexcept {
  const char16_t* p = units.data();
  const char16_t* const end = p + units.size();
  if (pendingHigh != 0 && p != end) {
    if (isLow(*p)) {
      // D842 and DFB7 give 0x10000 + 0x10800 + 0x3B7 = U+20BB7.
      out = put(0x10000 + ((pendingHigh - 0xD800u) << 10) + (*p++ - 0xDC00u), out);
    } else {
      // The unit at p isn't consumed: after a pending D842, an 'A' still comes out, behind the
      // replacement.
      out = put(0xFFFD, out);
    }
    pendingHigh = 0;
  }
  while (p != end) {
    const char16_t unit = *p++;
    if (unit < 0x80) {
      *out++ = static_cast<unsigned char>(unit);
    } else if (!isHigh(unit) && !isLow(unit)) {
      out = put(unit, out);
    } else if (isHigh(unit) && p == end) {
      // Nothing is written until the next piece shows whether a low surrogate follows.
      pendingHigh = unit;
    } else if (isHigh(unit) && isLow(*p)) {
      out = put(0x10000 + ((unit - 0xD800u) << 10) + (*p++ - 0xDC00u), out);
    } else {
      out = put(0xFFFD, out);
    }
  }
  return out;
}

}  // namespace

unsigned char* encodeGbk(std::u16string_view units, unsigned char* out,
                         char16_t& pendingHigh) noexcept {
  return eachCodePoint(units, out, pendingHigh, [](char32_t cp, unsigned char* at) {
    // The table holds '?' for every unit it lacks; past the BMP nothing has a code.
    return putPattern(cp < 0x10000 ? kCp936Bytes[cp] : u'?', at);
  });
}

unsigned char* encodeGb18030(std::u16string_view units, unsigned char* out,
                             char16_t& pendingHigh) noexcept {
  const auto& bytes = gb18030BytesByUnit();
  return eachCodePoint(units, out, pendingHigh, [&bytes](char32_t cp, unsigned char* at) {
    // The range test comes first to keep code points past the BMP from indexing the table.
    if (cp < 0x10000 && bytes[cp] != 0) return putPattern(bytes[cp], at);
    return writeGb18030FourBytes(cp, at);
  });
}

}  // namespace velorin::cli
