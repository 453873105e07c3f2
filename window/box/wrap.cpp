#include "window/box/wrap.h"

#include "window/box/text_steps.h"

namespace velorin::box {

std::vector<std::uint32_t> wrapRows(std::u16string_view content, double width,
                                    const AdvanceCache& advances) {
  std::vector<std::uint32_t> starts;
  double x = 0;
  std::size_t rowBegin = 0;
  std::size_t lastBreak = 0;  // where the row may end at the latest; 0: nowhere yet
  std::size_t i = 0;
  while (i < content.size()) {
    const std::size_t at = i;
    const char16_t unit = content[at];
    const double w = advances.advance(content, i);
    if (unit == u' ') {
      x += w;
      lastBreak = i;
      continue;
    }
    if (breaksBefore(unit) && at > rowBegin) lastBreak = at;
    if (x + w > width && at > rowBegin) {
      const std::size_t next = lastBreak > rowBegin ? lastBreak : at;
      starts.push_back(static_cast<std::uint32_t>(next));
      x = advances.width(content.substr(next), at - next);
      rowBegin = next;
      lastBreak = 0;
      // What moved down with the row may leave no room for this character: it starts a row
      // of its own.
      if (x + w > width && at > rowBegin) {
        starts.push_back(static_cast<std::uint32_t>(at));
        x = 0;
        rowBegin = at;
      }
    }
    x += w;
  }
  return starts;
}

}  // namespace velorin::box
