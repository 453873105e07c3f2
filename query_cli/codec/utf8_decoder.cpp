#include "query_cli/codec/utf8_decoder.h"

namespace velorin::cli {

namespace {

constexpr int kIllFormed = PieceDecoder::kIllFormed;
constexpr int kUnfinished = PieceDecoder::kUnfinished;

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

}  // namespace

DecodeResult Utf8Decoder::decode(std::span<const unsigned char> bytes, char16_t* out) noexcept {
  // Most text is all ASCII or all hanzi: both go through without the general decoder.
  const auto fast = [](const unsigned char*& p, const unsigned char* end, char16_t*& at) {
    const unsigned lead = *p;
    if (lead < 0x80) {
      *at++ = static_cast<char16_t>(lead);
      ++p;
      return true;
    }
    // Leads E1..EC and EE..EF take any two continuation bytes: no overlong form, no surrogate.
    if (lead - 0xE1u <= 0xEFu - 0xE1u && lead != 0xEDu && end - p >= 3) {
      const unsigned second = p[1];
      const unsigned third = p[2];
      if (((second ^ 0x80u) | (third ^ 0x80u)) < 0x40u) {
        *at++ =
            static_cast<char16_t>((lead & 0x0Fu) << 12 | (second & 0x3Fu) << 6 | (third & 0x3Fu));
        p += 3;
        return true;
      }
    }
    return false;
  };
  return pieces_.decode(bytes, out, decodeOne, fast);
}

}  // namespace velorin::cli
