#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "query_cli/codec/piece_decoder.h"

namespace velorin::cli {

// UTF-8 to UTF-16, piece by piece: a character cut between two pieces is joined up, and every
// error names its byte offset in the whole stream. Well-formed means the Unicode standard's
// table of well-formed byte sequences: no overlong forms, no surrogates, nothing past U+10FFFF.
class Utf8Decoder {
 public:
  // Units one piece can give at the most: one for each byte, and a finished pair from before.
  static constexpr std::size_t maxUnits(std::size_t bytes) noexcept { return bytes + 2; }

  // Decodes the next piece of the stream to `out` (room for maxUnits(bytes.size())). A
  // character left unfinished at the end of the piece waits for the next one.
  DecodeResult decode(std::span<const unsigned char> bytes, char16_t* out) noexcept;
  // The end of the stream: a character still unfinished is an error.
  std::optional<DecodeError> finish() const noexcept { return pieces_.finish(); }
  void skip(std::uint64_t bytes) noexcept { pieces_.skip(bytes); }

 private:
  PieceDecoder pieces_;
};

}  // namespace velorin::cli
