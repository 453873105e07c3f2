#include "query_cli/codec/decoders.h"

#include <cstring>

#include "conversion/gb18030.h"
#include "unicode/utf16.h"

namespace velorin::cli {

namespace {

constexpr int kIllFormed = PieceDecoder::kIllFormed;
constexpr int kUnfinished = PieceDecoder::kUnfinished;

char16_t* put(char32_t cp, char16_t* out) noexcept {
  if (cp < utf16::kFirstSupplementary) {
    *out++ = static_cast<char16_t>(cp);
  } else {
    *out++ = utf16::highOf(cp);
    *out++ = utf16::lowOf(cp);
  }
  return out;
}

// UTF-8: the length of the well-formed sequence at `p`, its code point in `cp`; kUnfinished
// when the bytes up to `end` are a well-formed start that needs more, kIllFormed otherwise.
int decodeUtf8One(const unsigned char* p, const unsigned char* end, char32_t& cp) noexcept {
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

bool isGbTrail(unsigned byte) noexcept {
  return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}
bool isGbLead(unsigned byte) noexcept {
  return byte >= 0x81 && byte <= 0xFE;
}
bool isDigit(unsigned byte) noexcept {
  return byte >= 0x30 && byte <= 0x39;
}

// GBK or GB18030: the length of the code at `p` and its code point in `cp`; kUnfinished when
// the bytes up to `end` are the start of one, kIllFormed when they start none.
int decodeGbOne(const unsigned char* p, const unsigned char* end, bool gb18030,
                const std::array<char16_t, 65536>& units, char32_t& cp) noexcept {
  const unsigned lead = p[0];
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  if (!isGbLead(lead)) {
    // 80 and FF: one-byte codes of code page 936 (€ and a private use unit), none of GB18030.
    if (units[lead] == 0) return kIllFormed;
    cp = units[lead];
    return 1;
  }
  if (end - p < 2) return kUnfinished;
  const unsigned second = p[1];
  if (isGbTrail(second)) {
    cp = units[lead << 8 | second];
    return 2;
  }
  if (!gb18030 || !isDigit(second)) return kIllFormed;
  if (end - p < 3) return kUnfinished;
  if (!isGbLead(p[2])) return kIllFormed;
  if (end - p < 4) return kUnfinished;
  if (!isDigit(p[3])) return kIllFormed;
  const auto codePoint = gb18030CodePointOfFourByte(gb18030FourByteIndex(lead, second, p[2], p[3]));
  if (!codePoint) return kIllFormed;
  cp = *codePoint;
  return 4;
}

std::variant<Utf8Decoder, GbDecoder> decoderFor(Encoding encoding) noexcept {
  if (encoding == Encoding::Utf8) return Utf8Decoder();
  return GbDecoder(encoding == Encoding::Gb18030);
}

}  // namespace

template <class One, class Fast>
DecodeResult PieceDecoder::decode(std::span<const unsigned char> bytes, char16_t* out, One one,
                                  Fast fast) noexcept {
  const unsigned char* p = bytes.data();
  const unsigned char* const end = p + bytes.size();

  // First the code the last piece left unfinished, joined with the start of this one.
  if (pendingLength_ != 0) {
    while (p != end) {
      pending_[pendingLength_++] = *p++;
      char32_t cp;
      const int length = one(pending_, pending_ + pendingLength_, cp);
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
    if (fast(p, end, out)) continue;
    char32_t cp;
    const int length = one(p, end, cp);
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
  return pieces_.decode(bytes, out, decodeUtf8One, fast);
}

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
    if (end - p >= 2 && isGbLead(lead) && isGbTrail(p[1])) {
      *at++ = units[lead << 8 | p[1]];
      p += 2;
      return true;
    }
    return false;
  };
  const auto one = [this, &units](const unsigned char* p, const unsigned char* end, char32_t& cp) {
    return decodeGbOne(p, end, gb18030_, units, cp);
  };
  return pieces_.decode(bytes, out, one, fast);
}

TextDecoder::TextDecoder(Encoding encoding) noexcept : decoder_(decoderFor(encoding)) {}

DecodeResult TextDecoder::decode(std::span<const unsigned char> bytes, char16_t* out) noexcept {
  return std::visit([&](auto& decoder) { return decoder.decode(bytes, out); }, decoder_);
}

std::optional<DecodeError> TextDecoder::finish() const noexcept {
  return std::visit([](const auto& decoder) { return decoder.finish(); }, decoder_);
}

void TextDecoder::skip(std::uint64_t bytes) noexcept {
  std::visit([bytes](auto& decoder) { decoder.skip(bytes); }, decoder_);
}

}  // namespace velorin::cli
