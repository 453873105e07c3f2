#include "query_cli/codec/gb_decoder.h"

#include "conversion/gb18030.h"

namespace velorin::cli {

namespace {

constexpr int kIllFormed = PieceDecoder::kIllFormed;
constexpr int kUnfinished = PieceDecoder::kUnfinished;

bool isTrail(unsigned byte) noexcept {
  return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}
bool isLead(unsigned byte) noexcept {
  return byte >= 0x81 && byte <= 0xFE;
}
bool isDigit(unsigned byte) noexcept {
  return byte >= 0x30 && byte <= 0x39;
}

// The length of the code at `p` and its code point in `cp`; kUnfinished when the bytes up to
// `end` are the start of one, kIllFormed when they start none.
int decodeOne(const unsigned char* p, const unsigned char* end, bool gb18030,
              const std::array<char16_t, 65536>& units, char32_t& cp) noexcept {
  const unsigned lead = p[0];
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  if (!isLead(lead)) {
    // 80 and FF: one-byte codes of code page 936 (€ and a private use unit), none of GB18030.
    if (units[lead] == 0) return kIllFormed;
    cp = units[lead];
    return 1;
  }
  if (end - p < 2) return kUnfinished;
  const unsigned second = p[1];
  if (isTrail(second)) {
    cp = units[lead << 8 | second];
    return 2;
  }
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

DecodeResult GbDecoder::decode(std::span<const unsigned char> bytes, char16_t* out) noexcept {
  const std::array<char16_t, 65536>& units = *units_;
  // Most of it: ASCII, and two-byte codes, one load from the table each.
  const auto fast = [&units](const unsigned char*& p, const unsigned char* end, char16_t*& at) {
    const unsigned lead = *p;
    if (lead < 0x80) {
      *at++ = static_cast<char16_t>(lead);
      ++p;
      return true;
    }
    if (end - p >= 2 && isLead(lead) && isTrail(p[1])) {
      *at++ = units[lead << 8 | p[1]];
      p += 2;
      return true;
    }
    return false;
  };
  const auto one = [this, &units](const unsigned char* p, const unsigned char* end, char32_t& cp) {
    return decodeOne(p, end, gb18030_, units, cp);
  };
  return pieces_.decode(bytes, out, one, fast);
}

}  // namespace velorin::cli
