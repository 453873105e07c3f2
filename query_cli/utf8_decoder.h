#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "query_cli/decode_error.h"

namespace velorin::cli {

// UTF-8 to UTF-16, piece by piece: a character cut between two pieces is joined up, and every
// error names its byte offset in the whole stream. Well-formed means the Unicode standard's
// table of well-formed byte sequences: no overlong forms, no surrogates, nothing past U+10FFFF.
class Utf8Decoder {
 public:
  // Units one piece can give at the most: one for each byte, and a finished pair from before.
  static constexpr std::size_t maxUnits(std::size_t bytes) noexcept { return bytes + 2; }

  struct Result {
    char16_t* end;                     // of what was written
    std::optional<DecodeError> error;  // decoding stops at the first one
  };

  // Decodes the next piece of the stream to `out` (room for maxUnits(bytes.size())). A
  // character left unfinished at the end of the piece waits for the next one.
  Result decode(std::span<const unsigned char> bytes, char16_t* out) noexcept;

  // The end of the stream: a character still unfinished is an error.
  std::optional<DecodeError> finish() const noexcept;

  // Bytes the caller took off the stream before the decoder (a byte order mark): they count
  // in the offsets.
  void skip(std::uint64_t bytes) noexcept { offset_ += bytes; }

 private:
  unsigned char pending_[4] = {};
  std::size_t pendingLength_ = 0;
  std::uint64_t offset_ = 0;  // of the first byte not yet decoded (pending bytes included)
};

}  // namespace velorin::cli
