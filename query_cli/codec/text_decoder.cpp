/*
 * Picks a decoder once, at construction, and forwards each call to the one the variant holds.
 */
#include "query_cli/codec/text_decoder.h"

namespace velorin::cli {

namespace {

std::variant<Utf8Decoder, GbDecoder> decoderFor(Encoding encoding) noexcept {
  if (encoding == Encoding::Utf8) return Utf8Decoder();
  // GBK and GB18030 share a decoder; true also admits four-byte codes.
  return GbDecoder(encoding == Encoding::Gb18030);
}

}  // namespace

TextDecoder::TextDecoder(Encoding encoding) noexcept : decoder_(decoderFor(encoding)) {}

DecodeResult TextDecoder::decode(std::span<const unsigned char> bytes, char16_t* out) noexcept {
  // Visits by reference, so a code cut at the end of this piece stays in the held decoder.
  return std::visit([&](auto& decoder) { return decoder.decode(bytes, out); }, decoder_);
}

std::optional<DecodeError> TextDecoder::finish() const noexcept {
  return std::visit([](const auto& decoder) { return decoder.finish(); }, decoder_);
}

void TextDecoder::skip(std::uint64_t bytes) noexcept {
  std::visit([bytes](auto& decoder) { decoder.skip(bytes); }, decoder_);
}

}  // namespace velorin::cli
