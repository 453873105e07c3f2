#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velorin {

// A screen reader stays in the input box after a query; this is what it hears of the
// result: the caption with the new totals, then the first entries of the new line, and an
// ellipsis when there are more.
inline constexpr std::size_t kAnnouncedEntries = 5;

// `newLine` is the line the query put on top (or its beginning), empty when it made none.
std::u16string queryAnnouncement(std::u16string_view caption, std::u16string_view newLine);

// How much of a new line the announcement can use: a front end keeps only this much.
inline constexpr std::size_t kAnnouncedUnits = 16 * kAnnouncedEntries;

}  // namespace velorin
