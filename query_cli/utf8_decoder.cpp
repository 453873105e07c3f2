#include "query_cli/utf8_decoder.h"

#include <cstring>

namespace velorin::cli {

namespace {

constexpr int kIllFormed = -1;
constexpr int kUnfinished = 0;

// The length of the well-formed sequence at `p`, its code point in `cp`; kUnfinished when the
// bytes up to `end` are a well-formed start that needs more, kIllFormed otherwise.
int decodeOne(const unsigned char* p, const unsigned char* end, char32_t& cp) noexcept {
  const unsigned lead = *p;
  int length;
  unsigned low = 0x80;
  unsigned high = 0xBF;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return kIllFormed;
  }
  for (int i = 1; i < length; ++i) {
    if (p + i == end) return kUnfinished;
    const unsigned byte = p[i];
    if (byte < low || byte > high) return kIllFormed;
    low = 0x80;
    high = 0xBF;
    cp = cp << 6 | (byte & 0x3Fu);
  }
  return length;
}

char16_t* put(char32_t cp, char16_t* out) noexcept {
  if (cp < 0x10000) {
    *out++ = static_cast<char16_t>(cp);
  } else {
    cp -= 0x10000;
    *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
    *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
  return out;
}

}  // namespace

Utf8Decoder::Result Utf8Decoder::decode(std::span<const unsigned char> bytes,
                                        char16_t* out) noexcept {
  const unsigned char* p = bytes.data();
  const unsigned char* const end = p + bytes.size();

  // First the character the last piece left unfinished, joined with the start of this one.
  if (pendingLength_ != 0) {
    while (p != end) {
      pending_[pendingLength_++] = *p++;
      char32_t cp;
      const int length = decodeOne(pending_, pending_ + pendingLength_, cp);
      if (length == kIllFormed) return {out, DecodeError{offset_, pending_[0]}};
      if (length == kUnfinished) continue;
      out = put(cp, out);
      offset_ += pendingLength_;
      pendingLength_ = 0;
      break;
    }
    if (pendingLength_ != 0) return {out, std::nullopt};
  }

  const unsigned char* const start = p;
  while (p != end) {
    // Most text is all ASCII or all hanzi: both go through without the general decoder.
    const unsigned lead = *p;
    if (lead < 0x80) {
      *out++ = static_cast<char16_t>(lead);
      ++p;
      continue;
    }
    // Leads E1..EC and EE..EF take any two continuation bytes: no overlong form, no surrogate.
    if (lead - 0xE1u <= 0xEFu - 0xE1u && lead != 0xEDu && end - p >= 3) {
      const unsigned second = p[1];
      const unsigned third = p[2];
      if (((second ^ 0x80u) | (third ^ 0x80u)) < 0x40u) {
        *out++ =
            static_cast<char16_t>((lead & 0x0Fu) << 12 | (second & 0x3Fu) << 6 | (third & 0x3Fu));
        p += 3;
        continue;
      }
    }
    char32_t cp;
    const int length = decodeOne(p, end, cp);
    if (length == kIllFormed) {
      offset_ += static_cast<std::uint64_t>(p - start);
      return {out, DecodeError{offset_, *p}};
    }
    if (length == kUnfinished) {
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

std::optional<DecodeError> Utf8Decoder::finish() const noexcept {
  if (pendingLength_ == 0) return std::nullopt;
  return DecodeError{offset_, pending_[0]};
}

}  // namespace velorin::cli
