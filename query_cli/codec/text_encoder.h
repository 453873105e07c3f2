#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "query_cli/encoding.h"

namespace velorin::cli {

// Bytes a UTF-16 unit can take at the most in any of the encodings: four in GB18030.
inline constexpr std::size_t kMaxBytesPerUnit = 4;

// Writes `units` in `encoding` at `out` (room for kMaxBytesPerUnit a unit) and returns the
// end; `pendingHigh` carries a high surrogate at the end of one piece over to the next.
unsigned char* encodeText(Encoding encoding, std::u16string_view units, unsigned char* out,
                          char16_t& pendingHigh) noexcept;

// A whole text at once: a file name, a message.
std::string bytesOf(Encoding encoding, std::u16string_view text);

}  // namespace velorin::cli
