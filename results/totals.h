#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace velorin {

// The running totals the window keeps for as long as it is open.
struct Totals {
  // Queries that produced a result line since the window was loaded.
  std::int32_t lngQueryCount = 0;
  // Characters that received an entry since the window was loaded.
  std::int32_t lngCharCount = 0;
  // Length of the newest result line with its CR LF; 0 after a query without entries.
  // A length rather than a 32-bit count: a long enough input makes a line past 2^31 units.
  std::size_t lngLastLen = 0;
};

// Totals stop at the largest value instead of wrapping: a count that went negative would
// be a plainly wrong caption.
constexpr std::int32_t saturatingAdd(std::int32_t total, std::size_t amount) noexcept {
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  const auto room = static_cast<std::size_t>(kMax - total);
  return amount >= room ? kMax
                        : static_cast<std::int32_t>(total + static_cast<std::int32_t>(amount));
}

}  // namespace velorin
