#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velorin::testing {

// A second, deliberately plain working of one query, step by step the long way (code text,
// halves, h2d, string concatenation), for checking the fast path against.
struct ReferenceQuery {
  bool emptyInput = false;   // only spaces: the message, nothing else changes
  std::u16string line;       // the result line with its CR LF, or empty
  std::int64_t entries = 0;  // characters that received an entry
};

ReferenceQuery referenceQuery(std::u16string_view input);

// The totals after adding, in 64 bits and then held at the 32-bit limit.
std::int32_t referenceTotal(std::int32_t before, std::int64_t added);

}  // namespace velorin::testing
