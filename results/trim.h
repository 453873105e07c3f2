#pragma once

#include <string_view>

namespace velorin {

// Removes ASCII spaces (U+0020) at both ends and nothing else: an ideographic space stays,
// because it is a character of the code page that a user may want to look up.
constexpr std::u16string_view trimSpaces(std::u16string_view text) noexcept {
  const auto first = text.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

}  // namespace velorin
