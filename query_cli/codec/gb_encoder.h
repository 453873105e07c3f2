#pragma once

#include <cstddef>
#include <string_view>

namespace velorin::cli {

// Writes `units` in code page 936 at `out` (two bytes a unit at the most) and returns the end.
// A character the code page lacks becomes '?', as the code page's own conversion writes it;
// `pendingHigh` carries a high surrogate over to the next piece, so that a pair is one '?'.
unsigned char* encodeGbk(std::u16string_view units, unsigned char* out,
                         char16_t& pendingHigh) noexcept;

// The same in GB18030, which has every code point (four bytes a unit at the most); a surrogate
// without its partner becomes U+FFFD.
unsigned char* encodeGb18030(std::u16string_view units, unsigned char* out,
                             char16_t& pendingHigh) noexcept;

}  // namespace velorin::cli
