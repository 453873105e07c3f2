#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velorin {

struct ResultLine {
  // The entries of the characters in input order, then CR LF; empty when none had an entry.
  std::u16string text;
  // How many characters received an entry.
  std::size_t entries = 0;
};

// Builds the result line of an already trimmed input in one pass over reserved space.
ResultLine makeResultLine(std::u16string_view trimmedInput);

}  // namespace velorin
