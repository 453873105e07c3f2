#include "query_cli/file_names.h"

#include <algorithm>

#include "query_cli/codec/decoders.h"
#include "query_cli/codec/encoders.h"

namespace velorin::cli {

namespace {

constexpr char16_t kEscapes = 0xDC00;

bool isEscape(char16_t unit) noexcept {
  return unit >= kEscapes && unit <= kEscapes + 0xFF;
}

// As decoded, but every byte kept as it is: for a name whose decoded text would not lead back
// to the same bytes.
std::u16string escapedWhole(std::span<const unsigned char> bytes) {
  std::u16string name;
  for (const unsigned char byte : bytes) {
    name += byte < 0x80 ? static_cast<char16_t>(byte) : static_cast<char16_t>(kEscapes + byte);
  }
  return name;
}

}  // namespace

std::u16string decodeFileName(const std::span<const unsigned char> given, Encoding encoding) {
  std::u16string name;
  std::span<const unsigned char> bytes = given;
  while (!bytes.empty()) {
    const std::size_t start = name.size();
    name.resize(start + TextDecoder::maxUnits(bytes.size()));
    TextDecoder decoder(encoding);
    auto result = decoder.decode(bytes, name.data() + start);
    if (!result.error) result.error = decoder.finish();
    name.resize(static_cast<std::size_t>(result.end - name.data()));
    if (!result.error) break;
    // Decoding goes on after the byte that did not decode, as a reader of the name would.
    const auto offset = static_cast<std::size_t>(result.error->offset);
    name += static_cast<char16_t>(kEscapes + bytes[offset]);
    bytes = bytes.subspan(offset + 1);
  }
  // A code page maps a few characters from more than one code; the name must lead back to the
  // file whatever its bytes.
  const std::string back = systemFileName(name, encoding);
  if (!std::equal(back.begin(), back.end(), given.begin(), given.end(),
                  [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; })) {
    return escapedWhole(given);
  }
  return name;
}

std::string systemFileName(std::u16string_view name, Encoding encoding) {
  std::string bytes;
  while (!name.empty()) {
    std::size_t text = 0;
    while (text < name.size() && !isEscape(name[text])) ++text;
    bytes += bytesOf(encoding, name.substr(0, text));
    if (text < name.size()) bytes += static_cast<char>(name[text] - kEscapes);
    name.remove_prefix(std::min(text + 1, name.size()));
  }
  return bytes;
}

std::u16string shownFileName(std::u16string_view name) {
#ifdef _WIN32
  return std::u16string(name);
#else
  constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string shown;
  for (const char16_t unit : name) {
    if (!isEscape(unit)) {
      shown += unit;
      continue;
    }
    const unsigned byte = unit - kEscapes;
    shown += u"\\x";
    shown += kDigits[byte >> 4];
    shown += kDigits[byte & 0xF];
  }
  return shown;
#endif
}

}  // namespace velorin::cli
