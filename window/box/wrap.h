#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "window/box/advance_cache.h"

namespace velorin::box {

// Where the rows after the first begin, as offsets into `content` (a line without its break),
// ascending; empty when the line fits in one row. A row breaks after a space or before an
// ideograph, or anywhere in a run too long for a row, but never inside a cluster.
// Spaces hang past the right edge instead of starting a row.
std::vector<std::uint32_t> wrapRows(std::u16string_view content, double width,
                                    const AdvanceCache& advances);

}  // namespace velorin::box
