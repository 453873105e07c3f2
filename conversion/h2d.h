#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velorin {

// Zone or position number of one code byte written in hexadecimal: high digit * 16 + low
// digit - 160, case-insensitive. The first and the last character are the two digits, so a
// one-character string serves as both and anything that is not a hex digit counts as 0.
constexpr std::int16_t h2dValue(std::u16string_view strHex) noexcept {
  const auto digit = [](char16_t c) -> int {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return 0;
  };
  const int high = strHex.empty() ? 0 : digit(strHex.front()) * 16;
  const int low = strHex.empty() ? 0 : digit(strHex.back());
  return static_cast<std::int16_t>(high + low - 160);
}

// The zone or position text: the decimal value, with a "0" in front of every value below
// 10, negative ones too ("0-31").
std::u16string h2d(std::u16string_view strHex);

}  // namespace velorin
