/*
 * Turns UTF-16 into UTF-8, code page 936 or GB18030 bytes. encodeText picks the encoder; the two
 * GB ones share eachCodePoint and differ in the step that writes a code point, while UTF-8 has a
 * loop of its own. What passes between calls is the caller's pendingHigh: 0 before the first
 * piece, then handed on unchanged to the next. A value left in it after the last piece has written
 * nothing yet, so the caller must flush it, as bytesOf does.
 */
#include "query_cli/codec/encoders.h"

#include <cstdint>
#include <cstring>

#include "conversion/cp936.h"
#include "conversion/gb18030.h"
#include "unicode/utf16.h"

namespace velorin::cli {

namespace {

// A pattern below 0x100 is one byte, any other is two with the high byte first: 0x3F goes out as
// 3F, 0xB0A1 as B0 A1.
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
  // An empty piece leaves pendingHigh waiting, so a pair may also span it.
  if (pendingHigh != 0 && p != end) {
    if (utf16::isLowSurrogate(*p)) {
      out = put(utf16::combine(pendingHigh, *p++), out);
    } else {
      out = put(0xFFFD, out);
    }
    pendingHigh = 0;
  }
  while (p != end) {
    const char16_t unit = *p++;
    if (unit < 0x80) {
      *out++ = static_cast<unsigned char>(unit);
    } else if (!utf16::isSurrogate(unit)) {
      out = put(unit, out);
    } else if (utf16::isHighSurrogate(unit) && p == end) {
      // Must be tested before the next branch, which reads *p and would run past the end here.
      pendingHigh = unit;
    } else if (utf16::isHighSurrogate(unit) && utf16::isLowSurrogate(*p)) {
      out = put(utf16::combine(unit, *p++), out);
    } else {
      out = put(0xFFFD, out);
    }
  }
  return out;
}

}  // namespace

unsigned char* encodeText(Encoding encoding, std::u16string_view units, unsigned char* out,
                          char16_t& pendingHigh) noexcept {
  switch (encoding) {
    case Encoding::Utf8:
      return encodeUtf8(units, out, pendingHigh);
    case Encoding::Gbk:
      return encodeGbk(units, out, pendingHigh);
    case Encoding::Gb18030:
      break;
  }
  return encodeGb18030(units, out, pendingHigh);
}

std::string bytesOf(Encoding encoding, std::u16string_view text) {
  // Four bytes for each unit and four over for the closing U+FFFD: 3 units reserve 16 bytes, cut
  // to the written length below.
  std::string bytes(text.size() * kMaxBytesPerUnit + kMaxBytesPerUnit, '\0');
  auto* const start = reinterpret_cast<unsigned char*>(bytes.data());
  char16_t pendingHigh = 0;
  unsigned char* end = encodeText(encoding, text, start, pendingHigh);
  if (pendingHigh != 0) {
    // Cleared first, or the call would write a replacement for the old surrogate and then the
    // U+FFFD itself: two characters for one.
    pendingHigh = 0;
    end = encodeText(encoding, u"\uFFFD", end, pendingHigh);
  }
  bytes.resize(static_cast<std::size_t>(end - start));
  return bytes;
}

unsigned char* encodeUtf8(std::u16string_view units, unsigned char* out,
                          char16_t& pendingHigh) noexcept {
  const auto put3 = [&out](unsigned cp) {
    out[0] = static_cast<unsigned char>(0xE0 | cp >> 12);
    out[1] = static_cast<unsigned char>(0x80 | (cp >> 6 & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    out += 3;
  };
  const auto put4 = [&out](char16_t high, char16_t low) {
    const char32_t cp = utf16::combine(high, low);
    out[0] = static_cast<unsigned char>(0xF0 | cp >> 18);
    out[1] = static_cast<unsigned char>(0x80 | (cp >> 12 & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | (cp >> 6 & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    out += 4;
  };

  const char16_t* p = units.data();
  const char16_t* const end = p + units.size();
  if (pendingHigh != 0 && p != end) {
    if (utf16::isLowSurrogate(*p)) {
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
      // The mask covers bits 7 to 15 of each unit, so zero means all four are below 0x80; being
      // alike in each quarter, it works in either byte order. One larger unit sends the group to
      // the single-unit step below, after which this loop tries again.
      if ((four & 0xFF80FF80FF80FF80u) != 0) break;
      out[0] = static_cast<unsigned char>(p[0]);
      out[1] = static_cast<unsigned char>(p[1]);
      out[2] = static_cast<unsigned char>(p[2]);
      out[3] = static_cast<unsigned char>(p[3]);
      out += 4;
      p += 4;
    }
    // The run may have used up the piece, and the read below needs a unit.
    if (p == end) break;
    const char16_t unit = *p++;
    if (unit < 0x80) {
      *out++ = static_cast<unsigned char>(unit);
    } else if (unit < 0x800) {
      out[0] = static_cast<unsigned char>(0xC0 | unit >> 6);
      out[1] = static_cast<unsigned char>(0x80 | (unit & 0x3F));
      out += 2;
    } else if (!utf16::isSurrogate(unit)) {
      put3(unit);
    } else if (utf16::isHighSurrogate(unit) && p == end) {
      pendingHigh = unit;
    } else if (utf16::isHighSurrogate(unit) && utf16::isLowSurrogate(*p)) {
      put4(unit, *p++);
    } else {
      put3(0xFFFD);
    }
  }
  return out;
}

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
    // A zero entry means no short code, so the four-byte form is used. U+0000 can't be confused
    // with it: eachCodePoint writes ASCII itself.
    if (cp < 0x10000 && bytes[cp] != 0) return putPattern(bytes[cp], at);
    return writeGb18030FourBytes(cp, at);
  });
}

}  // namespace velorin::cli
