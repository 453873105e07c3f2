#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <variant>

#include "query_cli/codec/decode_error.h"
#include "query_cli/codec/gb_decoder.h"
#include "query_cli/codec/utf8_decoder.h"
#include "query_cli/encoding.h"

namespace velorin::cli {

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
