/*
 * Dispatches to the encoder of the encoding asked for, and converts whole texts through that same
 * call.
 */
#include "query_cli/codec/text_encoder.h"

#include "query_cli/codec/gb_encoder.h"
#include "query_cli/codec/utf8_encoder.h"

namespace velorin::cli {

unsigned char* encodeText(Encoding encoding, std::u16string_view units, unsigned char* out,
                          char16_t& pendingHigh) noexcept {
  switch (encoding) {
    case Encoding::Utf8:
      return encodeUtf8(units, out, pendingHigh);
    case Encoding::Gbk:
      return encodeGbk(units, out, pendingHigh);
    case Encoding::Gb18030:
      break;
  }
  return encodeGb18030(units, out, pendingHigh);
}

std::string bytesOf(Encoding encoding, std::u16string_view text) {
  std::string bytes(text.size() * kMaxBytesPerUnit + kMaxBytesPerUnit, '\0');
  auto* const start = reinterpret_cast<unsigned char*>(bytes.data());
  char16_t pendingHigh = 0;
  unsigned char* end = encodeText(encoding, text, start, pendingHigh);
  // No further piece will come, so a high surrogate held back at the end of the text is written as
  // U+FFFD would be; clearing it first keeps it from being replaced twice.
  if (pendingHigh != 0) {
    pendingHigh = 0;
    end = encodeText(encoding, u"\uFFFD", end, pendingHigh);
  }
  bytes.resize(static_cast<std::size_t>(end - start));
  return bytes;
}

}  // namespace velorin::cli
