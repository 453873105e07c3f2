#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "query_cli/codec/piece_decoder.h"

namespace velorin::cli {

// Code page 936 (GBK) or GB18030 to UTF-16, piece by piece like the UTF-8 decoder: a code cut
// between two pieces is joined up, and every error names its byte offset in the whole stream.
// GBK is the window's own table: one byte below 0x80, 0x80 for € and FF for U+F8F5, two bytes
// with a lead 81..FE and a trail 40..7E or 80..FE. GB18030 has no 0x80 and adds four-byte codes
// (81..FE, 30..39, 81..FE, 30..39) for every other code point.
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

}  // namespace velorin::cli
