#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "window_ops/window_ops.h"

namespace velorin {

// A screen reader stays in the input box after a query; this is what it hears of the
// result: the caption with the new totals, then the first entries of the new line, and an
// ellipsis when there are more.
inline constexpr std::size_t kAnnouncedEntries = 5;

// `newLine` is the line the query put on top (or its beginning), empty when it made none.
std::u16string queryAnnouncement(std::u16string_view caption, std::u16string_view newLine);

// How much of a new line the announcement can use: a front end keeps only this much.
inline constexpr std::size_t kAnnouncedUnits = 16 * kAnnouncedEntries;

// The bookkeeping behind the announcement, which a front end's window operations feed as
// they change the boxes and the caption: it keeps the beginning of the line the last query
// put on top of Text2, and forgets it once announced or when the results are replaced.
class QueryAnnouncement {
 public:
  void textSet(TextBox box) {
    if (box == TextBox::Text2) newLine_.clear();
  }
  void textPrepended(TextBox box, std::u16string_view text) {
    if (box == TextBox::Text2) newLine_.assign(text.substr(0, kAnnouncedUnits));
  }
  // What to announce now that the caption shows the new totals.
  std::u16string captionSet(std::u16string_view caption) {
    std::u16string said = queryAnnouncement(caption, newLine_);
    newLine_.clear();
    return said;
  }

 private:
  std::u16string newLine_;
};

}  // namespace velorin
