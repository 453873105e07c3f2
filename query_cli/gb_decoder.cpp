/*
 * Turns GBK or GB18030 bytes, arriving in chunks that may be cut anywhere, into UTF-16. decodeOne
 * judges the bytes at one position; decode uses it for a code begun in an earlier chunk and for
 * whatever its quick paths pass over. Between calls the pending bytes hold the start of an
 * unfinished code and offset_ is the position of its first byte, which finish reports if the input
 * ends there.
 */
#include "query_cli/gb_decoder.h"

#include <cstring>

#include "conversion/gb18030.h"

namespace velorin::cli {

namespace {

constexpr int kIllFormed = -1;
constexpr int kUnfinished = 0;

bool isTrail(unsigned byte) noexcept {
  return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}
bool isLead(unsigned byte) noexcept {
  return byte >= 0x81 && byte <= 0xFE;
}
bool isDigit(unsigned byte) noexcept {
  return byte >= 0x30 && byte <= 0x39;
}

char16_t* put(char32_t cp, char16_t* out) noexcept {
  if (cp < 0x10000) {
    *out++ = static_cast<char16_t>(cp);
  } else {
    // U+20000 leaves 0x10000 here: the upper ten bits give D840, the lower ten DC00.
    cp -= 0x10000;
    *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
    *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
  return out;
}

// The length of the code at `p` and its code point in `cp`; kUnfinished when the bytes up to
// `end` are the start of one, kIllFormed when they start none.
int decodeOne(const unsigned char* p, const unsigned char* end, bool gb18030,
              const std::array<char16_t, 65536>& twoByte, char32_t& cp) noexcept {
  const unsigned lead = p[0];
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  if (!isLead(lead)) {
    // 80 and FF: one-byte codes of code page 936 (€ and a private use unit), none of GB18030.
    if (twoByte[lead] == 0) return kIllFormed;
    // Index 0x0080 or 0x00FF, below 0x8140 where two-byte codes begin, so one table serves both.
    cp = twoByte[lead];
    return 1;
  }
  if (end - p < 2) return kUnfinished;
  const unsigned second = p[1];
  if (isTrail(second)) {
    cp = twoByte[lead << 8 | second];
    return 2;
  }
  // Digits lie below the trail bytes, so the second byte alone tells a four-byte code from a
  // two-byte one.
  if (!gb18030 || !isDigit(second)) return kIllFormed;
  if (end - p < 3) return kUnfinished;
  if (!isLead(p[2])) return kIllFormed;
  if (end - p < 4) return kUnfinished;
  if (!isDigit(p[3])) return kIllFormed;
  const auto codePoint = gb18030CodePointOfFourByte(gb18030FourByteIndex(lead, second, p[2], p[3]));
  if (!codePoint) return kIllFormed;
  cp = *codePoint;
  return 4;
}

}  // namespace

GbDecoder::GbDecoder(bool gb18030) noexcept : gb18030_(gb18030), units_(&unitsByCode(gb18030)) {}

GbDecoder::Result GbDecoder::decode(std::span<const unsigned char> bytes, char16_t* out) noexcept {
  const unsigned char* p = bytes.data();
  const unsigned char* const end = p + bytes.size();
  const std::array<char16_t, 65536>& twoByte = *units_;

  // One byte at a time, so that nothing of the next code is taken: D6 kept, then D0, gives length
  // 2. A fourth byte settles any code.
  if (pendingLength_ != 0) {
    while (p != end) {
      pending_[pendingLength_++] = *p++;
      char32_t cp;
      const int length = decodeOne(pending_, pending_ + pendingLength_, gb18030_, twoByte, cp);
      if (length == kIllFormed) return {out, DecodeError{offset_, pending_[0]}};
      if (length == kUnfinished) continue;
      out = put(cp, out);
      offset_ += pendingLength_;
      pendingLength_ = 0;
      break;
    }
    if (pendingLength_ != 0) return {out, std::nullopt};
  }

  // Counted from here, as the bytes that completed a pending code are already in offset_.
  const unsigned char* const start = p;
  while (p != end) {
    const unsigned lead = *p;
    if (lead < 0x80) {
      *out++ = static_cast<char16_t>(lead);
      ++p;
      continue;
    }
    // Most of it: a two-byte code, one load from the table.
    if (end - p >= 2 && isLead(lead) && isTrail(p[1])) {
      *out++ = twoByte[lead << 8 | p[1]];
      p += 2;
      continue;
    }
    char32_t cp;
    const int length = decodeOne(p, end, gb18030_, twoByte, cp);
    if (length == kIllFormed) {
      // The error names the code's first byte, even where a later one broke it.
      offset_ += static_cast<std::uint64_t>(p - start);
      return {out, DecodeError{offset_, *p}};
    }
    if (length == kUnfinished) {
      // At most three bytes; offset_ stops at the first until the code is complete.
      pendingLength_ = static_cast<std::size_t>(end - p);
      std::memcpy(pending_, p, pendingLength_);
      offset_ += static_cast<std::uint64_t>(p - start);
      return {out, std::nullopt};
    }
    out = put(cp, out);
    p += length;
  }
  offset_ += static_cast<std::uint64_t>(p - start);
  return {out, std::nullopt};
}

std::optional<DecodeError> GbDecoder::finish() const noexcept {
  if (pendingLength_ == 0) return std::nullopt;
  return DecodeError{offset_, pending_[0]};
}

}  // namespace velorin::cli
