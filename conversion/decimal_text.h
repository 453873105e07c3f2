#pragma once

#include <cstdint>
#include <string>

namespace velorin {

// Decimal writing without leading space, zeros or grouping; a minus sign for negatives.
std::u16string decimalText(std::int64_t value);

}  // namespace velorin
