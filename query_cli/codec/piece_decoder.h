#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

#include "query_cli/codec/decode_error.h"

namespace velorin::cli {

struct DecodeResult {
  char16_t* end;                     // of what was written
  std::optional<DecodeError> error;  // decoding stops at the first one
};

// What an encoding's decoder shares with the others: a code cut between two pieces is joined
// up, and every error names its byte offset in the whole stream. The encoding gives two
// steps: `one(p, end, cp)`, the length of the code at p and its code point, kUnfinished when
// the bytes up to end are the start of one, kIllFormed when they start none; and
// `fast(p, end, out)`, which takes as much of the common case at p as it can and returns
// false when it took nothing.
class PieceDecoder {
 public:
  static constexpr int kIllFormed = -1;
  static constexpr int kUnfinished = 0;

  template <class One, class Fast>
  DecodeResult decode(std::span<const unsigned char> bytes, char16_t* out, One one,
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

  // The end of the stream: a code still unfinished is an error.
  std::optional<DecodeError> finish() const noexcept {
    if (pendingLength_ == 0) return std::nullopt;
    return DecodeError{offset_, pending_[0]};
  }

  // Bytes the caller took off the stream before the decoder (a byte order mark): they count
  // in the offsets.
  void skip(std::uint64_t bytes) noexcept { offset_ += bytes; }

  static char16_t* put(char32_t cp, char16_t* out) noexcept {
    if (cp < 0x10000) {
      *out++ = static_cast<char16_t>(cp);
    } else {
      cp -= 0x10000;
      *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
    return out;
  }

 private:
  unsigned char pending_[4] = {};
  std::size_t pendingLength_ = 0;
  std::uint64_t offset_ = 0;  // of the first byte not yet decoded (pending bytes included)
};

}  // namespace velorin::cli
