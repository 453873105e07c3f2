#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>

#include "query_cli/encoding.h"

namespace velorin::cli {

// Bytes in an encoding to UTF-16, piece by piece: a code cut between two pieces is joined up,
// and every error names its byte offset in the whole stream. Each decoder takes a piece with
// decode (room for maxUnits(bytes.size()) at `out`; a code left unfinished at the end of the
// piece waits for the next one), is told of the stream's end with finish (a code still
// unfinished is an error) and of bytes the caller took off the stream before it (a byte order
// mark) with skip, so that they count in the offsets.

// Where input stops being text in its encoding.
struct DecodeError {
  // From the start of the stream, of the first byte of the ill-formed sequence.
  std::uint64_t offset = 0;
  unsigned char byte = 0;  // that byte
};

struct DecodeResult {
  char16_t* end;                     // of what was written
  std::optional<DecodeError> error;  // decoding stops at the first one
};

// What an encoding's decoder shares with the others: the code an earlier piece left
// unfinished, and the offset. The encoding gives two steps: `one(p, end, cp)`, the length of
// the code at p and its code point, kUnfinished when the bytes up to end are the start of one,
// kIllFormed when they start none; and `fast(p, end, out)`, which takes as much of the common
// case at p as it can and returns false when it took nothing.
class PieceDecoder {
 public:
  static constexpr int kIllFormed = -1;
  static constexpr int kUnfinished = 0;

  template <class One, class Fast>
  DecodeResult decode(std::span<const unsigned char> bytes, char16_t* out, One one,
                      Fast fast) noexcept;

  std::optional<DecodeError> finish() const noexcept {
    if (pendingLength_ == 0) return std::nullopt;
    return DecodeError{offset_, pending_[0]};
  }
  void skip(std::uint64_t bytes) noexcept { offset_ += bytes; }

 private:
  unsigned char pending_[4] = {};
  std::size_t pendingLength_ = 0;
  std::uint64_t offset_ = 0;  // of the first byte not yet decoded (pending bytes included)
};

// UTF-8. Well-formed means the Unicode standard's table of well-formed byte sequences: no
// overlong forms, no surrogates, nothing past U+10FFFF.
class Utf8Decoder {
 public:
  // Units one piece can give at the most: one for each byte, and a finished pair from before.
  static constexpr std::size_t maxUnits(std::size_t bytes) noexcept { return bytes + 2; }

  DecodeResult decode(std::span<const unsigned char> bytes, char16_t* out) noexcept;
  std::optional<DecodeError> finish() const noexcept { return pieces_.finish(); }
  void skip(std::uint64_t bytes) noexcept { pieces_.skip(bytes); }

 private:
  PieceDecoder pieces_;
};

// Code page 936 (GBK) or GB18030. GBK is the window's own table: one byte below 0x80, 0x80 for
// € and FF for U+F8F5, two bytes with a lead 81..FE and a trail 40..7E or 80..FE. GB18030 has
// no 0x80 and adds four-byte codes (81..FE, 30..39, 81..FE, 30..39) for every other code point.
class GbDecoder {
 public:
  static constexpr std::size_t maxUnits(std::size_t bytes) noexcept { return bytes + 2; }

  explicit GbDecoder(bool gb18030) noexcept;

  DecodeResult decode(std::span<const unsigned char> bytes, char16_t* out) noexcept;
  std::optional<DecodeError> finish() const noexcept { return pieces_.finish(); }
  void skip(std::uint64_t bytes) noexcept { pieces_.skip(bytes); }

 private:
  bool gb18030_;
  const std::array<char16_t, 65536>* units_;
  PieceDecoder pieces_;
};

// The decoder of an encoding: the same calls whichever it is.
class TextDecoder {
 public:
  // Units one piece can give at the most, in either decoder.
  static constexpr std::size_t maxUnits(std::size_t bytes) noexcept {
    return std::max(Utf8Decoder::maxUnits(bytes), GbDecoder::maxUnits(bytes));
  }

  explicit TextDecoder(Encoding encoding) noexcept;

  DecodeResult decode(std::span<const unsigned char> bytes, char16_t* out) noexcept;
  std::optional<DecodeError> finish() const noexcept;
  void skip(std::uint64_t bytes) noexcept;

 private:
  std::variant<Utf8Decoder, GbDecoder> decoder_;
};

}  // namespace velorin::cli
